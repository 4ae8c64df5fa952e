// System library: results, lists, the environment guard and the number of processors.
#include <gtest/gtest.h>

#include "VUNEnv.h"
#include "VUNList.h"
#include "VUNThreads.h"
#include "VUNTypes.h"

TEST(ResultTest, FailureCodesAreNegative) {
  EXPECT_EQ(S_OK, 0);
  // The cast compares bit patterns: the high bit of 0x80004005 is set, so the code is negative as
  // a signed result, and that sign is what FAILED looks at.
  EXPECT_EQ(static_cast<std::uint32_t>(E_FAIL), 0x80004005u);
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_TRUE(FAILED(E_ACCESSDENIED));
  // S_FALSE is 1, not S_OK, yet still a success, so comparing a result with S_OK is stricter than
  // SUCCEEDED.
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
  // Zero can mean "not found" because positions start at 1. The search is case-sensitive.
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
      // An empty optional removes the variable. Leaving this block must bring back the outer
      // guard's "1", not the state before both guards.
      VUNScopedEnv unset("VUN_TEST_VARIABLE", std::nullopt);
      EXPECT_EQ(VUNGetEnv("VUN_TEST_VARIABLE"), nullptr);
    }
    EXPECT_STREQ(VUNGetEnv("VUN_TEST_VARIABLE"), "1");
  }
  EXPECT_EQ(VUNGetEnv("VUN_TEST_VARIABLE"), nullptr);
  EXPECT_EQ(VUNGetEnv(nullptr), nullptr);
}

TEST(ThreadsTest, TheProcessorCountComesFromItsVariableWhenItIsACount) {
  int machine = 0;
  {
    VUNScopedEnv unset("VUNProcessorsNumber", std::nullopt);
    // Measured with the variable removed, so that this is the fallback the rejected values are
    // compared with.
    machine = VUNThreads::GetProcessorsNumber();
  }
  EXPECT_GE(machine, 1);
  struct Row {
    const char* value;
    int expected;  // 0: the machine's
  };
  // Accepted are whole numbers from 1 to 4096, with nothing before or after the digits: "4096"
  // counts, while "4097", "2x" and " 2" fall back to the machine's number.
  const Row rows[] = {{"1", 1}, {"2", 2},  {"4096", 4096}, {"0", 0},   {"-3", 0},         {"4097", 0},
                      {"", 0},  {"2x", 0}, {" 2", 0},      {"abc", 0}, {"99999999999", 0}};
  for (const Row& row : rows) {
    VUNScopedEnv env("VUNProcessorsNumber", row.value);
    EXPECT_EQ(VUNThreads::GetProcessorsNumber(), row.expected ? row.expected : machine) << row.value;
  }
}
