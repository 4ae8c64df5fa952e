// Runs the vunhost binary in settings directories of the test's own, with no display (the
// options dialog never opens a window that would wait for a person), and reads back what it
// printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

struct VUNHostRun {
  int status;
  std::string out;
  std::string err;
};

class VUNHostRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vunhost-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    user_ = root_ / "user";
    admin_ = root_ / "admin";
    std::filesystem::create_directories(user_);
    std::filesystem::create_directories(admin_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // `arguments` are shell words; `environment` adds NAME=VALUE words for this run. The texts
  // are English, whatever the language of the shell, unless `environment` says otherwise.
  VUNHostRun Host(const std::string& arguments, const std::string& environment = "") {
    const std::filesystem::path out = root_ / "out.txt", err = root_ / "err.txt";
    bool language = false;
    for (const char* name : {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="})
      language = language || environment.find(name) != std::string::npos;
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + environment + (language ? "" : " LANGUAGE=en") +
        " VUNUserSettingPath='" + user_.string() + "' VUNAdminSettingPath='" + admin_.string() +
        "' '" VUN_BINARY_DIR "/vunhost' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }
  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Lines of `text` that contain every one of the fragments.
  static int Lines(const std::string& text, std::initializer_list<const char*> fragments) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      bool all = true;
      for (const char* f : fragments) all = all && line.find(f) != std::string::npos;
      n += all;
    }
    return n;
  }
  static int Lines(const std::string& text, const std::string& containing) {
    return Lines(text, {containing.c_str()});
  }
  // The tab-separated fields of each line (the --find and --keys lists).
  static std::vector<std::vector<std::string>> Fields(const std::string& out) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
      lines.push_back(fields);
    }
    return lines;
  }

  std::filesystem::path root_, user_, admin_;
};
