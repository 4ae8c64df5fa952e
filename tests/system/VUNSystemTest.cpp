// System library: results, lists and the environment guard.
#include <gtest/gtest.h>

#include "VUNEnv.h"
#include "VUNList.h"
#include "VUNTypes.h"

TEST(ResultTest, FailureCodesAreNegative) {
  EXPECT_EQ(S_OK, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(E_FAIL), 0x80004005u);
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_TRUE(FAILED(E_ACCESSDENIED));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

TEST(ListTest, PositionsAreOneBasedAndKeepDuplicates) {
  VUNListValVUNUnicodeString names;
  names.Append("HaloMode");
  names.Append("HaloMode");
  names.Append("Gravity");
  ASSERT_EQ(names.Size(), 3);
  EXPECT_EQ(names[1], "HaloMode");
  EXPECT_EQ(names[3], "Gravity");
  EXPECT_EQ(names.Locate("Gravity"), 3);
  EXPECT_EQ(names.Locate("gravity"), 0);
  names.RemoveAll();
  EXPECT_EQ(names.Size(), 0);
}

TEST(EnvTest, GuardSetsAndRestores) {
  ::unsetenv("VUN_TEST_VARIABLE");
  {
    VUNScopedEnv set("VUN_TEST_VARIABLE", "1");
    ASSERT_NE(VUNGetEnv("VUN_TEST_VARIABLE"), nullptr);
    EXPECT_STREQ(VUNGetEnv("VUN_TEST_VARIABLE"), "1");
    {
      VUNScopedEnv unset("VUN_TEST_VARIABLE", std::nullopt);
      EXPECT_EQ(VUNGetEnv("VUN_TEST_VARIABLE"), nullptr);
    }
    EXPECT_STREQ(VUNGetEnv("VUN_TEST_VARIABLE"), "1");
  }
  EXPECT_EQ(VUNGetEnv("VUN_TEST_VARIABLE"), nullptr);
  EXPECT_EQ(VUNGetEnv(nullptr), nullptr);
}
