/*
 * Follows layout, window and viewer in turn, giving null at the first missing link.
 */
#include "VUNCurrentViewer.h"

#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"

VUNViewer* VUNCurrentViewer() {
  VUNFrmLayout* layout = VUNFrmLayout::GetCurrentLayout();
  VUNFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}
