// A settings document: the user's values of several repositories in one TOML text, a table
// per repository ("[Visualization]", then its settings as its settings file holds them).
// Exported to carry settings to another seat; imported only as a whole: every statement is
// checked first, and the repositories are written only when all of them are sound.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "VUNTypes.h"

class VUNSettingStore;

class VUNSettingDocument {
 public:
  // The values of `repositories` (every repository of the store when empty) that differ
  // from the administrator values, or with `all` every value in force. Repositories without
  // a value to write get no table. An unknown name gets no table either.
  static std::string Export(VUNSettingStore& store, const std::vector<std::string>& repositories, bool all);

  struct Problem {
    int line = 0;
    std::string text;
    bool locked = false;  // a lock refuses the value; the document itself is sound there
  };
  // A setting the import would change.
  struct Change {
    int line = 0;
    std::string repository;
    std::string name;
    std::string statement;  // as the document gives it ("Name = value")
  };

  explicit VUNSettingDocument(VUNSettingStore& store);
  ~VUNSettingDocument();
  VUNSettingDocument(const VUNSettingDocument&) = delete;
  VUNSettingDocument& operator=(const VUNSettingDocument&) = delete;

  // Reads and checks a document, with the size limit of a settings file. False, with
  // `error`, when the file cannot be read (missing, too large, not a regular file).
  bool ReadFile(const std::filesystem::path& path, std::string& error);
  // Checks `text` against the store's repositories: unknown repositories and settings,
  // statements outside a table, wrong types, values out of range, locked settings.
  void Read(std::string_view text);

  // Every problem found, in line order.
  const std::vector<Problem>& Problems() const;
  // True when a problem is the document's own (not only a lock's refusal).
  bool IsMalformed() const;
  const std::vector<Change>& Changes() const;

  // Writes every change, then with `save` saves each repository written, atomically. Refused
  // (E_FAIL) when there are problems. If a write or a save fails, the repositories written
  // get their previous values back (and their files, as far as they can be saved again) and
  // `error` says what failed.
  HRESULT Apply(bool save, std::string& error);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
