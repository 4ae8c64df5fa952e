// Message catalogues: file format, fallbacks, parameters, and the texts widgets show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "VUNDialogTestSupport.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNEnv.h"
#include "VUNMsg.h"
#include "VUNMsgCatalog.h"

namespace {

using vuntest::CatalogueFolder;

// Parse returns the number of malformed lines: Unterminated, NoEquals, Junk, BadEscape, the line
// without a key and Unquoted make 6. The comment behind the byte order mark is not among them, so
// the mark is skipped before the first line is read. An unknown escape drops its whole line, while
// a missing semicolon or a carriage return at the end does no harm.
TEST(MsgCatalogParseTest, MalformedLinesAreSkippedOthersKept) {
  const std::string content =
      "\xEF\xBB\xBF// Catalogue of a test\n"
      "Plain = \"Yes\";\n"
      "  Spaced   =   \"Spaces around\"  ;  \n"
      "NoSemicolon = \"kept\"\n"
      "Trailing = \"t\"; // a note\n"
      "Escapes = \"a\\\"b\\\\c\\nd\";\n"
      "Dotted.Title = \"D\";\r\n"
      "Unterminated = \"oops;\n"
      "NoEquals \"x\";\n"
      "Junk = \"x\" junk;\n"
      "BadEscape = \"\\q\";\n"
      "= \"no key\";\n"
      "Unquoted = text;\n"
      "Utf8 = \"Caf\xC3\xA9\";\n";
  VUNMsgTable table;
  EXPECT_EQ(VUNMsgCatalog::Parse(content, table), 6);
  const VUNMsgTable expected{{"Plain", "Yes"},       {"Spaced", "Spaces around"}, {"NoSemicolon", "kept"},
                             {"Trailing", "t"},      {"Escapes", "a\"b\\c\nd"},   {"Dotted.Title", "D"},
                             {"Utf8", "Caf\xC3\xA9"}};
  EXPECT_EQ(table, expected);
}

class MsgCatalogTest : public ::testing::Test {
 protected:
  CatalogueFolder folder;
};

TEST_F(MsgCatalogTest, MissingCatalogueOrKeyFallsBack) {
  folder.Write("VUNMiscellaneousFrame", "Warning = \"Restart /p1 to see /p2 (/p3)\";\n");
  VUNMsgCatalog missing;
  EXPECT_EQ(missing.LoadMsgCatalog("NoSuchCatalogue"), 0);
  EXPECT_EQ(missing.GetCatalogMsg("Warning"), "Warning");

  VUNMsgCatalog catalogue;
  ASSERT_NE(catalogue.LoadMsgCatalog("VUNMiscellaneousFrame"), 0);
  EXPECT_EQ(catalogue.GetCatalogMsg("Nope"), "Nope");

  // The numbers in a text count from 1: /p1 takes parameters[0] and /p2 takes parameters[1]. As
  // there is no third parameter, /p3 stays in the text as written.
  const VUNUnicodeString parameters[] = {"the application", "curves"};
  // A null default and an empty one differ: for the missing key "Nope", null gives the key itself
  // and "" gives an empty text. Parameters are put into a default text as well.
  const struct {
    const char* catalogue;
    const char* key;
    const char* defaultText;
    const char* expected;
  } cases[] = {
      {"VUNMiscellaneousFrame", "Warning", nullptr, "Restart the application to see curves (/p3)"},
      {"VUNMiscellaneousFrame", "Nope", "Default /p1", "Default the application"},
      {"VUNMiscellaneousFrame", "Nope", nullptr, "Nope"},
      {"VUNMiscellaneousFrame", "Nope", "", ""},
      {"Missing", "Warning", nullptr, "Warning"},
      {"../etc/passwd", "root", nullptr, "root"},  // names are file names only
      {"", "Warning", nullptr, "Warning"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VUNMsg::BuildMessage(c.catalogue, c.key, parameters, 2, c.defaultText), c.expected)
        << c.catalogue << " " << c.key;
  EXPECT_EQ(VUNMsgCatalog::BuildMessage("VUNMiscellaneousFrame", "Nope", nullptr, 0, VUNUnicodeString("d")),
            "d");
}

TEST_F(MsgCatalogTest, OversizedFileIsRefused) {
  // The file is 11 bytes over the limit. Its first line is valid and the rest is blanks, so the
  // size alone can cause the refusal.
  folder.Write("Big", "Key = \"x\";\n" + std::string(VUNMsgCatalog::kMaxFileSize, ' '));
  VUNMsgCatalog catalogue;
  EXPECT_EQ(catalogue.LoadMsgCatalog("Big"), 0);
}

TEST(MsgCatalogFolderTest, EnvironmentFoldersServeWhenNoneIsSet) {
  CatalogueFolder first, second;
  second.Write("Only", "Key = \"second\";\n");
  // Each CatalogueFolder made itself the resource folder, and a folder set this way would hide the
  // environment. The empty name clears it, and the value returned is put back at the end so that
  // the guards unwind as they were built.
  const std::string set = VUNMsgCatalog::SetResourceFolder("");
  {
    // The folders are separated by a colon and tried in order: the first has no "Only" catalogue,
    // so the text comes from the second.
    VUNScopedEnv env("VUNResourcePath", first.path().string() + ":" + second.path().string());
    VUNMsgCatalog::ClearCache();
    EXPECT_EQ(VUNMsgCatalog::GetResourceFolders().size(), 2u);
    EXPECT_EQ(VUNMsg::BuildMessage("Only", "Key"), "second");
  }
  VUNMsgCatalog::SetResourceFolder(set);
}

// Both folders hold the same catalogue and key, so a text cached under the catalogue's name alone
// would show up as the wrong answer. Going back to the first folder checks this in the other
// direction.
TEST(MsgCatalogFolderTest, AChangedEnvironmentFolderServesTheNextLookup) {
  CatalogueFolder first, second;
  first.Write("Both", "Key = \"first\";\n");
  second.Write("Both", "Key = \"second\";\n");
  const std::string set = VUNMsgCatalog::SetResourceFolder("");
  {
    VUNScopedEnv env("VUNResourcePath", first.path().string());
    EXPECT_EQ(VUNMsg::BuildMessage("Both", "Key"), "first");
    ::setenv("VUNResourcePath", second.path().string().c_str(), 1);  // no cache cleared
    EXPECT_EQ(VUNMsg::BuildMessage("Both", "Key"), "second");
    ::setenv("VUNResourcePath", first.path().string().c_str(), 1);
    EXPECT_EQ(VUNMsg::BuildMessage("Both", "Key"), "first");
  }
  VUNMsgCatalog::SetResourceFolder(set);
}

// A setting frame of the module's kind: its own catalogue at level 0, its base's deeper.
class TestSettingFrame : public VUNDlgFrame {
 public:
  using VUNDlgFrame::VUNDlgFrame;
  // Each class answers for level 0 and passes deeper levels to its base, less one. Level 1 here is
  // therefore level 0 of VUNDlgFrame.
  const char* GetResourceFilename(int level) const override {
    return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : "TestSettingFrame";
  }
};

TEST_F(MsgCatalogTest, WidgetTextsComeFromTheOwnersCatalogues) {
  folder.Write(
      "TestSettingFrame",
      "HaloFrame.Title = \"Halo\";\nHalo.Title = \"Show halo\";\nHalo.ShortHelp = \"Draws a halo\";\n");
  folder.Write("VUNDlgFrame", "Base.Title = \"From the base class\";\nHalo.LongHelp = \"Long\";\n");
  folder.Write("PageFrame", "Page.Title = \"Page\";\n");
  TestSettingFrame frame(nullptr, "PerfoHalo", 0xC0001);
  // The empty title leaves the text to the catalogues, which are those of the setting frame above
  // the box.
  auto* box = new VUNDlgToolsOptionsFrame(&frame, "HaloFrame", "", 1);
  auto* halo = new VUNDlgCheckButton(box->GetOptionsFrame(), "Halo");
  auto* base = new VUNDlgCheckButton(box->GetOptionsFrame(), "Base");
  auto* bare = new VUNDlgCheckButton(box->GetOptionsFrame(), "Bare");
  EXPECT_EQ(box->GetDisplayedTitle(), "Halo");
  EXPECT_EQ(halo->GetDisplayedTitle(), "Show halo");  // above the plain inner frame
  EXPECT_EQ(halo->GetDisplayedShortHelp(), "Draws a halo");
  EXPECT_EQ(halo->GetDisplayedLongHelp(), "Long");
  EXPECT_EQ(base->GetDisplayedTitle(), "From the base class");  // level 1
  EXPECT_EQ(bare->GetDisplayedTitle(), "Bare");
  // Without an entry, a title falls back to the widget's key but a help text to nothing.
  EXPECT_EQ(bare->GetDisplayedShortHelp(), "");
  bare->SetTitle("Set by code");
  EXPECT_EQ(bare->GetDisplayedTitle(), "Set by code");
  VUNDlgToolsOptionsFrame titled(nullptr, "HaloFrame", "Given title", 1);
  EXPECT_EQ(titled.GetDisplayedTitle(), "Given title");
}

// Both frames share a class and thus a catalogue, and both boxes have the same key, so only the
// parent's key can tell them apart. "First.Box.Title" exists and wins for the first.
// "Second.Box.Title" does not, so the second gets the plain "Box.Title".
TEST_F(MsgCatalogTest, AKeyQualifiedByTheParentsKeyComesFirst) {
  folder.Write("TestSettingFrame", "Box.Title = \"Any\";\nFirst.Box.Title = \"The first one\";\n");
  TestSettingFrame first(nullptr, "First", 0xC0001);
  TestSettingFrame second(nullptr, "Second", 0xC0001);
  auto* one = new VUNDlgToolsOptionsFrame(&first, "Box", "", 1);
  auto* two = new VUNDlgToolsOptionsFrame(&second, "Box", "", 1);
  EXPECT_EQ(one->GetDisplayedTitle(), "The first one");
  EXPECT_EQ(two->GetDisplayedTitle(), "Any");
}

}  // namespace
