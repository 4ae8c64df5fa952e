// The kernel's line type table on a store of its own: starting contents, writes checked and
// journaled, the repository's rollback, save and lock covering the table; display contexts
// with tables of their own.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "VUNChangeJournal.h"
#include "VUNLinetypeTable.h"
#include "VUNRepositoryFunctions.h"
#include "VUNTestStore.h"
#include "VUNVizDisplayContext.h"

namespace {

// Drives the line type table through its free functions and compares whole rows, so that a refused
// or rolled-back write shows up in any of the three numbers. A write is checked first, then
// changes the table and adds a line to the current journal, and commit, rollback, save and reset
// act on the table as a whole. The fixture gives each test its own store and journal. Display
// contexts are tested last, because their edits must leave the kernel's table alone.
struct Definition {
  unsigned short pattern = 0, ratio = 0, kind = 0;
  friend bool operator==(const Definition&, const Definition&) = default;
};

// A failed read is recorded but does not stop the test, and the row comes back as zeros, which is
// not a valid definition.
Definition Get(int index) {
  Definition d;
  EXPECT_EQ(VUNGetLinetype(index, &d.pattern, &d.ratio, &d.kind, nullptr), S_OK) << index;
  return d;
}

// A row without segments may come back as a null pointer, and then the count must be 0. A count
// left at -1 turns into a huge size and makes the vector throw, and a positive count gives a
// vector that is not empty, so neither can pass for an empty row.
std::vector<float> Segments(int index) {
  int count = -1;
  const float* values = VUNGetLinetypeSegments(index, &count);
  return values ? std::vector<float>(values, values + count)
                : std::vector<float>(static_cast<std::size_t>(count));
}

class LinetypeTableTest : public ::testing::Test {
 protected:
  // The journal in use is a shared pointer to an object owned elsewhere. The previous one is put
  // back in the destructor, before the journal member is destroyed, so no write can reach a dead
  // journal.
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
  // For kind 2 the pattern is a glyph number and not a set of bits: type 40 starts with glyph 1
  // and type 49 with glyph 10.
  EXPECT_EQ(Get(40), (Definition{1, 0, 2}));
  EXPECT_EQ(Get(49), (Definition{10, 0, 2}));
  EXPECT_EQ(Get(63), (Definition{0xFFFF, 1, 1}));
  for (int k = 1; k <= 63; ++k) {
    const Definition d = Get(k);
    // The starting rows have to pass the same check as written ones, or a user could not write a
    // starting value back.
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
  // A count of 0 clears the segments, and only then is a null pointer accepted. With a count of 1
  // it is refused, as a later test shows.
  ASSERT_EQ(VUNSetLinetypeSegments(12, 0, nullptr), S_OK);
  EXPECT_TRUE(Segments(12).empty());
  // The journal writes a dash pattern in hexadecimal and a glyph number in decimal, in the order
  // of the calls. Clearing is journaled too.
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
  // Each row breaks one rule and keeps the other arguments acceptable, so a refusal can be traced
  // to that rule. The values lie just outside the ranges: 1 to 63 for the index, 1 to 255 for a
  // dash ratio and 1 to 254 for a glyph.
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
  unsigned short untouched = 7;
  // A refused read must leave the caller's variable as it was, here 7.
  EXPECT_EQ(VUNGetLinetype(64, &untouched, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(untouched, 7);

  // The limit is 120 values, so 121 is the first count to be refused.
  const std::vector<float> many(121, 1.0f);
  // The NaN stands second, so a check of the first value alone would miss it.
  const float nan[] = {1, std::numeric_limits<float>::quiet_NaN()};
  EXPECT_EQ(VUNSetLinetypeSegments(20, 121, many.data()), E_INVALIDARG);
  EXPECT_EQ(VUNSetLinetypeSegments(20, 120, many.data()), S_OK);
  EXPECT_EQ(VUNSetLinetypeSegments(20, 2, nan), E_INVALIDARG);
  EXPECT_EQ(VUNSetLinetypeSegments(20, 1, nullptr), E_INVALIDARG);
  EXPECT_EQ(VUNSetLinetypeSegments(20, -1, many.data()), E_INVALIDARG);
  // The 120 values accepted above must survive the three refused writes that followed.
  EXPECT_EQ(Segments(20).size(), 120u);
  EXPECT_EQ(journal.Lines().size(), 1u);  // only the accepted write
}

TEST_F(LinetypeTableTest, RollbackDiscardsEveryUncommittedChangeAndSaveKeepsThem) {
  ASSERT_EQ(VUNSetLinetype(9, 0x0F0F, 3, 1), S_OK);
  // The commit sets the point to which a rollback returns. Type 9 therefore goes back to 0x0F0F
  // with ratio 3, while type 30, changed only after it, returns to its starting value.
  ASSERT_EQ(VUNCommitLinetypeRepository(), S_OK);
  ASSERT_EQ(VUNSetLinetype(9, 0x1111, 5, 1), S_OK);
  ASSERT_EQ(VUNSetLinetype(30, 7, 0, 2), S_OK);
  const float print[] = {4};
  ASSERT_EQ(VUNSetLinetypeSegments(30, 1, print), S_OK);
  ASSERT_EQ(VUNRollbackLinetypeRepository(), S_OK);
  EXPECT_EQ(Get(9), (Definition{0x0F0F, 3, 1}));
  EXPECT_EQ(Get(30), (Definition{0x24FF, 4, 1}));  // back to its start
  EXPECT_TRUE(Segments(30).empty());

  // The rollback removed these segments, so they are written again. The save needs no commit
  // before it, and it also keeps the row that was committed earlier.
  ASSERT_EQ(VUNSetLinetypeSegments(30, 1, print), S_OK);
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  store.Reopen();
  EXPECT_EQ(Get(9), (Definition{0x0F0F, 3, 1}));
  EXPECT_EQ(Segments(30), (std::vector<float>{4}));
}

TEST_F(LinetypeTableTest, AResetGivesTheStartingTable) {
  ASSERT_EQ(VUNSetLinetype(9, 0x1111, 5, 1), S_OK);
  const float print[] = {4};
  ASSERT_EQ(VUNSetLinetypeSegments(9, 1, print), S_OK);
  // Saving first makes the reset stronger: it has to replace values that were already stored, not
  // just pending ones.
  ASSERT_EQ(VUNSaveLinetypeRepository(), S_OK);
  ASSERT_EQ(VUNInitializeLinetypeRepository(2), S_OK);
  EXPECT_EQ(Get(9), (Definition{0x00FF, 1, 1}));
  EXPECT_TRUE(Segments(9).empty());
}

TEST_F(LinetypeTableTest, TheLockIsTheRepositoryLockOfTheTable) {
  EXPECT_EQ(VUNGetLockLinetype(), 'V');
  EXPECT_EQ(VUNSetLockLinetype(1), E_ACCESSDENIED);  // a user session cannot lock
  EXPECT_EQ(VUNGetLockLinetype(), 'V');

  // The default session is a user's. Only the admin mode may change the lock, so the store is
  // opened again before the lock is tried.
  store.Reopen(/*adminMode=*/true);
  ASSERT_EQ(VUNSetLockLinetype(1), S_OK);
  EXPECT_EQ(VUNGetLockLinetype(), 'L');
  VUNSettingInfo info;
  ASSERT_EQ(VUNGetLinetypeRepository()->GetInfo("Linetype", info), S_OK);
  EXPECT_TRUE(info.IsLocked());
  const float print[] = {1};
  // The lock holds for the admin session that set it as well, and it covers both the definition
  // and the segments.
  EXPECT_EQ(VUNSetLinetype(20, 0x00FF, 2, 1), E_ACCESSDENIED);
  EXPECT_EQ(VUNSetLinetypeSegments(20, 1, print), E_ACCESSDENIED);
  EXPECT_EQ(Get(20), (Definition{0x7FFF, 2, 1}));
  ASSERT_EQ(VUNSetLockLinetype(0), S_OK);
  EXPECT_EQ(VUNGetLockLinetype(), 'V');
  // The same write was refused a moment ago, which shows that the lock alone was in its way.
  EXPECT_EQ(VUNSetLinetype(20, 0x00FF, 2, 1), S_OK);
  EXPECT_EQ(journal.Lines().front(), "line types: lock 1");
}

TEST_F(LinetypeTableTest, ModifyingTheLineFontIsCountedAndJournaled) {
  // The counter is not part of the fixture and may already have been raised, so only the
  // difference is checked.
  const int before = VUNGetModifyLineFontCount();
  VUNSetModifyLineFont();
  EXPECT_EQ(VUNGetModifyLineFontCount(), before + 1);
  EXPECT_EQ(journal.Lines(), std::vector<std::string>{"line font: modified"});
}

TEST_F(LinetypeTableTest, ADisplayContextEditsItsOwnCopy) {
  // This write comes before the context is made, so the context has to show the kernel's current
  // row and not the starting one.
  ASSERT_EQ(VUNSetLinetype(15, 0x0001, 9, 1), S_OK);
  VUNVizDisplayContext context;
  // Drops the line of the kernel's own write, so that the comparison at the end sees only what the
  // context journaled.
  journal.Clear();
  unsigned short pattern = 0, ratio = 0, kind = 0;
  ASSERT_EQ(context.GetLinetype(15, &pattern, &ratio, &kind), S_OK);
  EXPECT_EQ((Definition{pattern, ratio, kind}), (Definition{0x0001, 9, 1}));

  ASSERT_EQ(context.SetLinetype(15, 3, 0, 2), S_OK);
  const float print[] = {2, -1};
  ASSERT_EQ(context.SetLinetypeSegments(15, 2, print), S_OK);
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
  // An index outside the table reads as not visible, while setting one is refused with an error.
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
  // Changing the font of one context must not change the shared default name.
  EXPECT_EQ(VUNVizDisplayContext::currentLineTypeFont, "LINE.font");

  // The context's number is taken at run time because it depends on how many were made before. The
  // two refused calls above leave no line in the list.
  const std::string id = "display context " + std::to_string(context.GetId());
  EXPECT_EQ(journal.Lines(),
            (std::vector<std::string>{id + ": line type 15: kind 2 glyph 3 ratio 0",
                                      id + ": line type 15: print 2 -1", id + ": line type 3: hidden",
                                      id + ": line font /standards/fonts/Site.font"}));
}

}  // namespace
