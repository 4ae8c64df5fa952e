// A top-level dialog window with OK, Cancel, Apply and Close. It starts hidden; the creator
// shows it with SetVisibility(2). Pressing a button only raises its notification: what the
// button does is the callbacks' business.
//
// The toolkit keeps the dialog windows that are shown, in the order they were shown, so that
// a host can act on the one a command opened last.
//
// Input as text (PlayInput): "ok" or "cancel" presses that button. An OK that leaves the
// dialog open (nothing destroys it) is refused with the message the dialog showed.
#pragma once

#include <string>
#include <vector>

#include "VUNDialog.h"
#include "VUNDlgGridIndexSet.h"

// Style bit of a dialog that offers Apply between OK and Cancel (presentations show the
// button; pressing it in code works on any dialog).
inline constexpr unsigned long long VUNDlgWndApplyButton = 0x20000000;

class VUNDlgDialog : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgDialog(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgDialog() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  static VUNNotification* GetDiaOKNotification();
  static VUNNotification* GetDiaCANCELNotification();
  static VUNNotification* GetDiaAPPLYNotification();
  static VUNNotification* GetWindCloseNotification();

  bool UserPressOK();
  bool UserPressCancel();
  bool UserPressApply();
  bool UserPressClose();

  // The dialog windows shown and not hidden or destroyed since, oldest first.
  static const std::vector<VUNDlgDialog*>& GetShownDialogs();
  // The most recently shown of them, or null.
  static VUNDlgDialog* GetLastShownDialog();

  // The window's own grid, as a frame's: 1 makes the column (row) take the extra space when
  // the window grows, 0 undoes it.
  void SetGridColumnResizable(int column, int resizable = 1);
  void SetGridRowResizable(int row, int resizable = 1);
  int GetGridColumnResizable(int column) const { return resizableColumns_.Has(column) ? 1 : 0; }
  int GetGridRowResizable(int row) const { return resizableRows_.Has(row) ? 1 : 0; }

  void DescribeState(std::string& out) const override;

 protected:
  void OnVisibilityChanged() override;

  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  bool Press(VUNNotification* notification);

  VUNDlgGridIndexSet resizableColumns_;
  VUNDlgGridIndexSet resizableRows_;
};
