/*
 * Checks that a path keeps its objects in root-to-leaf order, holds a reference to each while it
 * lives, and answers null for what it does not have.
 */
#include <gtest/gtest.h>

#include "VUNPathElement.h"
#include "VUNRef.h"

namespace {

class Counted : public VUNBaseUnknown {};

TEST(VUNPathElementTest, HoldsItsObjectsRootToLeafAndReleasesThem) {
  auto* root = new Counted;
  auto* leaf = new Counted;
  {
    // The null entry is dropped, so the size is 2 and leaf moves to index 1.
    auto path = VUNRef<VUNPathElement>::Adopt(new VUNPathElement({root, nullptr, leaf}));
    ASSERT_EQ(path->GetSize(), 2);
    EXPECT_EQ((*path.get())[0], root);
    EXPECT_EQ((*path.get())[1], leaf);
    EXPECT_EQ((*path.get())[2], nullptr);
    EXPECT_EQ((*path.get())[-1], nullptr);
    EXPECT_EQ(path->GetLeaf(), leaf);
    // One reference is the test's own and one the path's.
    EXPECT_EQ(leaf->RefCount(), 2u);
    EXPECT_TRUE(path->GetMetaObject()->IsAKindOf(VUNPathElement::ClassName()));
  }
  EXPECT_EQ(root->RefCount(), 1u);
  EXPECT_EQ(leaf->RefCount(), 1u);
  root->Release();
  leaf->Release();
}

TEST(VUNPathElementTest, AnEmptyPathHasNoLeaf) {
  VUNPathElement path;
  EXPECT_EQ(path.GetSize(), 0);
  EXPECT_EQ(path.GetLeaf(), nullptr);
}

}  // namespace
