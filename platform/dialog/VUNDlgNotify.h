// A message box. It starts hidden; SetVisibility(2) shows it (a transient warning), and
// DisplayBlocked shows it modally, which in this headless session returns at once. Every
// showing is recorded with its key, title and text, so that tests can read what the user
// would have seen. A presentation with real windows installs a blocking presenter, which
// shows the box modally and returns when the user closed it.
#pragma once

#include <string>
#include <vector>

#include "VUNDialog.h"

struct VUNDlgNotifyRecord {
  std::string key;
  std::string title;
  std::string text;
  bool blocked = false;  // DisplayBlocked rather than SetVisibility(2)
};

class VUNDlgNotify;

// Shows `box` modally with `title` and `text` until the user closes it; returns 1 for OK.
using VUNDlgBlockingPresenter = int (*)(VUNDlgNotify& box, const VUNUnicodeString& text,
                                        const VUNUnicodeString& title, void* context);

class VUNDlgNotify : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgNotify(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgNotify() override;

  void SetText(const VUNUnicodeString& text);
  const VUNUnicodeString& GetText() const { return text_; }

  // Shows `text` under `title` modally. Records the showing and leaves the box hidden; returns
  // 1 (the user's OK) at once, or, with a blocking presenter, what it returned once the user
  // closed the box.
  int DisplayBlocked(const VUNUnicodeString& text, const VUNUnicodeString& title);

  // The process's blocking presenter (null: headless) and its context; returns the previous
  // presenter (its context in `previousContext` when given).
  static VUNDlgBlockingPresenter SetBlockingPresenter(VUNDlgBlockingPresenter presenter, void* context,
                                                      void** previousContext = nullptr);

  static VUNNotification* GetNfyOKNotification();

  // The user presses OK on the shown box.
  bool UserPressOK();

  // Every showing since the last ClearRecords, oldest first.
  static const std::vector<VUNDlgNotifyRecord>& Records();
  static void ClearRecords();

  void DescribeState(std::string& out) const override;

 protected:
  void OnVisibilityChanged() override;

 private:
  VUNUnicodeString text_;
};
