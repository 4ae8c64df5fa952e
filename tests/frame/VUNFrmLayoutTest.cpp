// Layout and windows: the window list in order with its null entries, the current window,
// window backgrounds, and windows owning their viewers.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "VUN2DViewer.h"
#include "VUN3DViewer.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"

namespace {

// Init puts the walk back at the start, so the next element is the first viewer alive, or null
// when there is none. Without it the answer would depend on where an earlier walk had stopped.
bool ClassListIsEmpty() {
  VUNViewer::InitViewerClassList();
  return VUNViewer::GetNextClassElement() == nullptr;
}

TEST(FrmLayoutTest, ListsWindowsInOrderWithNullEntriesInPlace) {
  VUNFrmLayout layout;
  // A null window is kept as an entry of its own, which is why the list below has three entries
  // and not two.
  VUNFrmWindow* first = layout.AddWindow(nullptr);
  VUNFrmWindow* second = layout.AddWindow(std::make_unique<VUNFrmWindow>(new VUN3DViewer));
  VUNFrmWindow* third = layout.AddWindow(std::make_unique<VUNFrmWindow>(new VUN2DViewer));
  EXPECT_EQ(first, nullptr);

  VUNListPtrVUNFrmWindow list = layout.GetWindowList(0, 0);
  ASSERT_EQ(list.Size(), 3);
  // The list is indexed from 1, so its three entries are 1 to 3 and the null one is the first.
  EXPECT_EQ(list[1], nullptr);
  EXPECT_EQ(list[2], second);
  EXPECT_EQ(list[3], third);

  // What a caller that skips null entries sees.
  std::vector<VUNFrmWindow*> walked;
  for (VUNFrmWindow* window : list)
    if (window) walked.push_back(window);
  EXPECT_EQ(walked, (std::vector<VUNFrmWindow*>{second, third}));
}

TEST(FrmLayoutTest, FirstRealWindowBecomesCurrentUntilAnotherIsChosen) {
  VUNFrmLayout layout;
  EXPECT_EQ(layout.GetCurrentWindow(), nullptr);
  // The null entry takes a place in the list but does not become current; the first real window
  // does, and adding the second leaves that choice alone.
  layout.AddWindow(nullptr);
  VUNFrmWindow* first = layout.AddWindow(std::make_unique<VUNFrmWindow>(new VUN3DViewer));
  VUNFrmWindow* second = layout.AddWindow(std::make_unique<VUNFrmWindow>(new VUN2DViewer));
  EXPECT_EQ(layout.GetCurrentWindow(), first);
  layout.SetCurrentWindow(second);
  EXPECT_EQ(layout.GetCurrentWindow(), second);
}

TEST(FrmLayoutTest, CurrentLayoutIsNullUntilOneIsMadeCurrent) {
  // The current layout is static and so shared by all tests in the program; this test needs it to
  // start as null.
  ASSERT_EQ(VUNFrmLayout::GetCurrentLayout(), nullptr);
  VUNFrmLayout layout;
  EXPECT_EQ(VUNFrmLayout::SetCurrentLayout(&layout), nullptr);
  EXPECT_EQ(VUNFrmLayout::GetCurrentLayout(), &layout);
  // Each call returns the layout that was current before it. Setting null here also keeps the
  // static pointer from outliving the local layout.
  EXPECT_EQ(VUNFrmLayout::SetCurrentLayout(nullptr), &layout);
}

TEST(FrmWindowTest, KeepsItsBackgroundAndReleasesItsViewer) {
  VUNRef<VUN3DViewer> viewer = VUNRef<VUN3DViewer>::Adopt(new VUN3DViewer);
  {
    VUNFrmWindow window(viewer.get());
    // The count goes from 1 to 2, one reference for the window and one for the local holder.
    // Without this line both would release the same single reference.
    viewer->AddRef();  // the window took over the reference made with new
    EXPECT_EQ(window.GetViewer(), viewer.get());
    window.SetBackgroundColor(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(window.GetBackgroundColor(), (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(viewer->RefCount(), 2u);
  }
  EXPECT_EQ(viewer->RefCount(), 1u);
}

TEST(FrmWindowTest, DestroyingTheLayoutDestroysItsViewers) {
  {
    VUNFrmLayout layout;
    layout.AddWindow(std::make_unique<VUNFrmWindow>(new VUN3DViewer));
    layout.AddWindow(std::make_unique<VUNFrmWindow>(new VUN2DViewer));
    // Proves that the viewers were listed while the layout lived, so the empty list after the
    // block shows their destruction.
    ASSERT_FALSE(ClassListIsEmpty());
  }
  EXPECT_TRUE(ClassListIsEmpty());
}

}  // namespace
