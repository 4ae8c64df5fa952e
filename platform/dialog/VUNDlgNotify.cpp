/*
 * Records the showings of message boxes in one list shared by all of them. A box gets there by
 * becoming visible or by a blocking display, which then hands over to the installed presenter. The
 * records, the presenter and its context are process-wide and have no lock, so calls from
 * different threads must not overlap.
 */
#include "VUNDlgNotify.h"

#include "VUNDialogPrinter.h"

VUN_IMPLEMENT_CLASS(VUNDlgNotify, VUNKindImplementation, VUNDialog, "VUNNull")

namespace {
std::vector<VUNDlgNotifyRecord>& TheRecords() {
  static std::vector<VUNDlgNotifyRecord> records;
  return records;
}

VUNDlgBlockingPresenter presenter = nullptr;
void* presenterContext = nullptr;
}  // namespace

VUNDlgNotify::VUNDlgNotify(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {
  SetInitialVisibility(VUNDlgHidden);
}

VUNDlgNotify::~VUNDlgNotify() = default;

VUNNotification* VUNDlgNotify::GetNfyOKNotification() {
  static VUNNotification notification("VUNDlgNotify.OK");
  return &notification;
}

void VUNDlgNotify::SetText(const VUNUnicodeString& text) {
  text_ = text;
  NotifyObserver(VUNDialogChange::kText);
}

int VUNDlgNotify::DisplayBlocked(const VUNUnicodeString& text, const VUNUnicodeString& title) {
  SetText(text);
  SetTitle(title);
  // Recorded before the presenter runs, so the entry is already there while the box is open.
  // Visibility is not touched, so OnVisibilityChanged adds no second entry.
  TheRecords().push_back({GetKey().str(), title.str(), text.str(), true});
  return presenter ? presenter(*this, text, title, presenterContext) : 1;
}

VUNDlgBlockingPresenter VUNDlgNotify::SetBlockingPresenter(VUNDlgBlockingPresenter newPresenter,
                                                           void* context, void** previousContext) {
  // Read before it is overwritten below. Restoring an earlier presenter takes both the returned
  // function and this context.
  if (previousContext) *previousContext = presenterContext;
  const VUNDlgBlockingPresenter previous = presenter;
  presenter = newPresenter;
  presenterContext = context;
  return previous;
}

void VUNDlgNotify::OnVisibilityChanged() {
  // Hiding the box records nothing.
  if (GetVisibility() == VUNDlgShown)
    TheRecords().push_back({GetKey().str(), GetDisplayedTitle().str(), text_.str(), false});
}

bool VUNDlgNotify::UserPressOK() {
  if (!AcceptsUserInput()) return false;
  RaiseNotification(GetNfyOKNotification());
  return true;
}

const std::vector<VUNDlgNotifyRecord>& VUNDlgNotify::Records() {
  return TheRecords();
}

void VUNDlgNotify::ClearRecords() {
  TheRecords().clear();
}

void VUNDlgNotify::DescribeState(std::string& out) const {
  out += " text=" + VUNDialogPrinter::Quote(text_.str());
}
