// The names suggested for a misspelt one.
#include <gtest/gtest.h>

#include "VUNNearestNames.h"

namespace {
// StaticLOD and StaticLODs differ by one letter, so one misspelling can be near both. A name added
// here may join the expected lists below.
const std::vector<std::string> kNames = {"StaticLOD",   "DynamicLOD", "StaticQuality", "Transparency",
                                         "Performance", "Navigation", "StaticLODs"};

struct NearCase {
  const char* given;
  // Compared as a whole vector, so order and count matter; empty means no suggestion.
  std::vector<std::string> expected;
};

class NearestNamesTest : public testing::TestWithParam<NearCase> {};

TEST_P(NearestNamesTest, SuggestsTheNearestNamesFirst) {
  EXPECT_EQ(VUNNearestNames(GetParam().given, kNames), GetParam().expected);
}

// Cases are named by position, Case0 onwards, so one inserted in the middle renames those after
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestNamesTest,
    testing::Values(NearCase{"staticlod", {"StaticLOD", "StaticLODs"}},  // case first, then one more letter
                    NearCase{"StaticLDO", {"StaticLOD", "StaticLODs"}},  // two letters swapped
                    NearCase{"performance", {"Performance"}},            // a tab title in lower case
                    NearCase{"Transparncy", {"Transparency"}},           // a letter left out
                    NearCase{"StaticLOD", {"StaticLODs"}},               // the name itself is not suggested
                    NearCase{"Foo", {}},                                 // nothing near
                    NearCase{"", {}}, NearCase{"Lighting", {}}),
    [](const testing::TestParamInfo<NearCase>& info) { return "Case" + std::to_string(info.index); });

// Runs as plain NearestNamesTest; the parameterised cases run under Cases/NearestNamesTest, so the
// shared name does not clash.
TEST(NearestNamesTest, KeepsAtMostTheNumberAskedFor) {
  const std::vector<std::string> names = {"Ab1", "Ab2", "Ab3", "Ab4"};
  // All four names are one letter from "Ab"; the tie keeps the order of the list.
  EXPECT_EQ(VUNNearestNames("Ab", names, 2), (std::vector<std::string>{"Ab1", "Ab2"}));
  // With no number given, three of the four come back.
  EXPECT_EQ(VUNNearestNames("Ab", names).size(), 3u);
}

TEST(NearestNamesTest, DidYouMeanJoinsTheNamesInWords) {
  EXPECT_EQ(VUNDidYouMean("staticlod", kNames), " (did you mean StaticLOD or StaticLODs?)");
  EXPECT_EQ(VUNDidYouMean("Ab", {"Ab1", "Ab2", "Ab3"}), " (did you mean Ab1, Ab2 or Ab3?)");
  EXPECT_EQ(VUNDidYouMean("Transparncy", kNames), " (did you mean Transparency?)");
  // No near name gives an empty text, without the leading space or brackets.
  EXPECT_EQ(VUNDidYouMean("Foo", kNames), "");
}
}  // namespace
