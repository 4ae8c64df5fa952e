#include "VUN2DViewer.h"

#include <algorithm>
#include <string>

#include "VUN2DCustomRep.h"
#include "VUNChangeJournal.h"
#include "VUNDialogPrinter.h"

VUN_IMPLEMENT_CLASS(VUN2DViewer, VUNKindImplementation, VUNViewer, "VUNNull")

VUN2DViewer::VUN2DViewer() = default;

VUN2DViewer::VUN2DViewer(VUNDialog* parent, const VUNString& key, unsigned long long style, int width,
                         int height, int last)
    : VUNViewer(parent, key, style), width_(width), height_(height), last_(last) {}

VUN2DViewer::~VUN2DViewer() {
  for (VUN2DCustomRep* rep : reps_) rep->DetachViewer(this);
}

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

void VUN2DViewer::AddRep(VUN2DCustomRep* rep) {
  if (!rep || std::find(reps_.begin(), reps_.end(), rep) != reps_.end()) return;
  reps_.push_back(rep);
  rep->AttachViewer(this);
}

void VUN2DViewer::AddRepFurtive(VUN2DCustomRep* rep) {
  if (!rep || std::find(reps_.begin(), reps_.end(), rep) != reps_.end()) return;
  AddRep(rep);
  furtive_.push_back(rep);
}

bool VUN2DViewer::IsFurtive(const VUN2DCustomRep* rep) const {
  return std::find(furtive_.begin(), furtive_.end(), rep) != furtive_.end();
}

void VUN2DViewer::ForgetRep(VUN2DCustomRep* rep) {
  std::erase(reps_, rep);
  std::erase(furtive_, rep);
}

void VUN2DViewer::ReframeOn(float xmin, float xmax, float ymin, float ymax) {
  reframe_ = {xmin, xmax, ymin, ymax};
  VUNChangeJournal::Record([&] {
    return JournalName() + ": reframe " + VUNChangeJournal::Numbers(xmin, xmax, ymin) + " " +
           VUNChangeJournal::Number(ymax);
  });
}

void VUN2DViewer::DescribeState(std::string& out) const {
  using P = VUNDialogPrinter;
  out += " size=" + std::to_string(width_) + "x" + std::to_string(height_);
  out += " background=" + P::Number(background_[0]) + "," + P::Number(background_[1]) + "," +
         P::Number(background_[2]);
  out += " graduated=" + std::to_string(graduated_);
  out += " reframe=" + P::Number(reframe_[0]) + ".." + P::Number(reframe_[1]) + "," + P::Number(reframe_[2]) +
         ".." + P::Number(reframe_[3]);
  VUNViewer::DescribeState(out);
  out += " reps=" + std::to_string(reps_.size());
  for (const VUN2DCustomRep* rep : reps_) out += (IsFurtive(rep) ? " furtive " : " ") + rep->Describe();
}
