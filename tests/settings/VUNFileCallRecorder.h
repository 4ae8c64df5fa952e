// A file-operation layer for tests: passes every call on to the real system and keeps a
// journal of them, with the path behind each descriptor, so that a test can check the order
// of the calls of a save.
#pragma once

#include <fcntl.h>

#include <map>
#include <string>
#include <vector>

#include "VUNAtomicFile.h"

namespace vuntest {

struct VUNFileCall {
  std::string op;    // "open", "write", "fsync", "fchmod", "close", "rename", "exchange", "link", "unlink"
  std::string path;  // the path, or the path the descriptor was opened with
  std::string to;    // rename and link: the new name
  int result = 0;
};

class VUNFileCallRecorder : public VUNFileSystem {
 public:
  // Installed as the current layer for the lifetime of the recorder.
  VUNFileCallRecorder() : previous_(VUNFileSystem::Replace(this)) {}
  ~VUNFileCallRecorder() override { VUNFileSystem::Replace(previous_); }
  VUNFileCallRecorder(const VUNFileCallRecorder&) = delete;
  VUNFileCallRecorder& operator=(const VUNFileCallRecorder&) = delete;

  int Open(const char* path, int flags, mode_t mode) override {
    const int fd = System().Open(path, flags, mode);
    if (fd >= 0) open_[fd] = path;
    calls.push_back({"open", path, {}, fd});
    return fd;
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    const ssize_t n = System().Write(fd, data, size);
    calls.push_back({"write", PathOf(fd), {}, static_cast<int>(n)});
    return n;
  }
  int Fsync(int fd) override { return Note("fsync", fd, System().Fsync(fd)); }
  int Fchmod(int fd, mode_t mode) override { return Note("fchmod", fd, System().Fchmod(fd, mode)); }
  int Close(int fd) override {
    const std::string path = PathOf(fd);
    const int result = System().Close(fd);
    open_.erase(fd);
    calls.push_back({"close", path, {}, result});
    return result;
  }
  int Rename(const char* from, const char* to, unsigned int flags) override {
    const int result = System().Rename(from, to, flags);
    calls.push_back({flags == RENAME_EXCHANGE ? "exchange" : "rename", from, to, result});
    return result;
  }
  int Link(const char* from, const char* to) override {
    const int result = System().Link(from, to);
    calls.push_back({"link", from, to, result});
    return result;
  }
  int Unlink(const char* path) override {
    const int result = System().Unlink(path);
    calls.push_back({"unlink", path, {}, result});
    return result;
  }

  // Descriptors opened through the layer and not closed.
  std::size_t OpenDescriptors() const { return open_.size(); }

  // "op path" lines, one per call, with the given prefix of paths cut.
  std::string Journal(const std::string& cut = {}) const {
    std::string text;
    for (const VUNFileCall& c : calls) {
      text += c.op + " " + Cut(c.path, cut);
      if (!c.to.empty()) text += " -> " + Cut(c.to, cut);
      text += "\n";
    }
    return text;
  }

  std::vector<VUNFileCall> calls;

 private:
  // Paths below `cut` relative to it ("." for `cut` itself), the random part of temporary
  // names dropped: ".file.toml.tmp.<pid>.<suffix>" becomes ".file.toml.tmp".
  static std::string Cut(std::string path, const std::string& cut) {
    if (!cut.empty() && path == cut) return ".";
    if (!cut.empty() && path.compare(0, cut.size() + 1, cut + "/") == 0) path = path.substr(cut.size() + 1);
    const std::size_t tmp = path.rfind(".tmp.");
    if (tmp != std::string::npos) path.resize(tmp + 4);
    return path;
  }
  std::string PathOf(int fd) const {
    const auto it = open_.find(fd);
    return it == open_.end() ? "fd " + std::to_string(fd) : it->second;
  }
  int Note(const char* op, int fd, int result) {
    calls.push_back({op, PathOf(fd), {}, result});
    return result;
  }

  std::map<int, std::string> open_;
  VUNFileSystem* previous_;
};
}  // namespace vuntest
