// The application's recording of a session: the user's input can be recorded and played back
// later. The headless host records nothing and is not replaying unless the environment
// variable VUNRecordReplay is "1" (VUNRecordReplay=1 vunhost options ... shows what a dialog
// offers only during a replay, such as the sharp and smooth edge buttons of the colours
// frame). The variable is read at each question, so a test can set it with VUNScopedEnv.
//
// The record mode says what the recording is doing. VUNRecordMode ("0", "1" or "2") sets it
// for a session; without it (or with another value) it is 2 while replaying, else 0.
#pragma once

// The application's record mode.
enum VUNRecordMode : int {
  VUNRecordModeOff = 0,      // nothing is recorded or replayed
  VUNRecordModeCapture = 1,  // the user's input is being recorded
  VUNRecordModeReplay = 2,   // a recording is being played back
};

class VUNRecord {
 public:
  VUNRecord(const VUNRecord&) = delete;
  VUNRecord& operator=(const VUNRecord&) = delete;

  // The application's recording; never null.
  static VUNRecord* GetMain();

  // Non-zero while the application replays a recording.
  int IsReplay() const;
  // What the recording is doing (see the top of the file).
  VUNRecordMode RecordMod() const;
  // The mode VUNRecordMode sets, or -1 when it is unset or not one of the three values.
  static int RecordModeFromEnvironment();

 private:
  VUNRecord() = default;
};
