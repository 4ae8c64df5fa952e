/*
 * A window numbers itself from a file-wide counter on construction and gives back its viewer
 * reference on destruction.
 */
#include "VUNFrmWindow.h"

#include "VUNChangeJournal.h"
#include "VUNViewer.h"

namespace {
int nextId = 1;
}  // namespace

VUNFrmWindow::VUNFrmWindow(VUNViewer* viewer) : id_(nextId++), viewer_(viewer) {}

VUNFrmWindow::~VUNFrmWindow() {
  if (viewer_) viewer_->Release();
}

// Lowering the counter below a live window's number makes later numbers repeat, as nothing checks
// for duplicates.
int VUNFrmWindow::SetNextId(int id) {
  int previous = nextId;
  nextId = id;
  return previous;
}

void VUNFrmWindow::SetBackgroundColor(float r, float g, float b) {
  background_ = {r, g, b};
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Window.Background",
                                   {std::to_string(id_), VUNChangeJournal::Numbers(r, g, b)});
  });
}
