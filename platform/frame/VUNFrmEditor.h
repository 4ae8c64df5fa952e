// The host's document editor. The session has one, the current editor.
#pragma once

#include <string>
#include <utility>

class VUNFrmEditor {
 public:
  explicit VUNFrmEditor(std::string name) : name_(std::move(name)) {}
  VUNFrmEditor(const VUNFrmEditor&) = delete;
  VUNFrmEditor& operator=(const VUNFrmEditor&) = delete;

  // The current editor, or null without one.
  static VUNFrmEditor* GetCurrentEditor();
  // Makes `editor` current (null for none); returns the previous one.
  static VUNFrmEditor* SetCurrentEditor(VUNFrmEditor* editor);

  const std::string& GetName() const { return name_; }

  // Brings the editor's display up to date with changed settings; counted.
  void UpdateDisplay() { ++updates_; }
  int GetUpdateDisplayCount() const { return updates_; }

 private:
  std::string name_;
  int updates_ = 0;
};
