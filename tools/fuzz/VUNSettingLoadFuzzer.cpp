// libFuzzer target: one input is the settings file of a user and of an administrator, read
// by a new store as a closed repository (the visualization settings) and as an open one, and
// a settings document imported into that store. What the store then saves must read back
// without a problem.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "VUNSettingDocument.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"

namespace {
namespace fs = std::filesystem;

struct Folders {
  fs::path root, user, admin;
  Folders() {
    // tmpfs where there is one: every save syncs.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "vun-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    root = pattern;
    user = root / "user";
    admin = root / "admin";
  }
  void Reset() const {
    std::error_code ec;
    fs::remove_all(user, ec);
    fs::remove_all(admin, ec);
    fs::create_directories(user);
    fs::create_directories(admin);
  }
};

void Write(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

VUNSettingStoreConfig Config(const Folders& folders, std::vector<std::string>* reports) {
  VUNSettingStoreConfig config;
  config.userDirs = {folders.user};
  config.adminDirs = {folders.admin};
  config.report = [reports](const std::string& message) {
    if (reports) reports->push_back(message);
  };
  return config;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folders folders;
  folders.Reset();
  Write(folders.admin / (std::string(VUNRepVisualization) + ".toml"), data, size);
  Write(folders.user / (std::string(VUNRepVisualization) + ".toml"), data, size);
  Write(folders.user / "Fuzz.toml", data, size);
  {
    VUNSettingStore store(Config(folders, nullptr));
    VUNSettingStore* previous = VUNSettingStore::SetCurrent(&store);
    for (VUNSettingRepository* rep : {store.Get(VUNRepVisualization, false), store.Get("Fuzz", true)}) {
      if (!rep) std::abort();
      double value = 0;
      rep->ReadSetting("StaticLOD", &value, 1);
      const int one = 1;
      rep->WriteSetting("HaloMode", &one, 1);
      rep->SaveRepository();
    }
    VUNSettingDocument document(store);
    document.Read(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    if (document.Problems().empty()) document.Apply(true, error);
    VUNSettingStore::SetCurrent(previous);
  }
  // What a save wrote reads back cleanly. Files a save left as they were (nothing to write,
  // or refused) and the administrator file may still have problems.
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<fs::path> rewritten;
  for (const char* name : {"Visualization.toml", "Fuzz.toml"})
    if (Read(folders.user / name) != input) rewritten.push_back(folders.user / name);
  std::vector<std::string> reports;
  VUNSettingStore again(Config(folders, &reports));
  again.Get(VUNRepVisualization, false);
  again.Get("Fuzz", true);
  for (const fs::path& file : rewritten)
    for (const std::string& r : reports)
      if (r.compare(0, file.string().size() + 1, file.string() + ":") == 0) {
        std::fprintf(stderr, "a saved file reads back with a problem: %s\n", r.c_str());
        std::abort();
      }
  return 0;
}
