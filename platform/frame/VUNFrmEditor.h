// The host's document editor. The session has one, the current editor. Options editors that
// push settings into the viewers switch the editor's undo recording through its no-engine
// object and bring its display up to date; both are recorded so that tests can read them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VUNCSO;
class VUNFrmEditor;

// The part of the document editor that runs commands outside the command engine. Each
// ManualCommand is kept, in order, here and in its editor's call log.
class VUNFrmNoEngine {
 public:
  explicit VUNFrmNoEngine(VUNFrmEditor& editor) : editor_(editor) {}
  VUNFrmNoEngine(const VUNFrmNoEngine&) = delete;
  VUNFrmNoEngine& operator=(const VUNFrmNoEngine&) = delete;

  // 10 resumes undo recording, -10 suspends it; other values are kept as given.
  void ManualCommand(int command);
  const std::vector<int>& GetManualCommands() const { return commands_; }

 private:
  VUNFrmEditor& editor_;
  std::vector<int> commands_;
};

class VUNFrmEditor {
 public:
  // An editor of a document opened outside the command engine has a no-engine object.
  explicit VUNFrmEditor(std::string name, bool withNoEngine = true);
  ~VUNFrmEditor();
  VUNFrmEditor(const VUNFrmEditor&) = delete;
  VUNFrmEditor& operator=(const VUNFrmEditor&) = delete;

  // The current editor, or null without one.
  static VUNFrmEditor* GetCurrentEditor();
  // Makes `editor` current (null for none); returns the previous one.
  static VUNFrmEditor* SetCurrentEditor(VUNFrmEditor* editor);

  const std::string& GetName() const { return name_; }

  // The editor's set of selected objects; it lives as long as the editor.
  VUNCSO* GetCSO() { return cso_.get(); }

  // The no-engine object, or null when the editor has none.
  VUNFrmNoEngine* GetNoEngine() { return noEngine_.get(); }

  // Brings the editor's display up to date with changed settings; counted and logged.
  void UpdateDisplay();
  int GetUpdateDisplayCount() const { return updates_; }

  // Calls made on the editor and its no-engine object, oldest first:
  // "ManualCommand(10)", "UpdateDisplay()".
  const std::vector<std::string>& GetCallLog() const { return calls_; }
  void ClearCallLog() { calls_.clear(); }

 private:
  friend class VUNFrmNoEngine;

  std::string name_;
  std::unique_ptr<VUNFrmNoEngine> noEngine_;
  std::unique_ptr<VUNCSO> cso_;
  int updates_ = 0;
  std::vector<std::string> calls_;
};
