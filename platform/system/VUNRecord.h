// The application's recording of a session: the user's input can be recorded and played back
// later. The headless host records nothing and is not replaying unless the environment
// variable VUNRecordReplay is "1" (VUNRecordReplay=1 vunhost options ... shows what a dialog
// offers only during a replay, such as the sharp and smooth edge buttons of the colours
// frame). The variable is read at each question, so a test can set it with VUNScopedEnv.
#pragma once

class VUNRecord {
 public:
  VUNRecord(const VUNRecord&) = delete;
  VUNRecord& operator=(const VUNRecord&) = delete;

  // The application's recording; never null.
  static VUNRecord* GetMain();

  // Non-zero while the application replays a recording.
  int IsReplay() const;

 private:
  VUNRecord() = default;
};
