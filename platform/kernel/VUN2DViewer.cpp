#include "VUN2DViewer.h"

#include <string>

#include "VUNChangeJournal.h"

VUN_IMPLEMENT_CLASS(VUN2DViewer, VUNKindImplementation, VUNViewer, "VUNNull")

VUN2DViewer::VUN2DViewer() = default;
VUN2DViewer::~VUN2DViewer() = default;

void VUN2DViewer::SetBackgroundColor(float r, float g, float b, int flag) {
  background_ = {r, g, b};
  backgroundFlag_ = flag;
  VUNChangeJournal::Record([&] {
    return JournalName() + ": background " + VUNChangeJournal::Numbers(r, g, b) + " flag " +
           std::to_string(flag);
  });
}

void VUN2DViewer::SetGraduatedBackground(int on) {
  graduated_ = on;
  VUNChangeJournal::Record([&] { return JournalName() + ": graduated background " + std::to_string(on); });
}
