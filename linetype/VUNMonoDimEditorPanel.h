// The panel of the mono-dimensional (dash) editor of one line type. Every change goes into
// the line type table at once; OK keeps the changes (the Linetype page closes the panel),
// Cancel writes back the definition and print segments the line type had when the panel
// opened, and closes the panel. Changes made to other line types stay as they are.
#pragma once

#include <vector>

#include "VUNClassMacros.h"
#include "VUNDlgDialog.h"
#include "VUNLinetypeDefinition.h"

class VUNMonoDimEditor;
class VUNVizDisplayContext;

class VUNMonoDimEditorPanel : public VUNDlgDialog {
  VUN_DECLARE_CLASS
 public:
  VUNMonoDimEditorPanel(VUNDialog* parent, const VUNString& name, unsigned long long style,
                        unsigned short lineTypeIndex, VUNVizDisplayContext* context);
  ~VUNMonoDimEditorPanel() override;

  const char* GetResourceFilename(int level) const override;

  VUNMonoDimEditor* GetEditor() const { return editor_; }
  unsigned short GetLineTypeIndex() const { return index_; }

 private:
  void OnOK(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnCancel(VUNCommand*, VUNNotification*, VUNCommandClientData);

  VUNMonoDimEditor* editor_ = nullptr;
  VUNVizDisplayContext* displayContext_;
  unsigned short index_;
  // The line type as it was when the panel opened, for Cancel.
  VUNLinetypeDefinition saved_;
};
