// The settings of one repository as vunhost's settings verbs reach them: every setting
// described by the store's schema (name, type, count, range), read, written, locked, reset
// and saved through one route. The route is the repository's automation controller when it
// has one (dispatch carries the propagation to the viewers and the method trace), else the
// settings store itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "VUNSettingRepository.h"
#include "VUNTypes.h"

class VUNHostSettingValue;

class VUNHostSettingAccess {
 public:
  virtual ~VUNHostSettingAccess() = default;

  // The repository whose settings these are.
  virtual const char* Repository() const = 0;
  // What the messages call these settings: "the visualization settings could not be saved".
  virtual std::string Title() const = 0;
  // Who refuses a write or a lock, in the messages: "the settings controller".
  virtual std::string Refuser() const = 0;
  // An open repository takes settings of new names.
  virtual bool TakesNewNames() const = 0;

  // Every setting, in order. The descriptions' values are those the store holds; Read gives
  // the value through the route.
  virtual std::vector<VUNSettingDescription> Settings() = 0;
  // The setting's description, or none when the route has no setting of this name.
  virtual std::optional<VUNSettingDescription> Find(const std::string& name) = 0;

  // The values in force; empty for an open setting without a value.
  virtual HRESULT Read(const VUNSettingDescription& setting, std::vector<double>& values) = 0;
  // Writes a value that VUNHostSettingValue::Parse made for this setting (or for a new one).
  virtual HRESULT Write(const std::string& name, const VUNHostSettingValue& value) = 0;
  // The level the value comes from and the lock, as the setting infos name them.
  virtual HRESULT LevelAndLock(const VUNSettingDescription& setting, std::string& level,
                               std::string& lock) = 0;
  // Whether the value in force differs from the default the session inherits (the
  // administrator value where a layer sets one, else the built-in default): the level
  // "Set by the user".
  virtual HRESULT IsChanged(const VUNSettingDescription& setting, bool& changed) = 0;
  virtual HRESULT SetLock(const VUNSettingDescription& setting, bool locked) = 0;
  // Gives the named settings their administrator values; `refused` names a setting that
  // stopped it, when the route says which.
  virtual HRESULT Reset(const std::vector<std::string>& names, std::string& refused) = 0;
  // Commits and writes the repository's file.
  virtual HRESULT Save() = 0;
};
