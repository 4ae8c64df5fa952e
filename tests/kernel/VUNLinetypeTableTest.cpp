// The kernel's line type table on a store of its own: starting contents, writes checked and
// journaled, the repository's rollback, save and lock covering the table; display contexts
// with tables of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "VUNChangeJournal.h"
#include "VUNLinetypeTable.h"
#include "VUNRepositoryFunctions.h"
#include "VUNTestStore.h"
#include "VUNVizDisplayContext.h"

namespace {

// Writes line types and their print segments through the kernel's functions, then reads them back
// from memory, from the journal and from the settings files. Each test works on a fresh store with
// a user and an administrator directory, and reopening that store stands for a new session. A
// value is looked for in the user's settings, then the administrator's, then the built-in start,
// unless a lock puts the administrator's table first. Display contexts take a copy of the table
// and change only that.
struct Definition {
  unsigned short pattern = 0, ratio = 0, kind = 0;
  friend bool operator==(const Definition&, const Definition&) = default;
};

// A failed read is reported with its index and returns whatever was filled in, zeros if nothing
// was, so the caller's own comparison still runs.
Definition Get(int index) {
  Definition d;
  EXPECT_EQ(VUNGetLinetype(index, &d.pattern, &d.ratio, &d.kind, nullptr), S_OK) << index;
  return d;
}

// A file that cannot be opened reads as an empty string.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The whole table as a file line: every line type at its start, but `changed` for line type
// `index`.
std::string TableLine(int index, const Definition& changed) {
  std::string line = "Linetype = [";
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) {
    const VUNLinetypeDefinition d = VUNLinetypeDefinition::Default(k);
    // Definition lists pattern, ratio, kind, but the file wants kind, pattern, ratio. With
    // {0x0F0F, 2, 1} for line type 20, the twentieth triple is written as 1, 3855, 2.
    const Definition v = k == index ? changed : Definition{d.pattern, d.ratio, d.kind};
    line += (k > 1 ? ", " : "") + std::to_string(v.kind) + ", " + std::to_string(v.pattern) + ", " +
            std::to_string(v.ratio);
  }
  return line + "]\n";
}

std::vector<float> Segments(int index) {
  // The count starts at -1 so that a null result with no count set cannot pass for an empty list:
  // converted to a size it is huge, and building the vector throws. Null with a count of 0 gives
  // the empty list the tests expect.
  int count = -1;
  const float* values = VUNGetLinetypeSegments(index, &count);
  return values ? std::vector<float>(values, values + count)
                : std::vector<float>(static_cast<std::size_t>(count));
}

// The journal becomes current in the constructor's body, after the store is built, so setting up
// the store leaves no lines in it. The destructor's body runs before the members are destroyed, so
// the former journal is current again before this one goes away.
class LinetypeTableTest : public ::testing::Test {
 protected:
  LinetypeTableTest() { previous_ = VUNChangeJournal::SetCurrent(&journal); }
  ~LinetypeTableTest() override { VUNChangeJournal::SetCurrent(previous_); }

  VUNTestStore store;
  VUNChangeJournal journal;

 private:
  VUNChangeJournal* previous_;
};

TEST_F(LinetypeTableTest, StartsWithSolidDashesAndGlyphs) {
  EXPECT_EQ(Get(1), (Definition{0xFFFF, 1, 1}));
  EXPECT_EQ(Get(3), (Definition{0x3333, 1, 1}));
  // For kind 2 the pattern is a glyph number and not a bit mask, and the ratio is 0.
  EXPECT_EQ(Get(40), (Definition{1, 0, 2}));
  EXPECT_EQ(Get(49), (Definition{10, 0, 2}));
  EXPECT_EQ(Get(63), (Definition{0xFFFF, 1, 1}));
  for (int k = 1; k <= 63; ++k) {
    const Definition d = Get(k);
    // The starting values must pass the same check as written ones; otherwise a line type could
    // not be set back to its start.
    EXPECT_EQ(VUNLinetypeDefinition::Check(d.pattern, d.ratio, d.kind), S_OK) << k;
    EXPECT_TRUE(Segments(k).empty()) << k;
  }
  EXPECT_TRUE(journal.Lines().empty());
}

TEST_F(LinetypeTableTest, WritesTakeEffectAtOnceAndAreJournaled) {
  ASSERT_EQ(VUNSetLinetype(12, 0x00FF, 4, 1), S_OK);
  EXPECT_EQ(Get(12), (Definition{0x00FF, 4, 1}));
  EXPECT_EQ(Get(11), (Definition{0x00FF, 4, 1}));  // its own starting value, untouched
  ASSERT_EQ(VUNSetLinetype(13, 200, 0, 2), S_OK);
  const float print[] = {0, -2, 3.5f};
  ASSERT_EQ(VUNSetLinetypeSegments(12, 3, print), S_OK);
  EXPECT_EQ(Segments(12), (std::vector<float>{0, -2, 3.5f}));
  // A count of 0 removes the print segments and is the one case here where a null pointer is
  // accepted.
  ASSERT_EQ(VUNSetLinetypeSegments(12, 0, nullptr), S_OK);
  EXPECT_TRUE(Segments(12).empty());
  // One line per accepted write, in call order. The pattern shows in hexadecimal for dashes and as
  // a decimal glyph number for kind 2.
  EXPECT_EQ(journal.Lines(),
            (std::vector<std::string>{"line type 12: kind 1 pattern 0x00FF ratio 4",
                                      "line type 13: kind 2 glyph 200 ratio 0",
                                      "line type 12: print 0 -2 3.5", "line type 12: print none"}));
}

TEST_F(LinetypeTableTest, RefusesWhatItCannotDrawAndKeepsTheOldValue) {
  struct Case {
    const char* what;
    int index;
    unsigned short pattern, ratio, kind;
  };
  // Each row breaks one limit and keeps the other values good: the index runs from 1 to 63, the
  // kind is 1 or 2, a dash ratio fits 1 to 255, and glyphs 0 and 255 are out.
  const Case cases[] = {
      {"index 0", 0, 0xFFFF, 1, 1},       {"index 64", 64, 0xFFFF, 1, 1},
      {"kind 0", 20, 0xFFFF, 1, 0},       {"kind 3", 20, 0xFFFF, 1, 3},
      {"dash ratio 0", 20, 0xFFFF, 0, 1}, {"dash ratio 256", 20, 0xFFFF, 256, 1},
      {"glyph 0", 20, 0, 0, 2},           {"glyph 255", 20, 255, 0, 2},
  };
  const Definition before = Get(20);
  for (const Case& c : cases) {
    EXPECT_EQ(VUNSetLinetype(c.index, c.pattern, c.ratio, c.kind), E_INVALIDARG) << c.what;
    EXPECT_EQ(Get(20), before) << c.what;
  }
  // A refused read leaves the caller's variables alone, and outputs that are not wanted may be
  // null.
  unsigned short untouched = 7;
  EXPECT_EQ(VUNGetLinetype(64, &untouched, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(untouched, 7);

  const std::vector<float> many(121, 1.0f);
  const float nan[] = {1, std::numeric_limits<float>::quiet_NaN()};
  // 120 values are the most a line type takes. The one accepted write sits between the refused
  // ones, so the size read at the end shows that NaN, a null pointer with a count and a negative
  // count each left the 120 values in place.
  EXPECT_EQ(VUNSetLinetypeSegments(20, 121, many.data()), E_INVALIDARG);
  EXPECT_EQ(VUNSetLinetypeSegments(20, 120, many.data()), S_OK);
  EXPECT_EQ(VUNSetLinetypeSegments(20, 2, nan), E_INVALIDARG);
  EXPECT_EQ(VUNSetLinetypeSegments(20, 1, nullptr), E_INVALIDARG);
  EXPECT_EQ(VUNSetLinetypeSegments(20, -1, many.data()), E_INVALIDARG);
  EXPECT_EQ(Segments(20).size(), 120u);
  EXPECT_EQ(journal.Lines().size(), 1u);  // only the accepted write
}

TEST_F(LinetypeTableTest, RollbackDiscardsEveryUncommittedChangeAndSaveKeepsThem) {
  ASSERT_EQ(VUNSetLinetype(9, 0x0F0F, 3, 1), S_OK);
  // The commit moves the point a rollback returns to. Line type 9 therefore goes back to 0x0F0F
  // and not to its start, while 30, never committed, goes all the way back.
  ASSERT_EQ(VUNCommitLinetypeRepository(), S_OK);
  ASSERT_EQ(VUNSetLinetype(9, 0x1111, 5, 1), S_OK);
  ASSERT_EQ(VUNSetLinetype(30, 7, 0, 2), S_OK);
  const float print[] = {4};
  ASSERT_EQ(VUNSetLinetypeSegments(30, 1, print), S_OK);
  ASSERT_EQ(VUNRollbackLinetypeRepository(), S_OK);
  EXPECT_EQ(Get(9), (Definition{0x0F0F, 3, 1}));
  EXPECT_EQ(Get(30), (Definition{0x24FF, 4, 1}));  // back to its start
  EXPECT_TRUE(Segments(30).empty());

  ASSERT_EQ(VUNSetLinetypeSegments(30, 1, print), S_OK);
  // Line type 9 was so far only committed in memory. The save writes it along with the new print,
  // and reopening shows that both came from the file.
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  store.Reopen();
  EXPECT_EQ(Get(9), (Definition{0x0F0F, 3, 1}));
  EXPECT_EQ(Segments(30), (std::vector<float>{4}));
}

TEST_F(LinetypeTableTest, AResetGivesTheStartingTable) {
  ASSERT_EQ(VUNSetLinetype(9, 0x1111, 5, 1), S_OK);
  const float print[] = {4};
  ASSERT_EQ(VUNSetLinetypeSegments(9, 1, print), S_OK);
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  // The changes were saved first, so a plain rollback would have kept them; the reset goes past
  // them to the starting table.
  ASSERT_EQ(VUNInitializeLinetypeRepository(2), S_OK);
  EXPECT_EQ(Get(9), (Definition{0x00FF, 1, 1}));
  EXPECT_TRUE(Segments(9).empty());
}

TEST_F(LinetypeTableTest, TheLockIsTheRepositoryLockOfTheTable) {
  // 'V' is the answer while the table is open to writes and 'L' while it is locked.
  EXPECT_EQ(VUNGetLockLinetype(), 'V');
  EXPECT_EQ(VUNSetLockLinetype(1), E_ACCESSDENIED);  // a user session cannot lock
  EXPECT_EQ(VUNGetLockLinetype(), 'V');

  // Only an administrator's session may set the lock, but once set it stops that session's own
  // writes as well, until the lock is taken off.
  store.Reopen(/*adminMode=*/true);
  ASSERT_EQ(VUNSetLockLinetype(1), S_OK);
  EXPECT_EQ(VUNGetLockLinetype(), 'L');
  VUNSettingInfo info;
  // The lock sits on the setting that holds the whole table, not on one setting per line type.
  ASSERT_EQ(VUNGetLinetypeRepository()->GetInfo("Linetype", info), S_OK);
  EXPECT_TRUE(info.IsLocked());
  const float print[] = {1};
  EXPECT_EQ(VUNSetLinetype(20, 0x00FF, 2, 1), E_ACCESSDENIED);
  EXPECT_EQ(VUNSetLinetypeSegments(20, 1, print), E_ACCESSDENIED);
  EXPECT_EQ(Get(20), (Definition{0x7FFF, 2, 1}));
  ASSERT_EQ(VUNSetLockLinetype(0), S_OK);
  EXPECT_EQ(VUNGetLockLinetype(), 'V');
  EXPECT_EQ(VUNSetLinetype(20, 0x00FF, 2, 1), S_OK);
  EXPECT_EQ(journal.Lines().front(), "line types: lock 1");
}

// The user's file holds only the line types the user changed, each on its own, and none that
// equals what the administrator or the start gives: an administrator's later change to any
// other line type reaches the user.
TEST_F(LinetypeTableTest, TheUsersFileHoldsOnlyTheLineTypesTheUserChanged) {
  const std::filesystem::path file = store.userDir / "Linetype.toml";
  // The table is read before the save, so the missing file also shows that reading alone leaves
  // nothing to write.
  EXPECT_EQ(VUNGetLockLinetype(), 'V');
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";

  ASSERT_EQ(VUNSetLinetype(12, 0x00FF, 4, 1), S_OK);
  const float print[] = {1, -1};
  ASSERT_EQ(VUNSetLinetypeSegments(12, 2, print), S_OK);
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  std::string saved = Slurp(file);
  // The order in the file is kind, pattern, ratio, all in decimal: 0x00FF is 255.
  EXPECT_NE(saved.find("Linetype12 = [1, 255, 4]"), std::string::npos) << saved;
  // A print list starts with its own length, so two values are stored as three numbers: 2, then 1
  // and -1.
  EXPECT_NE(saved.find("LinetypePrint12 = [2.0, 1.0, -1.0]"), std::string::npos) << saved;
  // The blank before the equals sign matters: it matches the setting for the whole table but not
  // Linetype12.
  EXPECT_EQ(saved.find("Linetype ="), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Linetype13"), std::string::npos) << saved;

  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the store is reopened.
  std::ofstream(store.adminDir / "Linetype.toml") << TableLine(20, {0x0F0F, 2, 1});
  store.Reopen();
  EXPECT_EQ(Get(20), (Definition{0x0F0F, 2, 1})) << "the administrator's change reaches the user";
  EXPECT_EQ(Get(12), (Definition{0x00FF, 4, 1}));
  EXPECT_EQ(Segments(12), (std::vector<float>{1, -1}));

  // Back to what the levels below give: the user's own values leave the file.
  journal.Clear();
  // Writing the value that the levels below already give counts as taking the user's own value
  // back, so the next save drops its entry.
  const VUNLinetypeDefinition start = VUNLinetypeDefinition::Default(12);
  ASSERT_EQ(VUNSetLinetype(12, start.pattern, start.ratio, start.kind), S_OK);
  ASSERT_EQ(VUNSetLinetypeSegments(12, 0, nullptr), S_OK);
  // Line type 20 has this value from the administrator's file, so the write adds neither a journal
  // line nor an entry in the user's file.
  ASSERT_EQ(VUNSetLinetype(20, 0x0F0F, 2, 1), S_OK);  // the value it has: no change, no line
  EXPECT_EQ(journal.Lines(),
            (std::vector<std::string>{"line type 12: " + start.Describe(), "line type 12: print none"}));
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  saved = Slurp(file);
  // This prefix covers Linetype12 and every other number starting with 1, but not LinetypePrint12,
  // which the next check looks for.
  EXPECT_EQ(saved.find("Linetype1"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("LinetypePrint"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Linetype20"), std::string::npos) << saved;
}

// Files of the earlier form, the whole table in one setting, still read; a user's line type
// written since comes first.
TEST_F(LinetypeTableTest, AWholeTableInTheUsersFileStillReads) {
  // The print entry gives its length first, so [1.0, 4.0] is the single value 4.
  std::ofstream(store.userDir / "Linetype.toml")
      << TableLine(30, {7, 0, 2}) << "LinetypePrint30 = [1.0, 4.0]\n";
  store.Reopen();
  EXPECT_EQ(Get(30), (Definition{7, 0, 2}));
  const VUNLinetypeDefinition start = VUNLinetypeDefinition::Default(31);
  EXPECT_EQ(Get(31), (Definition{start.pattern, start.ratio, start.kind}));  // the table's own entry
  EXPECT_EQ(Segments(30), (std::vector<float>{4}));
  // The save leaves an entry for line type 30 alone, and after reopening it wins over the triple
  // for 30 in a whole table.
  ASSERT_EQ(VUNSetLinetype(30, 9, 0, 2), S_OK);
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  store.Reopen();
  EXPECT_EQ(Get(30), (Definition{9, 0, 2}));
  EXPECT_NE(Slurp(store.userDir / "Linetype.toml").find("Linetype30 = [2, 9, 0]"), std::string::npos);
}

// An administrator's lock fixes the whole table as the administrator left it: the user's own
// line types, older or newer, give way to it and cannot be written.
TEST_F(LinetypeTableTest, AnAdministratorsLockOnTheTableHoldsOverTheUsersLineTypes) {
  // The user's entry and the locked table disagree on line type 20, so the value read shows which
  // one won.
  std::ofstream(store.userDir / "Linetype.toml") << "Linetype20 = [1, 255, 9]\n";
  std::ofstream(store.adminDir / "Linetype.toml")
      << TableLine(20, {0x0F0F, 2, 1}) << "\n[locks]\nLinetype = true\n";
  store.Reopen();
  EXPECT_EQ(VUNGetLockLinetype(), 'L');
  EXPECT_EQ(Get(20), (Definition{0x0F0F, 2, 1}));
  EXPECT_EQ(VUNSetLinetype(20, 0x00FF, 2, 1), E_ACCESSDENIED);
  EXPECT_EQ(Get(20), (Definition{0x0F0F, 2, 1}));

  // An administrator who locks folds his own line types into the locked table.
  std::filesystem::remove(store.adminDir / "Linetype.toml");
  // With the administrator's file gone there is no lock, and line type 21 can be written before
  // the lock is set again. The user's file is left in place for the last check.
  store.Reopen(/*adminMode=*/true);
  ASSERT_EQ(VUNSetLinetype(21, 0x0F0F, 3, 1), S_OK);
  // The lock covers the whole-table setting only, so the administrator's value for 21 has to be
  // part of that table to be seen by users afterwards.
  ASSERT_EQ(VUNSetLockLinetype(1), S_OK);
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  store.Reopen();
  EXPECT_EQ(VUNGetLockLinetype(), 'L');
  EXPECT_EQ(Get(21), (Definition{0x0F0F, 3, 1}));
  // The locked table holds the starting value for 20, which hides the [1, 255, 9] still in the
  // user's file.
  EXPECT_EQ(Get(20), (Definition{0x7FFF, 2, 1})) << "the user's own line type gives way to the lock";
}

TEST_F(LinetypeTableTest, ModifyingTheLineFontIsCountedAndJournaled) {
  // The count is compared with its earlier value, so the test does not depend on how often the
  // line font was modified before.
  const int before = VUNGetModifyLineFontCount();
  VUNSetModifyLineFont();
  EXPECT_EQ(VUNGetModifyLineFontCount(), before + 1);
  EXPECT_EQ(journal.Lines(), std::vector<std::string>{"line font: modified"});
}

TEST_F(LinetypeTableTest, ADisplayContextEditsItsOwnCopy) {
  ASSERT_EQ(VUNSetLinetype(15, 0x0001, 9, 1), S_OK);
  // The context is made after the kernel's write, so its copy starts with that value. The journal
  // is cleared next, to keep only the context's own lines.
  VUNVizDisplayContext context;
  journal.Clear();
  unsigned short pattern = 0, ratio = 0, kind = 0;
  ASSERT_EQ(context.GetLinetype(15, &pattern, &ratio, &kind), S_OK);
  EXPECT_EQ((Definition{pattern, ratio, kind}), (Definition{0x0001, 9, 1}));

  ASSERT_EQ(context.SetLinetype(15, 3, 0, 2), S_OK);
  const float print[] = {2, -1};
  ASSERT_EQ(context.SetLinetypeSegments(15, 2, print), S_OK);
  // A context applies the same limits as the kernel's table; the refused calls add nothing to the
  // journal.
  EXPECT_EQ(context.SetLinetype(15, 0, 0, 2), E_INVALIDARG);
  EXPECT_EQ(context.SetLinetypeSegments(64, 2, print), E_INVALIDARG);
  int count = 0;
  const float* values = nullptr;
  ASSERT_EQ(context.GetLinetypeSegments(15, &count, &values), S_OK);
  EXPECT_EQ(std::vector<float>(values, values + count), (std::vector<float>{2, -1}));
  EXPECT_EQ(Get(15), (Definition{0x0001, 9, 1}));  // the kernel's table is not touched
  EXPECT_TRUE(Segments(15).empty());

  EXPECT_EQ(context.GetLineTypeVisibility(3), 1);
  ASSERT_EQ(context.SetLineTypeVisibility(3, 0), S_OK);
  EXPECT_EQ(context.GetLineTypeVisibility(3), 0);
  // An index outside the table reads as 0, the same answer as a hidden line type, and not as an
  // error code.
  EXPECT_EQ(context.GetLineTypeVisibility(0), 0);
  EXPECT_EQ(context.SetLineTypeVisibility(64, 1), E_INVALIDARG);

  VUNString name, folder;
  context.GetLineTypeFontName(name, folder);
  EXPECT_EQ(name, "LINE.font");
  EXPECT_TRUE(folder.IsNull());
  context.SetLineTypeFontName("Site.font", "/standards/fonts");
  context.GetLineTypeFontName(name, folder);
  EXPECT_EQ(name, "Site.font");
  EXPECT_EQ(folder, "/standards/fonts");
  // The font set on one context does not change the static current font.
  EXPECT_EQ(VUNVizDisplayContext::currentLineTypeFont, "LINE.font");

  const std::string id = "display context " + std::to_string(context.GetId());
  EXPECT_EQ(journal.Lines(),
            (std::vector<std::string>{id + ": line type 15: kind 2 glyph 3 ratio 0",
                                      id + ": line type 15: print 2 -1", id + ": line type 3: hidden",
                                      id + ": line font /standards/fonts/Site.font"}));
}

}  // namespace
