/*
 * Counts triangles by drawing: representations are gathered in a temporary bag, the bag is drawn
 * with a counting render, and the render's totals are formatted into the box's text.
 * CollectSelection fills the bag from the selection, and the viewpoint's scene takes its place
 * when that adds nothing. The order is fixed: fill, draw, read the counters, display, then release
 * the render and the bag.
 */
#include "VUNCmdTrianglesCount.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "VUN3DBagRep.h"
#include "VUN3DViewpoint.h"
#include "VUNApplicationFrame.h"
#include "VUNCSO.h"
#include "VUNDlgNotify.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNMetaClass.h"
#include "VUNMsg.h"
#include "VUNMsgCatalog.h"
#include "VUNPathElement.h"
#include "VUNRepPath.h"
#include "VUNTrianglesCountRender.h"
#include "VUNViewer.h"
#include "VUNVisManager.h"

VUN_IMPLEMENT_CLASS(VUNCmdTrianglesCount, VUNKindImplementation, VUNCommand, "VUNNull")

namespace {
constexpr const char* kCatalog = "VUNCmdTrianglesCount";

// printf into a string of whatever length the text needs: a label of any length is kept whole.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // vsnprintf consumes the argument list it is given, so the second pass needs its own copy, taken
  // before the first pass runs.
  va_copy(again, args);
  // With a null buffer and size 0 nothing is written and the needed length comes back; a negative
  // result means a format error and leaves the text empty.
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (length > 0) {
    // One extra byte holds the terminator that vsnprintf writes, and the second resize drops it.
    // With a 5-character label, "%s = %8d\n\n" and the value 1234 need 5 + 3 + 8 + 2 = 18
    // characters: the buffer is 19 bytes, the result 18.
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return text;
}

// The viewer of the current window of the current layout, or null.
VUNViewer* CurrentViewer() {
  VUNFrmLayout* layout = VUNFrmLayout::GetCurrentLayout();
  VUNFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}

// Adds to `bag` the representation of each selected part; returns how many were added.
int CollectSelection(VUNCSO& selection, VUNVisManager& manager, VUN3DViewpoint* viewpoint, VUN3DBagRep& bag) {
  int added = 0;
  selection.InitElementList();
  VUNRepPath* repPath = new VUNRepPath();
  const int size = selection.GetSize();
  for (int i = 0; i < size; ++i) {
    VUNBaseUnknown* element = selection.NextElement();
    if (!element || !element->GetMetaObject()->IsAKindOf(VUNPathElement::MetaObject())) continue;
    auto* path = static_cast<VUNPathElement*>(element);
    if (manager.GenerateRepPathFromPathElement(path, viewpoint, *repPath, 0, 1, 0) != 0) continue;
    // The walk starts from the leaf end, and one step gives the representation to add; a null step
    // leaves the element out.
    repPath->InitToLeafRep();
    if (VUN3DRep* father = repPath->NextFatherRep()) {
      bag.AddChild(father);
      ++added;
    }
  }
  delete repPath;
  return added;
}
}  // namespace

VUNCmdTrianglesCount::VUNCmdTrianglesCount() : VUNCommand("TrianglesCount", 0) {
  VUNFrmEditor* editor = VUNFrmEditor::GetCurrentEditor();
  VUNCSO* selection = editor ? editor->GetCSO() : nullptr;

  VUNViewer* viewer = CurrentViewer();
  if (!viewer) {
    // Nothing has been allocated yet, so this exit has nothing to release.
    RequestDelayedDestruction();
    return;
  }

  VUNMsgCatalog catalog;
  catalog.LoadMsgCatalog(kCatalog);

  auto* bag = new VUN3DBagRep;
  auto* render = new VUNTrianglesCountRender(viewer->GetSupport());
  VUN3DViewpoint* viewpoint = viewer->GetMain3DViewpoint();

  int added = 0;
  if (selection)
    if (VUNVisManager* manager = VUNVisManager::GetVisManager())
      added = CollectSelection(*selection, *manager, viewpoint, *bag);
  const char* titleKey = "TitleObject";
  // Reached without an editor, without a visualization manager, or when no selected element was
  // usable. The title key changes along with the content, so the box says which of the two was
  // counted.
  if (added == 0) {
    if (viewpoint) bag->AddChild(viewpoint->GetScene());
    titleKey = "Title";
  }
  const VUNUnicodeString title = VUNMsg::BuildMessage(kCatalog, titleKey);

  bag->Draw(render, 1);
  // Slots as the text below reads them: total, triangles, strips, longest strip, fans, longest
  // fan; the averages are strip, then fan.
  int counts[6] = {};
  float averages[2] = {};
  render->GetSceneSizeData(counts, averages);

  VUNApplicationFrame* frame = VUNApplicationFrame::GetFrame();
  auto* box =
      new VUNDlgNotify(frame ? frame->GetApplicationDocument() : nullptr, "TrianglesCount", 0x4140200);

  // Returns a string by value; the temporary lives to the end of the full expression, so the
  // pointer from c_str() stays valid during the Format call.
  auto label = [&](const char* key) { return catalog.GetCatalogMsg(key).str(); };
  std::string text;
  text += Format("%s = %8d\n\n", label("Total").c_str(), counts[0]);
  text += Format("%s = %8d\n", label("Triangles").c_str(), counts[1]);
  text += Format("%s = %8d\n", label("Strip").c_str(), counts[2]);
  text += Format("    %s = %8d\n", label("MaxStrip").c_str(), counts[3]);
  text += Format("    %s = %7.2f\n", label("AverageStrip").c_str(), static_cast<double>(averages[0]));
  text += Format("%s = %8d\n", label("Fan").c_str(), counts[4]);
  text += Format("    %s = %8d\n", label("MaxFan").c_str(), counts[5]);
  text += Format("    %s = %7.2f\n", label("AverageFan").c_str(), static_cast<double>(averages[1]));

  box->DisplayBlocked(text, title);
  box->RequestDelayedDestruction();

  delete render;
  // The bag only borrowed the scene or the selected representations, so they are taken out before
  // it is destroyed.
  bag->Empty();
  bag->Destroy();
  RequestDelayedDestruction();
}

VUNCmdTrianglesCount::~VUNCmdTrianglesCount() = default;

int VUNCmdTrianglesCount::Activate(VUNCommand*, VUNNotification*) {
  return 0;
}

int VUNCmdTrianglesCount::Cancel(VUNCommand*, VUNNotification*) {
  RequestDelayedDestruction();
  return 0;
}
