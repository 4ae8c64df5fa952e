#include "VUNDlgFrame.h"

#include "VUNDialogPrinter.h"

VUN_IMPLEMENT_CLASS(VUNDlgFrame, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgFrame::VUNDlgFrame(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {
  if (style & VUNDlgFraHidden) SetInitialVisibility(VUNDlgHidden);
}

VUNDlgFrame::~VUNDlgFrame() = default;

const char* VUNDlgFrame::GetResourceFilename(int level) const {
  return level <= 0 ? "VUNDlgFrame" : nullptr;
}

void VUNDlgFrame::SetGridColumnResizable(int column, int resizable) {
  if (resizable)
    resizableColumns_.insert(column);
  else
    resizableColumns_.erase(column);
  NotifyObserver(VUNDialogChange::kGrid);
}

void VUNDlgFrame::SetGridRowResizable(int row, int resizable) {
  if (resizable)
    resizableRows_.insert(row);
  else
    resizableRows_.erase(row);
  NotifyObserver(VUNDialogChange::kGrid);
}

namespace {
void AppendSet(const char* name, const std::set<int>& values, std::string& out) {
  if (values.empty()) return;
  out += ' ';
  out += name;
  out += '=';
  bool first = true;
  for (int v : values) {
    if (!first) out += ',';
    out += std::to_string(v);
    first = false;
  }
}
}  // namespace

void VUNDlgFrame::DescribeState(std::string& out) const {
  AppendSet("resizableColumns", resizableColumns_, out);
  AppendSet("resizableRows", resizableRows_, out);
}
