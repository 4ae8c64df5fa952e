// Line-level editing of a settings file (private to platform/settings).
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "VUNSettingFile.h"

// Changes single statements of an existing settings file, leaving every other byte as it was.
// A new (empty) file starts with the header comment.
class VUNSettingFileEditor {
 public:
  VUNSettingFileEditor(std::string_view text, const VUNSettingFileData& data, std::string_view headerComment);
  // Leaves out these lines (a statement that had problems).
  void Drop(VUNSettingFileSpan span);
  // Replaces the first statement of the key (its comment after the value stays), or adds one.
  void SetValue(std::string_view key, std::string_view valueText);
  // Removes every statement of the key.
  void RemoveValue(std::string_view key);
  void SetLock(std::string_view key, bool locked);
  std::string Finish();

 private:
  struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
    int order;
  };
  bool Dropped(const VUNSettingFileSpan& span) const;
  void Replace(const VUNSettingFileSpan& span, std::size_t trailing, std::string line);
  void Insert(std::size_t at, std::string text);

  std::string_view text_;
  const VUNSettingFileData& data_;
  std::string header_;
  std::vector<Edit> edits_;
  std::set<std::size_t> dropped_;  // begins of dropped or replaced spans
  std::string newLocks_;           // entries of a [locks] table the file does not have yet
};
