#include "VUNDlgToolsOptionsFrame.h"

VUN_IMPLEMENT_CLASS(VUNDlgToolsOptionsFrame, VUNKindImplementation, VUNDlgFrame, "VUNNull")

VUNDlgToolsOptionsFrame::VUNDlgToolsOptionsFrame(VUNDialog* parent, const VUNString& key,
                                                 const VUNUnicodeString& title, unsigned long long style)
    : VUNDlgFrame(parent, key, style) {
  if (!title.IsNull()) SetTitle(title);
  options_ = new VUNDlgFrame(this, "OptionsFrame", 0);
  options_->SetGridConstraints(0, 0, 1, 1, 30);
  SetGridColumnResizable(0, 1);
}

VUNDlgToolsOptionsFrame::~VUNDlgToolsOptionsFrame() {
  options_ = nullptr;
}
