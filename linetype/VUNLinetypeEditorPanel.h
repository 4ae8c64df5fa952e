// The panel the Linetype page opens on a picked line type: it holds the line type editor
// (the button to the mono-dimensional editor and the glyph browser). OK makes the line type
// the selected glyph of the line font; the page closes the panel. Cancel and closing the
// window close it without a change.
#pragma once

#include "VUNClassMacros.h"
#include "VUNDlgDialog.h"

class VUNLinetypeEditor;
class VUNVizDisplayContext;

class VUNLinetypeEditorPanel : public VUNDlgDialog {
  VUN_DECLARE_CLASS
 public:
  VUNLinetypeEditorPanel(VUNDialog* parent, const VUNString& name, unsigned long long style,
                         unsigned short lineTypeIndex);
  ~VUNLinetypeEditorPanel() override;

  const char* GetResourceFilename(int level) const override;

  // Also given to the editor and its open bi-dimensional panel.
  void SetDisplayContext(VUNVizDisplayContext* context);
  VUNVizDisplayContext* GetDisplayContext() const { return displayContext_; }
  VUNLinetypeEditor* GetEditor() const { return editor_; }
  unsigned short GetLineTypeIndex() const { return index_; }

 private:
  void OnPush(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnOK(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnCancel(VUNCommand*, VUNNotification*, VUNCommandClientData);

  VUNLinetypeEditor* editor_ = nullptr;
  VUNVizDisplayContext* displayContext_ = nullptr;
  unsigned short index_;
};
