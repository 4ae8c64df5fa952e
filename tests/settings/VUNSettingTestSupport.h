// Helpers of the settings store tests: a temporary folder, a store configuration whose
// reports are captured, and small file utilities.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUNSettingRepository.h"

namespace vuntest {
namespace fs = std::filesystem;

// Owns a newly made, uniquely named folder for the lifetime of the object and deletes it with its
// contents at the end. Copying is deleted because two owners would each remove the same tree.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string; path_ is
    // taken from that string only after the call has succeeded.
    std::string pattern = (fs::temp_directory_path() / "vun-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The calls below take an error_code so that the destructor does not throw. A folder gets its
    // owner permissions back before the iterator steps into it, because the step down happens in
    // increment, after the loop body.
    std::error_code ec;
    // Restore permissions a test may have removed so that everything can be deleted.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Reads the whole file without translation. A missing file gives an empty string, the same as an
// empty file, so a test that cares about the difference must check existence separately.
inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The user and administrator folders of the fixture are only names until something creates them,
  // so the parent is made first.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Entries of a folder whose name starts with '.' (temporary files of a save).
inline std::vector<std::string> HiddenEntries(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code form a missing folder yields an empty list instead of an exception. The
  // iterator skips "." and "..", so they are not counted as hidden entries.
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.path().filename().string().front() == '.') names.push_back(entry.path().filename().string());
  return names;
}

// Tells whether a file was touched between two moments: replacing it by a rename brings another
// inode, and writing it in place changes the modification time.
struct FileStamp {
  ino_t inode = 0;
  long long mtimeNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
inline FileStamp Stamp(const fs::path& path) {
  struct stat st {};
  // A file that cannot be examined gives the all-zero stamp, so two stamps of a missing file
  // compare equal.
  if (::stat(path.c_str(), &st) != 0) return {};
  // Seconds are widened before the multiplication; 2 s and 5 ns become 2000000005.
  return {st.st_ino, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// A small schema with every kind of row.
inline VUNSettingSchema TestSchema() {
  auto row = [](const char* name, VUNSettingType type, std::vector<double> defaults, double min, double max) {
    VUNSettingSchemaEntry e;
    e.name = name;
    e.type = type;
    // The count comes from the defaults, so Tint with {10, 20, 30} gets 3. It must be read before
    // the vector is moved away on the next line.
    e.count = static_cast<int>(defaults.size());
    e.defaults = std::move(defaults);
    e.min = min;
    e.max = max;
    return e;
  };
  VUNSettingSchema schema;
  schema.entries = {
      row("Flag", VUNSettingType::Bool, {1}, 0, 1),
      row("Count", VUNSettingType::Int, {5}, 0, 100),
      row("Ratio", VUNSettingType::Real, {0.5}, 0, 10),
      row("Tint", VUNSettingType::Color, {10, 20, 30}, 0, 255),
      row("Pair", VUNSettingType::Int, {1, 2}, 0, 1000),
      row("Free", VUNSettingType::Int, {0}, 0, 0),  // no range
  };
  return schema;
}

// A fixture with a user folder, two administrator folders and captured reports. Stores it
// makes define the "Test" repository; the current store is restored afterwards.
class StoreTest : public ::testing::Test {
 protected:
  // Starts each test with no current store and remembers the one that was set, for TearDown to put
  // back.
  void SetUp() override { previous_ = VUNSettingStore::SetCurrent(nullptr); }
  void TearDown() override {
    stores_.clear();
    VUNSettingStore::SetCurrent(previous_);
  }

  fs::path UserDir() const { return tmp_.path() / "user"; }
  fs::path AdminDir(int level) const { return tmp_.path() / ("admin" + std::to_string(level)); }
  fs::path UserFile(const std::string& repository = "Test") const {
    return UserDir() / (repository + ".toml");
  }
  fs::path AdminFile(int level, const std::string& repository = "Test") const {
    return AdminDir(level) / (repository + ".toml");
  }

  VUNSettingStoreConfig Config(bool admin = false) {
    VUNSettingStoreConfig config;
    config.userDirs = {UserDir()};
    config.adminDirs = {AdminDir(1), AdminDir(2)};
    config.adminMode = admin;
    // The callback holds a pointer to the fixture, so a store made from this configuration must
    // not outlive the test object.
    config.report = [this](const std::string& message) { reports_.push_back(message); };
    return config;
  }

  // A new store, made current; the previous stores of the test stay alive until TearDown.
  VUNSettingStore& NewStore(bool admin = false) { return NewStore(Config(admin)); }
  VUNSettingStore& NewStore(VUNSettingStoreConfig config) {
    // The vector holds pointers, so a reference returned for an earlier store stays valid when
    // later stores make the vector grow.
    stores_.push_back(std::make_unique<VUNSettingStore>(std::move(config)));
    stores_.back()->Define("Test", TestSchema());
    VUNSettingStore::SetCurrent(stores_.back().get());
    return *stores_.back();
  }
  // Each call builds another store and so acts as a new session on the same files. A test that
  // wants to go on with one session must keep the returned reference instead of calling this
  // again.
  VUNSettingRepository& Repo(bool admin = false) {
    VUNSettingRepository* rep = NewStore(admin).Get("Test", false);
    EXPECT_NE(rep, nullptr);
    return *rep;
  }

  // Counts reports, not occurrences: a report that contains the text twice adds one.
  int ReportsMentioning(const std::string& text) const {
    int n = 0;
    for (const std::string& r : reports_)
      if (r.find(text) != std::string::npos) ++n;
    return n;
  }
  std::string AllReports() const {
    std::ostringstream out;
    for (const std::string& r : reports_) out << "  " << r << "\n";
    return out.str();
  }

  static double ReadDouble(VUNSettingRepository& rep, const char* name) {
    // A value outside the ranges of the ranged settings in TestSchema, so a read that stores
    // nothing is noticed. The readers use EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    double v = -12345;
    EXPECT_EQ(rep.ReadSetting(name, &v, 1), S_OK) << name;
    return v;
  }
  static int ReadInt(VUNSettingRepository& rep, const char* name) {
    int v = -12345;
    EXPECT_EQ(rep.ReadSetting(name, &v, 1), S_OK) << name;
    return v;
  }
  static std::vector<double> ReadAll(VUNSettingRepository& rep, const char* name, int count) {
    std::vector<double> v(static_cast<std::size_t>(count), -12345);
    EXPECT_EQ(rep.ReadSetting(name, v.data(), count), S_OK) << name;
    return v;
  }
  static char LockOf(VUNSettingRepository& rep, const char* name) {
    VUNSettingInfo info;
    EXPECT_EQ(rep.GetInfo(name, info), S_OK) << name;
    // Stays '?' if GetLock stores nothing, which shows up in the comparison of the caller.
    char lock = '?';
    info.GetLock(lock);
    return lock;
  }
  static VUNSettingInfo InfoOf(VUNSettingRepository& rep, const char* name) {
    VUNSettingInfo info;
    EXPECT_EQ(rep.GetInfo(name, info), S_OK) << name;
    return info;
  }

  TempDir tmp_;
  std::vector<std::string> reports_;
  // Declared after tmp_ and reports_, so any store still held is destroyed before the folder and
  // the report list it uses.
  std::vector<std::unique_ptr<VUNSettingStore>> stores_;
  VUNSettingStore* previous_ = nullptr;
};
}  // namespace vuntest
