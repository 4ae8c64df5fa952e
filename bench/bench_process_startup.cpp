// Whole-process cost of `vunhost settings get StaticLOD` against the honest limit of the same
// useful work: plain_settings_get (bench/startup), a program that reads the same settings
// files with toml++ and prints the value. Scripts call the shell in loops: goal, at most 1.5
// times the plain reader in median wall time and in median peak resident set size.
//
//   BM_VunhostSettingsGet   vunhost settings get StaticLOD: the plug-in loaded, the session
//                           made, the value read through the visualization controller
//   BM_PlainSettingsGet     plain_settings_get StaticLOD
//
// Each iteration starts the program (posix_spawn, output to /dev/null) and waits for it: the
// wall time is the real time. "max_rss_MiB" is the median peak resident set size of five more
// runs under /usr/bin/time. Both read a user file that vunhost saved first, in a temporary folder,
// and must print the same line. Both programs are looked for beside this one.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "VUNBenchMedians.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

fs::path Beside(const char* program) {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return (ec ? fs::current_path() : exe.parent_path()) / program;
}

// Settings folders of their own for the children, and a user file with a saved value.
struct Folders {
  Folders() {
    std::string pattern = (fs::temp_directory_path() / "vun-startup-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root = pattern;
    fs::create_directories(root / "user");
    fs::create_directories(root / "admin");
    ::setenv("VUNUserSettingPath", (root / "user").c_str(), 1);
    ::setenv("VUNAdminSettingPath", (root / "admin").c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
  }
  ~Folders() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

Folders& TheFolders() {
  static Folders folders;
  return folders;
}

struct Outcome {
  bool ok = false;
  std::string output;  // when asked for
};

// Runs `args` to its end; its standard output goes to `output` when given, else to /dev/null.
Outcome Run(const std::vector<std::string>& args, bool keepOutput = false) {
  Outcome outcome;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (keepOutput) {
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return outcome;
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (keepOutput) {
    ::close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
      outcome.output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
  }
  if (spawned != 0) return outcome;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return outcome;
  outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

std::vector<std::string> VunhostGet() {
  return {Beside("vunhost").string(), "settings", "get", "StaticLOD"};
}
std::vector<std::string> PlainGet() {
  return {Beside("plain_settings_get").string(), "StaticLOD"};
}

// The saved user file, and both programs printing the same line from it; the reason otherwise.
std::string Prepare() {
  TheFolders();
  static const std::string problem = [] {
    if (!Run({Beside("vunhost").string(), "settings", "set", "StaticLOD=0.75", "--save"}).ok)
      return std::string("vunhost settings set --save failed");
    const Outcome vunhost = Run(VunhostGet(), true), plain = Run(PlainGet(), true);
    if (!vunhost.ok || !plain.ok) return std::string("a program did not run (are both built?)");
    if (vunhost.output != plain.output)
      return "the programs print different lines: " + vunhost.output + " / " + plain.output;
    return std::string();
  }();
  return problem;
}

// The peak resident set size (KiB) of one run of `args`, as /usr/bin/time reports it: a
// child of this program would inherit its resident pages, and a child started with vfork
// counts the parent's peak as its own; /usr/bin/time is small enough to stay below both.
long PeakResidentKiB(const std::vector<std::string>& args) {
  const std::string report = (TheFolders().root / "rss").string();
  std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", report};
  timed.insert(timed.end(), args.begin(), args.end());
  if (!Run(timed).ok) return 0;
  long kib = 0;
  if (FILE* file = std::fopen(report.c_str(), "r")) {
    if (std::fscanf(file, "%ld", &kib) != 1) kib = 0;
    std::fclose(file);
  }
  return kib;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
  if (const std::string problem = Prepare(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) {
    if (!Run(args).ok) {
      state.SkipWithError("the program failed");
      return;
    }
  }
  // The median of a few runs, outside the timed loop.
  std::vector<long> peaks;
  for (int i = 0; i < 5; ++i) peaks.push_back(PeakResidentKiB(args));
  std::sort(peaks.begin(), peaks.end());
  if (peaks.front() <= 0) {
    state.SkipWithError("/usr/bin/time gave no peak resident set size");
    return;
  }
  state.counters["max_rss_MiB"] = static_cast<double>(peaks[peaks.size() / 2]) / 1024;
}

void BM_VunhostSettingsGet(benchmark::State& state) {
  Measure(state, VunhostGet());
}
void BM_PlainSettingsGet(benchmark::State& state) {
  Measure(state, PlainGet());
}
}  // namespace

BENCHMARK(BM_VunhostSettingsGet)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_PlainSettingsGet)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(9);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  VUNBenchMedians reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double wall = reporter.Median("BM_VunhostSettingsGet"),
               plainWall = reporter.Median("BM_PlainSettingsGet");
  const double rss = reporter.CounterMedian("BM_VunhostSettingsGet", "max_rss_MiB"),
               plainRss = reporter.CounterMedian("BM_PlainSettingsGet", "max_rss_MiB");
  if (wall > 0 && plainWall > 0)
    std::printf(
        "vunhost settings get / the plain toml++ reader, wall time (medians): %.3f ms / %.3f ms = %.2f "
        "(goal: "
        "at most 1.5)\n",
        wall, plainWall, wall / plainWall);
  if (rss > 0 && plainRss > 0)
    std::printf(
        "vunhost settings get / the plain toml++ reader, peak resident set (medians): %.2f MiB / %.2f MiB = "
        "%.2f (goal: at most 1.5)\n",
        rss, plainRss, rss / plainRss);
  benchmark::Shutdown();
  return 0;
}
