/*
 * Numbers windows from a shared counter, releases each window's viewer with it and records
 * background changes in the journal.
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

// Lets a caller restart the numbering and later restore it: with 7 due next, SetNextId(1) returns
// 7 and the next window is 1.
int VUNFrmWindow::SetNextId(int id) {
  int previous = nextId;
  nextId = id;
  return previous;
}

void VUNFrmWindow::SetBackgroundColor(float r, float g, float b) {
  background_ = {r, g, b};
  VUNChangeJournal::Record(
      [&] { return "window " + std::to_string(id_) + ": background " + VUNChangeJournal::Numbers(r, g, b); });
}
