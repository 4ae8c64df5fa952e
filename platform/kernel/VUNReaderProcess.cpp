#include "VUNReaderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <thread>

#include "VUNMsgCatalog.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VUN_READER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VUN_READER_ASAN 1
#endif

#ifdef VUN_READER_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>
#endif

namespace {
// The catalogue of why a reader gave no answer; its words are chosen here, in the parent.
constexpr const char* kWords = "VUNReaderProcess";

// The child's exit status when an allocation failed under its memory limit.
constexpr int kOutOfMemoryStatus = 86;

void OnOutOfMemory() {
  ::_exit(kOutOfMemoryStatus);
}

#ifdef VUN_READER_ASAN
// AddressSanitizer reports a failed allocation instead of throwing: the same exit status.
void OnSanitizerReport(const char* report) {
  if (std::strstr(report, "out of memory") || std::strstr(report, "allocation-size-too-big"))
    ::_exit(kOutOfMemoryStatus);
}

// When the address space is so full that the report itself cannot be made, the sanitizer dies
// without one: a mapping of a mebibyte that fails tells why.
void OnSanitizerDeath() {
  const std::size_t size = std::size_t{1} << 20;
  void* probe = ::mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) ::_exit(kOutOfMemoryStatus);
  ::munmap(probe, size);
}
#endif

// The address space the process holds now, in bytes.
std::uint64_t AddressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long long pages = 0;
  if (std::fscanf(statm, "%llu", &pages) != 1) pages = 0;
  std::fclose(statm);
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Lowers a limit to `value`, never raising one the caller already has lower.
void Limit(int resource, rlim_t soft, rlim_t hard) {
  rlimit current{};
  if (::getrlimit(resource, &current) == 0) {
    if (current.rlim_max != RLIM_INFINITY && hard > current.rlim_max) hard = current.rlim_max;
    if (soft > hard) soft = hard;
  }
  const rlimit wanted{soft, hard};
  ::setrlimit(resource, &wanted);
}

struct Job {
  const std::function<void(int)>* work;
  int fd;
};

void* RunJob(void* argument) {
  const Job* job = static_cast<const Job*>(argument);
  (*job->work)(job->fd);
  return nullptr;
}

[[noreturn]] void RunChild(const VUNReaderLimits& limits, const std::function<void(int)>& work, int fd) {
  // The child dies with its caller, and crashes as the system reports them, not through the
  // caller's handlers.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  for (int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGXCPU, SIGPIPE, SIGALRM})
    ::signal(number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);

  const std::uint64_t space = AddressSpaceInUse() + limits.memoryBytes;
  Limit(RLIMIT_AS, static_cast<rlim_t>(space), static_cast<rlim_t>(space));
  const rlim_t cpu = static_cast<rlim_t>(std::ceil(limits.seconds)) + 1;
  Limit(RLIMIT_CPU, cpu, cpu + 1);
  Limit(RLIMIT_STACK, static_cast<rlim_t>(limits.stackBytes), static_cast<rlim_t>(limits.stackBytes));
  std::set_new_handler(OnOutOfMemory);
#ifdef VUN_READER_ASAN
  __asan_set_error_report_callback(OnSanitizerReport);
  __sanitizer_set_death_callback(OnSanitizerDeath);
#endif

  Job job{&work, fd};
  pthread_attr_t attributes;
  pthread_t thread;
  bool started = false;
  if (::pthread_attr_init(&attributes) == 0) {
    started = ::pthread_attr_setstacksize(&attributes, limits.stackBytes) == 0 &&
              ::pthread_create(&thread, &attributes, RunJob, &job) == 0;
    ::pthread_attr_destroy(&attributes);
  }
  if (!started) ::_exit(kOutOfMemoryStatus);  // no room for the reader's stack
  ::pthread_join(thread, nullptr);
  ::_exit(0);
}

std::string SignalName(int signal) {
  const char* name = ::strsignal(signal);
  return name ? VUNMsgCatalog::Text(kWords, "Signal.Named", {std::to_string(signal), name})
              : VUNMsgCatalog::Text(kWords, "Signal.Number", {std::to_string(signal)});
}

std::string Seconds(double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}
}  // namespace

void VUNReaderProcess::OutOfMemory() {
  ::_exit(kOutOfMemoryStatus);
}

bool VUNReaderProcess::WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool VUNReaderProcess::Run(const VUNReaderLimits& limits, const std::function<void(int fd)>& work,
                           std::string& answer, std::string& error) {
  answer.clear();
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) {
    error = VUNMsgCatalog::Text(kWords, "Reader.NotStarted", {std::strerror(errno)});
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    error = VUNMsgCatalog::Text(kWords, "Reader.NotStarted", {std::strerror(errno)});
    ::close(pipe[0]);
    ::close(pipe[1]);
    return false;
  }
  if (child == 0) {
    ::close(pipe[0]);
    RunChild(limits, work, pipe[1]);
  }
  ::close(pipe[1]);

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(limits.seconds));
  bool late = false, tooLong = false;
  char buffer[1 << 16];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (Clock::now() >= deadline) {
      late = true;
      break;
    }
    pollfd wait{pipe[0], POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left + 1, 1000)));
    if (ready <= 0) continue;  // time to look at the clock, or a signal
    const ssize_t got = ::read(pipe[0], buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;  // the child closed its end: it is ending
    if (answer.size() + static_cast<std::size_t>(got) > limits.memoryBytes) {
      tooLong = true;
      break;
    }
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe[0]);

  // Waits for the child, killing it when the time is out (or when it answered too much).
  int status = 0;
  bool reaped = false;
  if (late || tooLong) ::kill(child, SIGKILL);
  for (;;) {
    const pid_t done = ::waitpid(child, &status, late || tooLong ? 0 : WNOHANG);
    if (done == child) {
      reaped = true;
      break;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) break;  // reaped elsewhere (SIGCHLD ignored): the answer tells
    if (Clock::now() >= deadline) {
      late = true;
      ::kill(child, SIGKILL);
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  if (late) {
    error = VUNMsgCatalog::Text(kWords, "Reader.Late", {Seconds(limits.seconds), limits.secondsSetting});
  } else if (tooLong) {
    error = VUNMsgCatalog::Text(kWords, "Reader.AnswerTooLong");
  } else if (reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
    error = VUNMsgCatalog::Text(kWords, "Reader.ProcessorTime",
                                {Seconds(std::ceil(limits.seconds) + 1), limits.secondsSetting});
  } else if (reaped && WIFSIGNALED(status)) {
    error = VUNMsgCatalog::Text(kWords, "Reader.Crashed", {SignalName(WTERMSIG(status))});
  } else if (reaped && WIFEXITED(status) && WEXITSTATUS(status) == kOutOfMemoryStatus) {
    error = VUNMsgCatalog::Text(kWords, "Reader.OutOfMemory",
                                {std::to_string(limits.memoryBytes >> 20), limits.memorySetting});
  } else if (reaped && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    error = VUNMsgCatalog::Text(kWords, "Reader.ExitStatus", {std::to_string(WEXITSTATUS(status))});
  } else {
    return true;
  }
  answer.clear();
  return false;
}
