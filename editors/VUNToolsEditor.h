// What the "tools" options editors (Performance, Visualization, Navigation, Linetype,
// Thickness) share: the page frame they build, the tab title from their catalogue, and the
// editor operations they answer alike (closing does nothing, every document is accepted, the
// page asks for size class 1).
//
// VUNToolsEditor is a C++ helper base, not a component: it has no metaclass record of its
// own, so each editor keeps the record its class declares.
#pragma once

#include <memory>

#include "VUNDialog.h"
#include "VUNEditor.h"
#include "VUNUnicodeString.h"

// The editor's tab title: "TabPage.Title" of the catalogue named `catalogue` (the editor's
// class name), built without parameters; `fallback` when the catalogue or the key is missing.
VUNUnicodeString VUNToolsEditorTitle(const char* catalogue, const char* fallback);

template <class Page>
class VUNToolsEditor : public VUNEditor {
 public:
  ~VUNToolsEditor() override { ClearPage(); }

  VUNUnicodeString GetEditorTitle() override { return VUNToolsEditorTitle(IsA(), fallbackTitle_); }
  void CloseWindowFromEditor() override {}
  int QueryAcceptDocument(const VUNDocument* /*document*/) override { return 1; }
  void SetEditorSize(int& size) override { size = 1; }

  // The page frame, or null before CreateEditorFrame and once the dialog has destroyed it.
  Page* GetPage() const { return pageLife_.expired() ? nullptr : page_; }

 protected:
  explicit VUNToolsEditor(const char* fallbackTitle) : fallbackTitle_(fallbackTitle) {}

  // Keeps the page built under the dialog; the dialog owns it.
  void SetPage(Page* page) {
    page_ = page;
    pageLife_ = page ? page->LifeToken() : std::weak_ptr<const void>();
  }
  void ClearPage() { SetPage(nullptr); }

  // A reset to administrator values waiting for its commit. Until that commit the viewers
  // still hold what they were last given, so an editor compares with (or pushes over) those
  // values, not with what a refresh after the reset reads. Set by ResetEditorToAdminValues;
  // cleared by the commit, by a rollback (which undoes the reset) and by a new page.
  bool IsResetPending() const { return resetPending_; }
  void SetResetPending(bool pending) { resetPending_ = pending; }

 private:
  const char* fallbackTitle_;
  Page* page_ = nullptr;
  // Expires with the page, so that a call after the dialog is gone finds no page.
  std::weak_ptr<const void> pageLife_;
  bool resetPending_ = false;
};
