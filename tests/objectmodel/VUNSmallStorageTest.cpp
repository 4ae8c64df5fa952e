// The small containers and the block pool under the widget and component bookkeeping: order
// and contents across the move from in-place storage to the heap and back, and block reuse.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "VUNInlineVector.h"
#include "VUNSmallBlockPool.h"

namespace {

using Small = VUNInlineVector<int, 2, 4>;

std::vector<int> Contents(const Small& v) {
  return {v.begin(), v.end()};
}

TEST(InlineVectorTest, KeepsOrderAcrossTheMoveToTheHeapAndBack) {
  Small v;
  EXPECT_TRUE(v.empty());
  for (int i = 1; i <= 6; ++i) {
    v.push_back(i);
    EXPECT_EQ(v.size(), static_cast<std::size_t>(i));
    EXPECT_EQ(v.back(), i);
  }
  EXPECT_EQ(Contents(v), (std::vector<int>{1, 2, 3, 4, 5, 6}));

  EXPECT_EQ(v.erase(3), 1u);
  EXPECT_EQ(v.erase(9), 0u);
  v.pop_back();
  EXPECT_EQ(Contents(v), (std::vector<int>{1, 2, 4, 5}));
  for (int i : {1, 2, 4}) v.erase(i);
  EXPECT_EQ(Contents(v), (std::vector<int>{5}));
  v.pop_back();
  EXPECT_TRUE(v.empty());

  // Emptied and filled again.
  v.push_back(7);
  v.push_back(7);
  EXPECT_EQ(v.erase(7), 2u);
  EXPECT_TRUE(v.empty());

  const int source[] = {3, 1, 4, 1, 5};
  v.assign(source, source + 5);
  EXPECT_EQ(Contents(v), (std::vector<int>{3, 1, 4, 1, 5}));
  EXPECT_EQ(v[2], 4);
  v.clear();
  EXPECT_TRUE(v.empty());
  v.assign(source, source + 1);
  EXPECT_EQ(Contents(v), (std::vector<int>{3}));
}

TEST(SmallBlockPoolTest, AFreedBlockServesTheNextRequestOfItsSize) {
  const std::size_t sizes[] = {1, 24, 100, 384, 385, 5000};
  for (std::size_t size : sizes) {
    SCOPED_TRACE(size);
    void* first = VUNSmallBlockPool::Allocate(size);
    ASSERT_NE(first, nullptr);
    std::memset(first, 0xAB, size);
    VUNSmallBlockPool::Free(first, size);
    void* second = VUNSmallBlockPool::Allocate(size);
    ASSERT_NE(second, nullptr);
    std::memset(second, 0xCD, size);
#if !defined(__SANITIZE_ADDRESS__)
    if (size <= 384) {
      EXPECT_EQ(second, first);  // recycled, not taken from the heap again
    }
#endif
    VUNSmallBlockPool::Free(second, size);
  }
  VUNSmallBlockPool::Free(nullptr, 8);
}

}  // namespace
