// Checks that one automation call was reported to both call hooks: the journal's first
// record is the before hook and its last the after hook, with the binding, the method number
// and (after) the result. A save may report calls of its own in between.
#pragma once

#include <gtest/gtest.h>

#include "VUNCallHooks.h"

inline void VUNExpectReportedToBothHooks(const VUNBaseUnknown* binding, int method, HRESULT result) {
  const auto& records = VUNCallJournal::Records();
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records.front().binding, binding);
  EXPECT_EQ(records.front().method, method);
  EXPECT_FALSE(records.front().after);
  EXPECT_EQ(records.back().binding, binding);
  EXPECT_EQ(records.back().method, method);
  EXPECT_TRUE(records.back().after);
  EXPECT_EQ(records.back().result, result);
}
