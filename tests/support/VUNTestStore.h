// A settings store of its own for one test: fresh user and administrator directories under
// a temporary folder, made current for the test's lifetime. Problems the store reports are
// collected instead of printed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "VUNSettingRepository.h"

class VUNTestStore {
 public:
  explicit VUNTestStore(bool adminMode = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vuntest-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    userDir = root_ / "user";
    adminDir = root_ / "admin";
    std::filesystem::create_directories(userDir);
    std::filesystem::create_directories(adminDir);
    Open(adminMode);
  }
  ~VUNTestStore() {
    Close();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  VUNTestStore(const VUNTestStore&) = delete;
  VUNTestStore& operator=(const VUNTestStore&) = delete;

  // Starts a new session on the same directories, as a new process would.
  void Reopen(bool adminMode = false) {
    Close();
    Open(adminMode);
  }

  VUNSettingStore& Store() { return *store_; }
  VUNSettingRepository* Repository(const char* name) { return store_->Get(name, false); }

  std::filesystem::path userDir;
  std::filesystem::path adminDir;
  std::vector<std::string> reports;

 private:
  void Open(bool adminMode) {
    VUNSettingStoreConfig config;
    config.userDirs = {userDir};
    config.adminDirs = {adminDir};
    config.adminMode = adminMode;
    config.report = [this](const std::string& message) { reports.push_back(message); };
    store_ = new VUNSettingStore(std::move(config));
    previous_ = VUNSettingStore::SetCurrent(store_);
  }
  void Close() {
    VUNSettingStore::SetCurrent(previous_);
    delete store_;
    store_ = nullptr;
  }

  std::filesystem::path root_;
  VUNSettingStore* store_ = nullptr;
  VUNSettingStore* previous_ = nullptr;
};
