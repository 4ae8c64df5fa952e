// The application's recording of a session: the user's input can be recorded (capture) and
// played back later (replay). The headless host records nothing and is not replaying unless
// the environment variable VUNRecordReplay is "1" (VUNRecordReplay=1 vunhost options ... shows
// what a dialog offers only during a replay, such as the sharp and smooth edge buttons of the
// colours frame); VUNRecordCapture=1 likewise makes it capture. The variables are read at each
// question, so a test can set them with VUNScopedEnv, or force an answer with SetCapture and
// SetReplay.
//
// The record mode says what the recording is doing. VUNRecordMode ("0", "1" or "2") sets it
// for a session; without it (or with another value) it is 2 while replaying, 1 while
// capturing, else 0.
#pragma once

#include <optional>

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
  // Non-zero while the application records the session's input.
  int IsCapture() const;
  // What the recording is doing (see the top of the file).
  VUNRecordMode RecordMod() const;
  // The mode VUNRecordMode sets, or -1 when it is unset or not one of the three values.
  static int RecordModeFromEnvironment();

  // Forces the answers (std::nullopt: back to the environment's).
  void SetReplay(std::optional<bool> replay) { replay_ = replay; }
  void SetCapture(std::optional<bool> capture) { capture_ = capture; }

 private:
  VUNRecord() = default;
  std::optional<bool> replay_;
  std::optional<bool> capture_;
};
