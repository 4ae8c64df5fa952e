// The layout of the host's windows: the windows it owns, in order, and the current one.
#pragma once

#include <memory>
#include <vector>

#include "VUNFrmWindow.h"
#include "VUNList.h"

using VUNListPtrVUNFrmWindow = VUNListPtr<VUNFrmWindow>;

class VUNFrmLayout {
 public:
  VUNFrmLayout();
  ~VUNFrmLayout();
  VUNFrmLayout(const VUNFrmLayout&) = delete;
  VUNFrmLayout& operator=(const VUNFrmLayout&) = delete;

  // The session's layout, or null without one.
  static VUNFrmLayout* GetCurrentLayout();
  // Makes `layout` current (null for none); returns the previous one.
  static VUNFrmLayout* SetCurrentLayout(VUNFrmLayout* layout);

  // Appends a window and owns it. A null window stays in the list as a null entry, as a
  // window being closed does in the host's list. The first window becomes current when
  // none is.
  VUNFrmWindow* AddWindow(std::unique_ptr<VUNFrmWindow> window);
  // The windows from first to last, null entries included. The arguments select a document
  // and a kind of window in the host; 0 and 0 give every window, the only use made of it.
  VUNListPtrVUNFrmWindow GetWindowList(int document, int kind) const;

  VUNFrmWindow* GetCurrentWindow() const { return current_; }
  void SetCurrentWindow(VUNFrmWindow* window) { current_ = window; }

 private:
  std::vector<std::unique_ptr<VUNFrmWindow>> windows_;
  VUNFrmWindow* current_ = nullptr;
};
