// The application's recording of a session: the user's input can be recorded (capture) and
// played back later (replay). The headless host records nothing and is not replaying unless
// the environment variable VUNRecordReplay is "1" (VUNRecordReplay=1 vunhost options ... shows
// what a dialog offers only during a replay, such as the sharp and smooth edge buttons of the
// colours frame); VUNRecordCapture=1 likewise makes it capture. The variables are read at each
// question, so a test can set them with VUNScopedEnv, or force an answer with SetCapture and
// SetReplay.
#pragma once

#include <optional>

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

  // Forces the answers (std::nullopt: back to the environment's).
  void SetReplay(std::optional<bool> replay) { replay_ = replay; }
  void SetCapture(std::optional<bool> capture) { capture_ = capture; }

 private:
  VUNRecord() = default;
  std::optional<bool> replay_;
  std::optional<bool> capture_;
};
