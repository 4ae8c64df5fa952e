// Text settings of open repositories: one text or several, written as TOML strings (escaped
// as TOML needs) and read back byte for byte; a file's value that cannot be a text setting is
// reported and ignored like any other.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VUNSettingRepository.h"
#include "VUNTestStore.h"

namespace {
// Works on one repository, "VRCommands", through the store and directly through its file. The
// tests call Open() anew for each access, so no repository pointer is carried across a Reopen().
class SettingTextTest : public ::testing::Test {
 protected:
  VUNSettingRepository* Open() { return store_.Repository("VRCommands"); }  // an open repository
  std::string File() const {
    std::ifstream in(store_.userDir / "VRCommands.toml");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the test goes on.
  void WriteFile(const std::string& text) { std::ofstream(store_.userDir / "VRCommands.toml") << text; }
  VUNTestStore store_;
};

struct TextCase {
  const char* name;
  std::vector<std::string> texts;
  const char* line;  // as the file holds it
};

const TextCase kCases[] = {
    {"Plain", {"/home/me/cave.xml"}, "Path = \"/home/me/cave.xml\""},
    {"Empty", {""}, "Path = \"\""},
    {"QuotesAndBackslashes", {"C:\\vr\\\"x\".xml"}, "Path = \"C:\\\\vr\\\\\\\"x\\\".xml\""},
    {"AnEscapedQuoteBeforeAHash", {"/vr/a\"#b.xml"}, "Path = \"/vr/a\\\"#b.xml\""},
    {"ControlCharacters", {"a\tb\nc\x7f"}, "Path = \"a\\u0009b\\u000Ac\\u007F\""},
    {"Unicode", {"Ä/ß/日本.xml"}, "Path = \"Ä/ß/日本.xml\""},
    {"Several", {"a.xml", "", "b.xml"}, "Path = [\"a.xml\", \"\", \"b.xml\"]"},
};

class SettingTextCaseTest : public SettingTextTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SettingTextCaseTest, SavedAsATomlStringAndReadBackInANewSession) {
  ASSERT_EQ(Open()->WriteTexts("Path", GetParam().texts), S_OK);
  ASSERT_EQ(Open()->SaveRepository(), S_OK);
  // The added newline ties the match to the end of the line, so a value followed by anything else
  // does not pass.
  EXPECT_NE(File().find(std::string(GetParam().line) + "\n"), std::string::npos) << File();
  // A new session has to get the texts from the file, which checks the escaping in both
  // directions.
  store_.Reopen();
  std::vector<std::string> read;
  ASSERT_EQ(Open()->ReadTexts("Path", read), S_OK);
  EXPECT_EQ(read, GetParam().texts);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(store_.reports.empty()) << store_.reports.front();
}

INSTANTIATE_TEST_SUITE_P(Texts, SettingTextCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingTextTest, WritesThatCannotBeTextsAreRefusedAndTheTextKept) {
  ASSERT_EQ(Open()->WriteTexts("Path", {"a.xml"}), S_OK);
  // The explicit length keeps the zero byte and the "b"; built from the literal alone, the string
  // would end after "a".
  EXPECT_EQ(Open()->WriteTexts("Path", {std::string("a\0b", 3)}), E_INVALIDARG);
  EXPECT_EQ(Open()->WriteTexts("Path", {"\xC3"}), E_INVALIDARG);  // a cut UTF-8 sequence
  // A text of exactly the maximum size is already refused, so the longest one that fits is shorter
  // than the constant.
  EXPECT_EQ(Open()->WriteTexts("Path", {std::string(VUNSettingTextMaxBytes, 'x')}), E_INVALIDARG);
  EXPECT_EQ(Open()->WriteTexts("Path", {}), E_INVALIDARG);
  const int number = 3;
  // This write makes Count a number setting; the text write and the text read after it must both
  // fail on that type.
  ASSERT_EQ(Open()->WriteSetting("Count", &number, 1), S_OK);
  EXPECT_EQ(Open()->WriteTexts("Count", {"x"}), E_INVALIDARG);  // a number setting stays one
  std::vector<std::string> read;
  EXPECT_EQ(Open()->ReadTexts("Count", read), E_INVALIDARG);
  // Read after all the refused writes, so a single check shows that none of them changed the
  // stored text.
  ASSERT_EQ(Open()->ReadTexts("Path", read), S_OK);
  EXPECT_EQ(read, (std::vector<std::string>{"a.xml"}));
  EXPECT_EQ(Open()->ReadTexts("Missing", read), E_INVALIDARG);
}

// A list of texts is bounded text by text (VUNSettingTextMaxBytes with its end) and all
// together (VUNSettingTextsMaxBytes), not as one text: many long paths are kept, in a write
// and through a file.
TEST_F(SettingTextTest, AListOfTextsIsBoundedTextByTextAndAllTogether) {
  const std::vector<std::string> many(200, std::string(106, 'm'));
  const std::vector<std::string> longest(3, std::string(VUNSettingTextMaxBytes - 1, 'l'));
  for (const auto* texts : {&many, &longest}) {
    ASSERT_EQ(Open()->WriteTexts("Paths", *texts), S_OK);
    ASSERT_EQ(Open()->SaveRepository(), S_OK);
    store_.Reopen();
    std::vector<std::string> read;
    ASSERT_EQ(Open()->ReadTexts("Paths", read), S_OK);
    EXPECT_EQ(read, *texts);
    EXPECT_TRUE(store_.reports.empty()) << store_.reports.front();
  }
  // All together, with their ends: at most VUNSettingTextsMaxBytes.
  const std::size_t each = VUNSettingTextsMaxBytes / 4 - 1;
  EXPECT_EQ(Open()->WriteTexts("Paths", std::vector<std::string>(4, std::string(each, 'f'))), S_OK);
  EXPECT_EQ(Open()->WriteTexts("Paths", std::vector<std::string>(4, std::string(each + 1, 'f'))),
            E_INVALIDARG);
  // A file's text beyond the bound of one text is reported and ignored.
  store_.Reopen();
  WriteFile("Big = [\"a\", \"" + std::string(VUNSettingTextMaxBytes, 'b') + "\"]\n");
  store_.Reopen();
  std::vector<std::string> read;
  EXPECT_EQ(Open()->ReadTexts("Big", read), E_INVALIDARG);
  ASSERT_EQ(store_.reports.size(), 1u);
  EXPECT_NE(store_.reports[0].find("a text longer than 16383 bytes"), std::string::npos) << store_.reports[0];
}

TEST_F(SettingTextTest, FileValuesThatCannotBeTextSettingsAreReportedAndIgnored) {
  WriteFile(
      "Good = \"a.xml\"\n"
      "Mixed = [\"a\", 1]\n"
      "Nul = \"a\\u0000b\"\n"
      "NumbersThenText = [1, \"a\"]\n"
      "Also = ['literal.xml', \"\"\"multi\"\"\"]\n");
  std::vector<std::string> read;
  ASSERT_EQ(Open()->ReadTexts("Good", read), S_OK);
  EXPECT_EQ(read, (std::vector<std::string>{"a.xml"}));
  // Literal and multi-line strings are accepted too and come back without their quotes.
  ASSERT_EQ(Open()->ReadTexts("Also", read), S_OK);
  EXPECT_EQ(read, (std::vector<std::string>{"literal.xml", "multi"}));
  for (const char* bad : {"Mixed", "Nul", "NumbersThenText"})
    EXPECT_EQ(Open()->ReadTexts(bad, read), E_INVALIDARG);
  ASSERT_EQ(store_.reports.size(), 3u);
  EXPECT_NE(store_.reports[0].find("line 2"), std::string::npos) << store_.reports[0];
  EXPECT_NE(store_.reports[1].find("U+0000"), std::string::npos) << store_.reports[1];
}
}  // namespace
