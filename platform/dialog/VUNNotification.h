// An event kind of the dialog toolkit. Each widget class owns one static object per event it
// raises and hands it out through a getter (GetChkBModifyNotification and the like);
// callbacks are registered and matched on the object's address.
#pragma once

class VUNNotification {
 public:
  explicit VUNNotification(const char* name) : name_(name ? name : "") {}
  VUNNotification(const VUNNotification&) = delete;
  VUNNotification& operator=(const VUNNotification&) = delete;

  // A readable name such as "VUNDlgCheckButton.Modify", for traces and test messages.
  const char* GetName() const { return name_; }

 private:
  const char* name_;
};
