#include "VUNLinetypeKit.h"

#include <cstdio>

#include "VUN2DViewer.h"
#include "VUNInputText.h"
#include "VUNColorMap.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNLinetypeTable.h"
#include "VUNViewer.h"
#include "VUNVizDisplayContext.h"

VUNLinetypeDefinition VUNReadLinetype(const VUNVizDisplayContext* context, int index) {
  return context ? context->GetDefinition(index) : VUNGetLinetypeDefinition(index);
}

HRESULT VUNWriteLinetype(VUNVizDisplayContext* context, int index, unsigned short pattern,
                         unsigned short ratio, unsigned short kind) {
  return context ? context->SetLinetype(index, pattern, ratio, kind)
                 : VUNSetLinetype(index, pattern, ratio, kind);
}

HRESULT VUNWriteLinetypeSegments(VUNVizDisplayContext* context, int index, int count, const float* values) {
  return context ? context->SetLinetypeSegments(index, count, values)
                 : VUNSetLinetypeSegments(index, count, values);
}

void VUNSetLinetypeViewerColors(VUN2DViewer* viewer) {
  if (!viewer) return;
  viewer->SetBackgroundColor(1, 1, 1, 0);
  VUNColorMap* map = viewer->GetVUNColormap();
  if (!map) return;
  struct Entry {
    int index;
    float r, g, b;
  };
  const Entry entries[] = {{0xF4, 0.25f, 0.25f, 0.25f}, {0xF7, 0.75f, 0.75f, 0.75f},
                           {0xF9, 0.85f, 0.85f, 0.85f}, {0xFB, 0.80f, 0.88f, 1.00f},
                           {0xFC, 0.45f, 0.45f, 0.45f}, {0xFD, 0.0f, 0.0f, 0.0f}};
  for (const Entry& e : entries) map->SetColor(e.index, e.r, e.g, e.b);
}

bool VUNDocumentWindowOpen() {
  VUNFrmLayout* layout = VUNFrmLayout::GetCurrentLayout();
  VUNFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  return viewer && viewer->GetDisplayContext();
}

std::optional<int> VUNReadViewerIndex(std::string_view text, int first, int last) {
  const std::optional<int> index = VUNInputText::Int(text);
  if (!index || *index < first || *index > last) return std::nullopt;
  return index;
}

std::string VUNViewerMouseInput(const char* action, float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "%s:%g,%g", action, static_cast<double>(x), static_cast<double>(y));
  return text;
}
