// The build installed into a prefix of the test's own, as `cmake --install --prefix` does for a
// user, and run from there in a clean environment (no variable but HOME): the installed
// vunhost and Python module must find their libraries, the plug-in, the Qt presentation and
// the resources of the install, never those of the build tree.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "VUNHostRunTest.h"

namespace {
namespace fs = std::filesystem;

class HostInstallTest : public VUNHostRunTest {
 protected:
  void SetUp() override {
    VUNHostRunTest::SetUp();
    prefix_ = fs::weakly_canonical(root_) / "prefix";
    home_ = root_ / "home";
    fs::create_directories(home_);
    const std::string install = "'" VUN_CMAKE_COMMAND "' --install '" VUN_BUILD_ROOT "' --prefix '" +
                                prefix_.string() + "' >'" + (root_ / "install.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << Slurp(root_ / "install.txt");
  }

  // `command` (shell words) with only HOME and `environment` set, and the sanitizers' options
  // of a sanitizer build, which the test run sets.
  VUNHostRun Clean(const std::string& command, const std::string& environment = "") {
    std::string keep;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
      if (const char* value = std::getenv(name)) keep += std::string(" ") + name + "='" + value + "'";
    const fs::path out = root_ / "out.txt", err = root_ / "err.txt";
    const std::string line = "env -i HOME='" + home_.string() + "'" + keep + " " + environment + " " +
                             command + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }
  std::string Installed() const { return "'" + (prefix_ / VUN_INSTALL_BINDIR / "vunhost").string() + "' "; }
  static std::string Built() { return "'" VUN_BINARY_DIR "/vunhost' "; }
  fs::path LibraryFolder() const { return prefix_ / VUN_INSTALL_LIBDIR; }
  // The project's libraries a loader trace (LD_DEBUG=libs) shows initialised, in order.
  static std::vector<fs::path> OurLibraries(const std::string& trace) {
    std::vector<fs::path> libraries;
    std::istringstream in(trace);
    const std::string mark = "calling init: ";
    for (std::string line; std::getline(in, line);) {
      const std::size_t at = line.find(mark);
      if (at == std::string::npos) continue;
      const fs::path library = line.substr(at + mark.size());
      if (library.filename().string().rfind("libvun", 0) == 0)
        libraries.push_back(fs::weakly_canonical(library));
    }
    return libraries;
  }

  fs::path prefix_, home_;
};

TEST_F(HostInstallTest, TheInstalledProgramAnswersAsTheBuiltOne) {
  for (const char* arguments : {"--version", "settings get StaticLOD", "settings list", "options --text"}) {
    SCOPED_TRACE(arguments);
    const VUNHostRun installed = Clean(Installed() + arguments);
    const VUNHostRun built = Clean(Built() + arguments);
    EXPECT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(installed.out, built.out);
  }
}

TEST_F(HostInstallTest, EveryLibraryOfTheProgramComesFromTheInstall) {
  const VUNHostRun run = Clean(Installed(), "LD_DEBUG=libs");
  ASSERT_EQ(run.status, 0) << run.err;
  const fs::path plugin = LibraryFolder() / "libvunvizoptions.so";
  EXPECT_EQ(Lines(run.out, "plug-in: vunvizoptions (" + plugin.string() + ")"), 1) << run.out;
  EXPECT_EQ(OurLibraries(run.err), (std::vector<fs::path>{LibraryFolder() / "libvunplatform.so", plugin}));
}

TEST_F(HostInstallTest, TheInstalledProgramReadsTheInstalledResourcesOnly) {
  const VUNHostRun with = Clean(Installed() + "options --text");
  EXPECT_EQ(Lines(with.out, "tab \"Performance\" "), 1) << with.out;
  // Without them it shows the catalogues' keys: it did not take the build tree's resources.
  fs::rename(prefix_ / VUN_INSTALL_DATADIR, root_ / "moved");
  const VUNHostRun without = Clean(Installed() + "options --text");
  EXPECT_EQ(without.status, 0) << without.err;
  EXPECT_EQ(Lines(without.out, "tab \"Performance\" "), 0) << without.out;
}

// The translations are installed with the catalogues: a French session of the install shows
// the French titles, and the Python module follows the same environment.
TEST_F(HostInstallTest, TheInstalledProgramSpeaksFrench) {
  const VUNHostRun french = Clean(Installed() + "options --text", "LANG=fr_FR.UTF-8");
  EXPECT_EQ(french.status, 0) << french.err;
  EXPECT_EQ(Lines(french.out, "tab \"Performances\" "), 1) << french.out.substr(0, 200);
  EXPECT_EQ(Clean(Installed() + "--lang fr options --text").out, french.out);
  EXPECT_EQ(Lines(Clean(Installed() + "options --text", "LANG=C.UTF-8").out, "tab \"Performance\" "), 1);
}

#ifdef VUN_HAVE_QT
TEST_F(HostInstallTest, APictureLoadsTheInstalledPresentation) {
  const VUNHostRun run =
      Clean(Installed() + "options --page Performance --png '" + (root_ / "png").string() + "'",
            "LD_DEBUG=libs ASAN_OPTIONS=detect_leaks=0");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::exists(root_ / "png" / "Performance.png"));
  const std::vector<fs::path> libraries = OurLibraries(run.err);
  EXPECT_NE(std::find(libraries.begin(), libraries.end(), LibraryFolder() / "libvunqtpresentation.so"),
            libraries.end())
      << run.err;
}
#endif

#if defined(VUN_INSTALL_PYTHONDIR) && !defined(VUN_SANITIZED)
TEST_F(HostInstallTest, TheInstalledPythonModuleLoadsTheInstalledPlugin) {
  const fs::path site = prefix_ / VUN_INSTALL_PYTHONDIR;
  const std::string script =
      "import vun; print(vun.__file__); print(vun.Session().controller('visualization').StaticLOD)";
  const VUNHostRun run =
      Clean("'" VUN_PYTHON_EXECUTABLE "' -c \"" + script + "\"", "PYTHONPATH='" + site.string() + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind(site.string() + "/vun.", 0), 0u) << run.out;
  const VUNHostRun built = Clean(Built() + "settings get StaticLOD");
  EXPECT_NE(run.out.find("\n" + built.out.substr(built.out.find('=') + 1)), std::string::npos)
      << run.out << built.out;
}
#endif
}  // namespace
