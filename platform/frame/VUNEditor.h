// Base class of the options editors. The options dialog reaches an editor through its
// user-settings binding; the operations below are the editor's side of that dialogue and
// of the application frame's editor protocol. The defaults do nothing, so an editor
// overrides only what its page needs.
#pragma once

#include "VUNImplementationAdapter.h"
#include "VUNList.h"
#include "VUNUnicodeString.h"

class VUNDialog;
class VUNDocument;

class VUNEditor : public VUNImplementationAdapter {
  VUN_DECLARE_CLASS
 public:
  VUNEditor();
  ~VUNEditor() override;

  // Builds the page frame under `parent`.
  virtual void CreateEditorFrame(VUNDialog* parent);
  virtual void CloseWindowFromEditor();
  // Title of the editor's tab; by default "TabPage.Title" of the catalogue named after the
  // editor's class, else the class name.
  virtual VUNUnicodeString GetEditorTitle();
  virtual void SetPropertyValue(VUNListPtr<VUNBaseUnknown>& objects, int mode);
  // Loads the current values into the page frame.
  virtual void RefreshEditorFrame(void* argument);
  virtual void ResetEditorToAdminValues();
  virtual void CommitEditorValues(void* argument);
  virtual void CommitModification(VUNListPtr<VUNBaseUnknown>& objects);
  virtual void RollbackEditorValues(void* argument);
  virtual void CancelModification(VUNListPtr<VUNBaseUnknown>& objects);
  // Whether the frame may repaint the viewers after a commit; yes by default.
  virtual void OKToRepaintOnCommit(int& ok);
  // Appends to `extracted` the objects of `selection` that the editor works on; none by default.
  virtual void ExtractFromSelection(VUNListPtr<VUNBaseUnknown>& selection,
                                    VUNListPtr<VUNBaseUnknown>& extracted);
  // 1 when the editor applies to `document`; by default it applies to none.
  virtual int QueryAcceptDocument(const VUNDocument* document);
  // Lets the editor choose its page size class; the default keeps the dialog's choice.
  virtual void SetEditorSize(int& size);
  // The editor's undo object; none by default.
  virtual VUNBaseUnknown* GetUndoFromEditor();
};
