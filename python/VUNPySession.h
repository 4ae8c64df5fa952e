// vun.Session: a host session as vunhost builds it (settings store, application frame, a 3D
// and a 2D window with their viewers), with the plug-in loaded as vunhost loads it. One session
// is open at a time, as in the host: opening one closes the one before (its controllers and
// dialogs then refuse every call). Closing a session closes its dialogs (cancelled when still
// open), releases its controllers and ends the host session; nothing is saved.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VUNRef.h"

class VUNCommand;
class VUNPyController;
class VUNPyOptionsDialog;
class VUNPyRepository;
class VUNSession;

struct VUNPySessionOptions {
  // Settings directories; for those not given, the environment's (VUNUserSettingPath,
  // VUNAdminSettingPath, VUNAdminMode), as vunhost's embedded default session.
  std::vector<std::filesystem::path> userDirs;
  std::vector<std::filesystem::path> adminDirs;
  bool admin = false;  // an administrator session: edits the first administrator directory
  int look = 2;
};

class VUNPySession {
 public:
  // Loads the plug-in (once per process), closes the session open before and opens this one.
  // Throws std::runtime_error when the plug-in cannot be loaded.
  static std::shared_ptr<VUNPySession> Open(const VUNPySessionOptions& options);
  ~VUNPySession();
  VUNPySession(const VUNPySession&) = delete;
  VUNPySession& operator=(const VUNPySession&) = delete;

  void Close();
  bool IsOpen() const { return session_ != nullptr; }
  // The host session; throws std::runtime_error when this session is closed.
  VUNSession& Host() const;

  // The controller of that option ("visualization", "vrml", "pmb"), one per session, so that
  // the names it records are propagated by its own save. Throws pybind11::key_error.
  std::shared_ptr<VUNPyController> Controller(const std::string& option);
  // Every setting of a repository of the store, through the route vunhost's settings command
  // takes. Throws pybind11::key_error for a repository the store does not have.
  std::shared_ptr<VUNPyRepository> Repository(const std::string& name);
  // A new options dialog, open.
  std::shared_ptr<VUNPyOptionsDialog> OpenOptionsDialog();
  // Creates the command of that dictionary name and starts it, then runs the event loop;
  // returns the title and text of each message box it showed. Throws pybind11::key_error for
  // a name the dictionary does not have.
  std::vector<std::pair<std::string, std::string>> Run(const std::string& command);
  std::vector<std::string> CommandNames() const;
  // Reads a model file into the current 3D window's scene, as `vunhost run --scene` does (the
  // reader in a child process under its limits); returns the names of the parts added. Throws
  // pybind11::value_error naming the file and the reason when it cannot be read.
  std::vector<std::string> ReadScene(const std::filesystem::path& file);
  // The changes made to the session's windows, their viewers and the representations since
  // the last call, one line each as vunhost prints them.
  std::vector<std::string> TakeChanges();

  // Applies what other programs saved meanwhile (the event loop's reload of the files the
  // session read): the repositories reloaded, each with the settings whose value or lock
  // changed. Controller and repository reads give the new values after it.
  std::vector<std::pair<std::string, std::vector<std::string>>> ProcessEvents();
  // Settings changed in this session that another program saved other values of meanwhile:
  // (repository, name, this session's value, the saved value).
  std::vector<std::vector<std::string>> Conflicts() const;

  std::string UserSettings() const;
  bool IsAdmin() const;

 private:
  VUNPySession() = default;

  std::unique_ptr<VUNSession> session_;
  std::vector<std::shared_ptr<VUNPyController>> controllers_;
  std::vector<std::weak_ptr<VUNPyOptionsDialog>> dialogs_;
  std::vector<std::weak_ptr<VUNPyRepository>> repositories_;
  // Commands still running after their start (they did not end themselves).
  std::vector<std::pair<VUNCommand*, std::weak_ptr<const void>>> commands_;
};
