// Helpers of the dialog toolkit tests: a frame that records the notifications it receives,
// and a guard that points the message catalogues at a folder of the test's own.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "VUNDlgFrame.h"
#include "VUNMsgCatalog.h"

namespace vuntest {

class RecorderFrame : public VUNDlgFrame {
 public:
  struct Event {
    VUNCommand* publisher;
    VUNNotification* notification;
    friend bool operator==(const Event&, const Event&) = default;
  };

  explicit RecorderFrame(VUNDialog* parent = nullptr, const VUNString& key = "Recorder")
      : VUNDlgFrame(parent, key, 0) {}

  VUNCallbackId Listen(VUNCommand* publisher, VUNNotification* notification) {
    return AddAnalyseNotificationCB(publisher, notification, (VUNCommandMethod)&RecorderFrame::OnEvent,
                                    nullptr);
  }

  std::vector<Event> events;
  // Runs inside the callback, after the event was recorded.
  std::function<void(VUNCommand*, VUNNotification*)> hook;

 private:
  void OnEvent(VUNCommand* publisher, VUNNotification* notification, VUNCommandClientData) {
    events.push_back({publisher, notification});
    if (hook) hook(publisher, notification);
  }
};

// A folder of catalogue files, made the resource folder for the guard's lifetime.
class CatalogueFolder {
 public:
  CatalogueFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vun-msg-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    previous_ = VUNMsgCatalog::SetResourceFolder(path_.string());
  }
  ~CatalogueFolder() {
    VUNMsgCatalog::SetResourceFolder(previous_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  CatalogueFolder(const CatalogueFolder&) = delete;
  CatalogueFolder& operator=(const CatalogueFolder&) = delete;

  void Write(const std::string& name, const std::string& content) {
    std::ofstream(path_ / (name + ".msg"), std::ios::binary) << content;
    VUNMsgCatalog::ClearCache();
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string previous_;
};

}  // namespace vuntest
