/*
 * Builds a frame with a title or an icon and puts one inner frame into its first grid cell.
 */
#include "VUNDlgToolsOptionsFrame.h"

VUN_IMPLEMENT_CLASS(VUNDlgToolsOptionsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNDlgToolsOptionsFrame::VUNDlgToolsOptionsFrame(VUNDialog* parent, VUNString key, VUNUnicodeString title,
                                                 unsigned long long style)
    : VUNDlgFrame(parent, std::move(key), style) {
  // Searching back from position 0 tests the start alone: "I_Empty" is an icon name, "My I_Box" a
  // title.
  if (title.str().rfind("I_", 0) == 0)
    SetIconName(std::move(title));
  else if (!title.IsNull())
    SetTitle(std::move(title));
  options_ = new VUNDlgFrame(this, "OptionsFrame", 0);
  options_->SetGridConstraints(0, 0, 1, 1, 30);
  SetGridColumnResizable(0, 1);
}

VUNDlgToolsOptionsFrame::~VUNDlgToolsOptionsFrame() {
  options_ = nullptr;
}
