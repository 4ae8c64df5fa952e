// The panel of the bi-dimensional pattern editor for one glyph of the line font. OK writes
// the strokes drawn as the glyph's record into the line font file and reloads the font; the
// glyph browser then shows the new glyph and closes the panel. When the file cannot be
// written the user is told why, the file stays as it was and the panel stays open with the
// strokes. With nothing drawn OK writes nothing. Cancel and closing the window close it.
#pragma once

#include <filesystem>
#include <string>

#include "VUNClassMacros.h"
#include "VUNDlgDialog.h"

class VUNBiDimEditor;
class VUNVizDisplayContext;

class VUNBiDimEditorPanel : public VUNDlgDialog {
  VUN_DECLARE_CLASS
 public:
  VUNBiDimEditorPanel(VUNDialog* parent, const VUNString& name, unsigned long long style,
                      unsigned short glyph);
  ~VUNBiDimEditorPanel() override;

  const char* GetResourceFilename(int level) const override;

  void SetDisplayContext(VUNVizDisplayContext* context) { displayContext_ = context; }
  VUNVizDisplayContext* GetDisplayContext() const { return displayContext_; }
  VUNBiDimEditor* GetEditor() const { return editor_; }
  unsigned short GetGlyph() const { return glyph_; }

  // The OK of the panel: writes the glyph and passes the OK on, or tells the user why it
  // could not. True when the panel may close.
  bool WriteLineFont();
  // The file the last OK wrote (empty when none) and the record it holds.
  const std::filesystem::path& GetWrittenPath() const { return written_; }
  const std::string& GetWrittenRecord() const { return record_; }
  // Why the last OK did not write, empty after a write.
  const std::string& GetLastError() const { return error_; }

 private:
  void OnOK(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnCancel(VUNCommand*, VUNNotification*, VUNCommandClientData);

  VUNBiDimEditor* editor_ = nullptr;
  unsigned short glyph_;
  VUNVizDisplayContext* displayContext_ = nullptr;
  std::filesystem::path written_;
  std::string record_;
  std::string error_;
};
