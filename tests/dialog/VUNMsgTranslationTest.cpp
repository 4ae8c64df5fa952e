// The catalogues shipped in resources/msg: every catalogue has a French translation with a
// text for each of its keys, the same placeholders and numbers, and no key the English one has
// not; every line of every file reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VUNMsgCatalog.h"

namespace {
namespace fs = std::filesystem;

const fs::path kFolder = fs::path(VUN_SOURCE_DIR) / "resources" / "msg";
const char* const kLanguages[] = {"fr"};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The English catalogues, whatever their number: a catalogue added later is checked too.
std::vector<std::string> Catalogues() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(kFolder))
    if (e.is_regular_file() && e.path().extension() == ".msg") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The placeholders of a text, sorted: /p1 parameters, printf conversions, {name} fields.
std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex pattern(
      R"(/p[0-9]+|%%|%[-+ #0]*[0-9*]*(\.[0-9*]+)?[hlLqjzt]*[diouxXeEfFgGaAcspn]|\{[A-Za-z0-9_]*\})");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  std::sort(found.begin(), found.end());
  return found;
}

// The numbers of a text, sorted.
std::vector<std::string> Numbers(const std::string& text) {
  static const std::regex pattern(R"([0-9]+(\.[0-9]+)?)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  std::sort(found.begin(), found.end());
  return found;
}

VUNMsgTable Read(const fs::path& path, int& skipped) {
  VUNMsgTable table;
  skipped = VUNMsgCatalog::Parse(Slurp(path), table);
  return table;
}

class MsgTranslationTest : public ::testing::TestWithParam<std::string> {};

TEST(MsgTranslationFolderTest, TheFolderHoldsTheCataloguesOfEveryTab) {
  const std::vector<std::string> names = Catalogues();
  EXPECT_GE(names.size(), 50u);
  for (const char* name : {"VUNOptionsDialog", "VUNPerfoToolsEditor", "VUNVRSettingsDialog", "VUNDlgLock"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  // A translation of no English catalogue would never be read.
  for (const char* language : kLanguages)
    for (const fs::directory_entry& e : fs::directory_iterator(kFolder / language))
      EXPECT_TRUE(fs::is_regular_file(kFolder / e.path().filename()))
          << language << "/" << e.path().filename().string() << " translates no catalogue";
}

TEST_P(MsgTranslationTest, EveryKeyHasATranslationWithTheSamePlaceholders) {
  int skipped = 0;
  const VUNMsgTable english = Read(kFolder / (GetParam() + ".msg"), skipped);
  EXPECT_EQ(skipped, 0) << "malformed lines in " << GetParam();
  EXPECT_FALSE(english.empty());
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const fs::path path = kFolder / language / (GetParam() + ".msg");
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    const VUNMsgTable translated = Read(path, skipped);
    EXPECT_EQ(skipped, 0) << "malformed lines in " << path;
    for (const auto& [key, text] : english) {
      const auto it = translated.find(key);
      if (it == translated.end()) {
        ADD_FAILURE() << key << " has no text in " << path;
        continue;
      }
      EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << key << ": \"" << it->second << "\"";
      EXPECT_EQ(it->second.empty(), text.empty()) << key;
      // Every number of the English text, written the same way, and no decimal comma; a name
      // may bring its own ("Souris 3D").
      const std::vector<std::string> numbers = Numbers(it->second), english = Numbers(text);
      EXPECT_TRUE(std::includes(numbers.begin(), numbers.end(), english.begin(), english.end()))
          << key << ": \"" << it->second << "\"";
      static const std::regex decimalComma("[0-9],[0-9]");
      EXPECT_EQ(std::regex_search(it->second, decimalComma), std::regex_search(text, decimalComma)) << key;
    }
    for (const auto& [key, text] : translated)
      EXPECT_TRUE(english.count(key)) << key << " of " << path << " is no key of the English catalogue";
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, MsgTranslationTest, ::testing::ValuesIn(Catalogues()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(MsgPlaceholdersTest, EachKindOfPlaceholderIsFound) {
  EXPECT_EQ(Placeholders("/p2 of /p1, %d%% at %5.2f {name} %s"),
            (std::vector<std::string>{"%%", "%5.2f", "%d", "%s", "/p1", "/p2", "{name}"}));
  EXPECT_TRUE(Placeholders("no parameter: 50%, /path").empty());
}

}  // namespace
