/*
 * Wraps the pattern editor in a dialog and turns its OK into a write of one glyph. OnOK has
 * WriteLineFont fetch the stroke codes and write them, and passes the notification to the father
 * only if that succeeds. Cancel and closing the window share one handler, which writes nothing.
 */
#include "VUNBiDimEditorPanel.h"

#include <vector>

#include "VUNBiDimEditor.h"
#include "VUNDlgFrame.h"
#include "VUNLineFontFile.h"
#include "VUNLinetypeKit.h"
#include "VUNMetaClass.h"
#include "VUNSettingFrameKit.h"

VUN_IMPLEMENT_CLASS(VUNBiDimEditorPanel, VUNKindImplementation, VUNDlgDialog, "VUNNull")

VUNBiDimEditorPanel::VUNBiDimEditorPanel(VUNDialog* parent, const VUNString& name, unsigned long long style,
                                         unsigned short glyph)
    : VUNDlgDialog(parent, name, style | 0x1441C01), glyph_(glyph) {
  auto* frame = new VUNDlgFrame(this, "BiDimEditorFrame", 0xC0001);
  frame->SetGridConstraints(0, 0, 1, 1, 30);
  editor_ = new VUNBiDimEditor(frame, "BiDimEditor", style | 0xC0001, glyph);
  editor_->SetGridConstraints(0, 0, 1, 1, 30);
  VUNConnect<VUNBiDimEditorPanel>(this, this, GetDiaOKNotification(), &VUNBiDimEditorPanel::OnOK);
  VUNConnect<VUNBiDimEditorPanel>(this, this, GetDiaCANCELNotification(), &VUNBiDimEditorPanel::OnCancel);
  VUNConnect<VUNBiDimEditorPanel>(this, this, GetWindCloseNotification(), &VUNBiDimEditorPanel::OnCancel);
}

VUNBiDimEditorPanel::~VUNBiDimEditorPanel() = default;

const char* VUNBiDimEditorPanel::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgDialog::GetResourceFilename(level - 1) : "VUNBiDimEditorPanel";
}

bool VUNBiDimEditorPanel::WriteLineFont() {
  // Cleared first so that the getters describe this attempt and not an earlier one.
  written_.clear();
  record_.clear();
  error_.clear();
  std::vector<int> codes;
  int count = 0;
  if (editor_) editor_->GetStrokeCodes(codes, count);
  // Nothing drawn (or too much to hold): the glyph keeps its pattern.
  if (count == 0) return true;
  if (!VUNLineFontFile::Write(glyph_, codes, displayContext_, written_, error_)) {
    VUNShowChangeWarning(this, "LineFontNotWritten", error_);
    return false;
  }
  // Formatted only after a successful write, so the record stays empty on failure.
  record_ = VUNLineFontFile::FormatRecord(glyph_, codes);
  return true;
}

void VUNBiDimEditorPanel::OnOK(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
  // After a failed write the father hears nothing, and the panel keeps its strokes for another
  // try.
  if (WriteLineFont()) SendNotification(GetFather(), notification);
}

void VUNBiDimEditorPanel::OnCancel(VUNCommand*, VUNNotification* notification, VUNCommandClientData) {
  SendNotification(GetFather(), notification);
  // Destruction is delayed because this handler is still running on the panel.
  RequestDelayedDestruction();
}
