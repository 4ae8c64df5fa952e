#include "VUNModelReader.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "VUNEnv.h"
#include "VUNModelFileChecks.h"
#include "VUNModelImport.h"
#include "VUNModelScene.h"
#include "VUNMsgCatalog.h"
#include "VUNReaderProcess.h"

namespace {
// The catalogue of the reader's refusals. A reason found in the reader's child process is
// coded there (VUNMsgCatalog::Coded) and put in words here, in the parent.
constexpr const char* kWords = "VUNModelReader";

std::string LowerExtension(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  if (!extension.empty()) extension.erase(0, 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// The content of `file`, mapped while the checks read it.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& file) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return;
    size_ = static_cast<std::size_t>(status.st_size);
    void* data = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (data != MAP_FAILED) data_ = static_cast<const char*>(data);
    outOfMemory_ = data == MAP_FAILED && errno == ENOMEM;
  }
  ~MappedFile() {
    if (data_) ::munmap(const_cast<char*>(data_), size_);
    if (fd_ >= 0) ::close(fd_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  bool Mapped() const { return data_ != nullptr; }
  // Whether the file is larger than the room left under the memory limit.
  bool OutOfMemory() const { return outOfMemory_; }
  std::string_view Data() const { return {data_, size_}; }

 private:
  int fd_ = -1;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool outOfMemory_ = false;
};

// The model import library beside this one (libvunplatform.so), else wherever the dynamic
// loader finds it.
void* OpenImportLibrary(std::string& problem) {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&OpenImportLibrary), &info) && info.dli_fname) {
    const std::filesystem::path beside =
        std::filesystem::path(info.dli_fname).parent_path() / kVUNModelImportLibrary;
    if (void* handle = ::dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  if (void* handle = ::dlopen(kVUNModelImportLibrary, RTLD_NOW | RTLD_LOCAL)) return handle;
  const char* why = ::dlerror();
  problem = why ? why : kVUNModelImportLibrary;
  return nullptr;
}

// The entries of the model import library, loaded on the first call and kept loaded; null with
// the reason in `error` when it cannot be loaded. Called before the reader's child is made, so
// that the child's memory limit counts only what the reading adds, and the library is loaded
// once per process.
const VUNModelImportEntries* ImportEntries(std::string& error) {
  static std::string problem;
  static const VUNModelImportEntries* const entries = []() -> const VUNModelImportEntries* {
    void* handle = OpenImportLibrary(problem);
    if (!handle) return nullptr;
    auto function =
        reinterpret_cast<VUNModelImportEntryFunction>(::dlsym(handle, kVUNModelImportEntrySymbol));
    if (!function)
      problem =
          VUNMsgCatalog::Text(kWords, "Reader.NoEntry", {kVUNModelImportLibrary, kVUNModelImportEntrySymbol});
    return function ? function() : nullptr;
  }();
  if (!entries) error = VUNMsgCatalog::Text(kWords, "Reader.CannotLoad", {problem});
  return entries;
}

// Reads in this process: the checks, then Assimp.
bool ReadFileHere(const VUNModelImportEntries& import, const std::filesystem::path& file, VUNModelScene& out,
                  std::string& error) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  bool indexed = false;
  {
    // Mapped while it is checked and unmapped before Assimp reads it into a buffer of its own:
    // a file that cannot be mapped under the limit could not be read either.
    const MappedFile mapped(file);
    if (mapped.OutOfMemory()) VUNReaderProcess::OutOfMemory();
    if (!mapped.Mapped()) {
      error = VUNMsgCatalog::Coded(kWords, "Model.CannotRead");
      return false;
    }
    if (!VUNModelFileChecks::CheckCoded(mapped.Data(), LowerExtension(file), folder, file, error))
      return false;
    indexed = VUNModelFileChecks::LooksLikeGltf(mapped.Data(), LowerExtension(file));
  }
  return import.readFile(file.c_str(), indexed, file.filename().string(), out, error);
}

bool ReadMemoryHere(const VUNModelImportEntries& import, const void* data, std::size_t size,
                    const char* formatHint, const std::string& name, VUNModelScene& out, std::string& error) {
  std::string hint = formatHint ? formatHint : "";
  for (char& c : hint) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A model held in memory has no folder: what it names is looked for where Assimp would.
  const std::string_view bytes(static_cast<const char*>(data), size);
  if (!VUNModelFileChecks::CheckCoded(bytes, hint, ".", {}, error)) return false;
  return import.readMemory(data, size, formatHint, VUNModelFileChecks::LooksLikeGltf(bytes, hint), name, out,
                           error);
}

// The child's answer: 'S' and the scene, or 'R' and the reason of the refusal.
void Answer(int fd, bool read, const VUNModelScene& scene, const std::string& error) {
  const char kind = read ? 'S' : 'R';
  if (!VUNReaderProcess::WriteAll(fd, &kind, 1)) return;
  if (read) {
    scene.Write(fd);
  } else {
    VUNReaderProcess::WriteAll(fd, error.data(), error.size());
  }
}

// Runs `read` in a child process under `limits` and puts what it gives into `viewpoint`.
template <class Read>
bool ReadInChild(const VUNReaderLimits& limits, const Read& read, VUN3DViewpoint& viewpoint,
                 std::string& error) {
  std::string answer;
  const bool answered = VUNReaderProcess::Run(
      limits,
      [&](int fd) {
        VUNModelScene scene;
        std::string reason;
        bool done = false;
        try {
          done = read(scene, reason);
        } catch (const std::bad_alloc&) {
          reason = VUNMsgCatalog::Coded(kWords, "Reader.OutOfMemory");
        } catch (...) {
          // What a library throws names its own internals: the reason says only that it failed.
          reason = VUNMsgCatalog::Coded(kWords, "Reader.Failed");
        }
        Answer(fd, done, scene, reason);
      },
      answer, error);
  if (!answered) return false;
  if (answer.empty()) {
    error = VUNMsgCatalog::Text(kWords, "Reader.NoAnswer");
    return false;
  }
  if (answer[0] == 'R') {
    // The child gives its reason coded: its words are chosen here.
    error = VUNMsgCatalog::InWords(std::string_view(answer).substr(1));
    if (error.empty()) error = VUNMsgCatalog::Text(kWords, "Reader.Failed");
    return false;
  }
  VUNModelScene scene;
  if (answer[0] != 'S' || !VUNModelScene::Parse(std::string_view(answer).substr(1), scene, error)) {
    if (error.empty()) error = VUNMsgCatalog::Text(kWords, "Reader.BrokenAnswer");
    return false;
  }
  answer = std::string();
  scene.MoveInto(viewpoint);
  return true;
}

bool PlainNumber(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0';
}
}  // namespace

bool VUNModelReader::LimitsFromEnvironment(VUNReaderLimits& limits, std::string& problem) {
  limits = VUNReaderLimits();
  double value = 0;
  if (const char* text = VUNGetEnv("VUNSceneReadSeconds"); text && *text) {
    if (!PlainNumber(text, value) || !(value > 0) || value > kMaxSeconds) {
      problem =
          VUNMsgCatalog::Text(kWords, "Limits.Seconds",
                              {"VUNSceneReadSeconds", text, std::to_string(static_cast<int>(kMaxSeconds))});
      return false;
    }
    limits.seconds = value;
  }
  if (const char* text = VUNGetEnv("VUNModelReadMemory"); text && *text) {
    if (!PlainNumber(text, value) || value != static_cast<double>(static_cast<std::uint64_t>(value)) ||
        value < kMinMemoryMiB || value > kMaxMemoryMiB) {
      problem = VUNMsgCatalog::Text(
          kWords, "Limits.Memory",
          {"VUNModelReadMemory", text, std::to_string(kMinMemoryMiB), std::to_string(kMaxMemoryMiB)});
      return false;
    }
    limits.memoryBytes = static_cast<std::uint64_t>(value) << 20;
  }
  return true;
}

bool VUNModelReader::ReadFile(const std::filesystem::path& file, VUN3DViewpoint& viewpoint,
                              std::string& error) {
  VUNReaderLimits limits;
  if (!LimitsFromEnvironment(limits, error)) return false;
  return ReadFile(file, viewpoint, error, limits);
}

bool VUNModelReader::ReadFile(const std::filesystem::path& file, VUN3DViewpoint& viewpoint,
                              std::string& error, const VUNReaderLimits& limits) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = std::filesystem::exists(file, ec) ? VUNMsgCatalog::Text(kWords, "Model.NotRegular")
                                              : VUNMsgCatalog::Text(kWords, "Model.NoSuchFile");
    return false;
  }
  if (std::filesystem::file_size(file, ec) == 0) {
    error = VUNMsgCatalog::Text(kWords, "Model.Empty");
    return false;
  }
  const VUNModelImportEntries* import = ImportEntries(error);
  if (!import) return false;
  return ReadInChild(
      limits,
      [&](VUNModelScene& scene, std::string& reason) { return ReadFileHere(*import, file, scene, reason); },
      viewpoint, error);
}

bool VUNModelReader::ReadMemory(const void* data, std::size_t size, const char* formatHint,
                                const std::string& name, VUN3DViewpoint& viewpoint, std::string& error) {
  VUNReaderLimits limits;
  if (!LimitsFromEnvironment(limits, error)) return false;
  return ReadMemory(data, size, formatHint, name, viewpoint, error, limits);
}

bool VUNModelReader::ReadMemory(const void* data, std::size_t size, const char* formatHint,
                                const std::string& name, VUN3DViewpoint& viewpoint, std::string& error,
                                const VUNReaderLimits& limits) {
  if (!data || size == 0) {
    error = VUNMsgCatalog::Text(kWords, "Model.Empty");
    return false;
  }
  const VUNModelImportEntries* import = ImportEntries(error);
  if (!import) return false;
  return ReadInChild(
      limits,
      [&](VUNModelScene& scene, std::string& reason) {
        return ReadMemoryHere(*import, data, size, formatHint, name, scene, reason);
      },
      viewpoint, error);
}

bool VUNModelReader::ReadMemoryInThisProcess(const void* data, std::size_t size, const char* formatHint,
                                             const std::string& name, VUN3DViewpoint& viewpoint,
                                             std::string& error) {
  if (!data || size == 0) {
    error = VUNMsgCatalog::Text(kWords, "Model.Empty");
    return false;
  }
  const VUNModelImportEntries* import = ImportEntries(error);
  if (!import) return false;
  VUNModelScene scene;
  try {
    if (!ReadMemoryHere(*import, data, size, formatHint, name, scene, error)) {
      error = VUNMsgCatalog::InWords(error);
      return false;
    }
  } catch (const std::bad_alloc&) {
    error = VUNMsgCatalog::Text(kWords, "Reader.OutOfMemory");
    return false;
  } catch (...) {
    error = VUNMsgCatalog::Text(kWords, "Reader.Failed");
    return false;
  }
  scene.MoveInto(viewpoint);
  return true;
}
