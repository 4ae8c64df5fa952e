/*
 * Keeps which grid columns and rows of a frame take extra space, in two index sets, and tells the
 * observer when one is set. DescribeState lists the marked indexes; an empty set adds nothing.
 */
#include "VUNDlgFrame.h"

#include "VUNDialogPrinter.h"

VUN_IMPLEMENT_CLASS(VUNDlgFrame, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgFrame::VUNDlgFrame(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {
  // Without this bit the initial visibility stays as the base class set it.
  if (style & VUNDlgFraHidden) SetInitialVisibility(VUNDlgHidden);
}

VUNDlgFrame::~VUNDlgFrame() = default;

const char* VUNDlgFrame::GetResourceFilename(int level) const {
  return level <= 0 ? "VUNDlgFrame" : nullptr;
}

void VUNDlgFrame::SetGridColumnResizable(int column, int resizable) {
  resizableColumns_.Set(column, resizable != 0);
  NotifyObserver(VUNDialogChange::kGrid);
}

void VUNDlgFrame::SetGridRowResizable(int row, int resizable) {
  resizableRows_.Set(row, resizable != 0);
  NotifyObserver(VUNDialogChange::kGrid);
}

void VUNDlgFrame::DescribeState(std::string& out) const {
  resizableColumns_.Append("resizableColumns", out);
  resizableRows_.Append("resizableRows", out);
}
