// Runs a third-party reader of a user's file where it cannot hurt the caller: in a child
// process (fork) under limits on address space, processor time and stack, with a wall-clock
// time limit after which the parent kills it. The child hands its answer back through a pipe;
// the caller gets the answer, or a reason for the refusal: the reader crashed with a signal,
// ran out of memory, took too long, or stopped without answering.
//
// In the child the work runs on a thread of its own with a stack of `stackBytes`, so that a
// runaway recursion ends in a crash of the child, whatever stack the caller's thread has. The
// address space may grow by `memoryBytes` over what the caller held when it forked; an
// allocation beyond it ends the child with "ran out of memory".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

struct VUNReaderLimits {
  double seconds = 60;                                 // wall clock; processor time a second more
  std::uint64_t memoryBytes = std::uint64_t{1} << 30;  // address space the reader may add
  std::size_t stackBytes = std::size_t{64} << 20;      // the reading thread's stack
  // The names that the reasons give for the settings, so that a user knows what to change.
  std::string secondsSetting = "VUNSceneReadSeconds";
  std::string memorySetting = "VUNModelReadMemory";
};

class VUNReaderProcess {
 public:
  // Runs `work` in a child process; `work` writes its answer to the file descriptor it is
  // given. True with the bytes written in `answer` when the child ended normally; false with
  // the reason in `error` otherwise.
  static bool Run(const VUNReaderLimits& limits, const std::function<void(int fd)>& work, std::string& answer,
                  std::string& error);

  // Ends the child as an allocation beyond its memory limit does: for work that finds itself
  // without memory other than through operator new (a mapping refused).
  [[noreturn]] static void OutOfMemory();

  // Writes all of `size` bytes to `fd`, retrying short writes; false when the pipe broke.
  static bool WriteAll(int fd, const void* data, std::size_t size);
};
