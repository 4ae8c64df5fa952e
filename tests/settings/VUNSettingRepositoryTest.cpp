// The settings store: values, conversions, commit and rollback, files, administrator layers
// and locks, the current store and the environment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "VUNEnv.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingFile.h"
#include "VUNSettingRepository.h"
#include "VUNSettingTestSupport.h"
#include "VUNStandardRepositories.h"
#include "VUNSysSettingController.h"

namespace {
using namespace vuntest;

// Exercises a settings repository from load to save: typed reads and writes, commit and rollback,
// the files it leaves behind, and how user, administrator and system folders combine. Most cases
// put files in place first, because a repository takes its values and locks from them when it is
// opened, then work through it and check return codes, the level and lock of a setting, the saved
// bytes and the reports. Opening the same name in a new store stands for a later session, which is
// how persistence is checked. The closing cases cover choosing the current store, the environment
// and the standard repositories.
class SettingRepositoryTest : public StoreTest {};

TEST_F(SettingRepositoryTest, DefaultsWhenNoFileExists) {
  VUNSettingRepository& rep = Repo();
  EXPECT_STREQ(rep.GetName(), "Test");
  EXPECT_EQ(ReadInt(rep, "Flag"), 1);
  EXPECT_EQ(ReadInt(rep, "Count"), 5);
  EXPECT_DOUBLE_EQ(ReadDouble(rep, "Ratio"), 0.5);
  EXPECT_EQ(ReadAll(rep, "Tint", 3), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(ReadAll(rep, "Pair", 2), (std::vector<double>{1, 2}));
  // With no file at all, the info must say that the value comes from the schema: default level,
  // unlocked and unmodified. The lock letter V is the one expected wherever a setting can be
  // written.
  const VUNSettingInfo info = InfoOf(rep, "Count");
  EXPECT_EQ(info.GetLevel(), VUNSettingLevelDefault);
  EXPECT_FALSE(info.IsLocked());
  EXPECT_FALSE(info.IsModified());
  EXPECT_EQ(LockOf(rep, "Count"), 'V');
  EXPECT_EQ(rep.FilePath(), UserFile());
  EXPECT_TRUE(reports_.empty()) << AllReports();
  EXPECT_FALSE(fs::exists(UserDir()));  // reading creates nothing
}

TEST_F(SettingRepositoryTest, ReadCountRules) {
  VUNSettingRepository& rep = Repo();
  // The -1 marks show which elements a read has touched, so a read that goes past its count or
  // past the stored values is noticed.
  double tint[4] = {-1, -1, -1, -1};
  EXPECT_EQ(rep.ReadSetting("Tint", tint, 2), S_OK);  // fewer than stored: fine
  EXPECT_EQ(tint[0], 10);
  EXPECT_EQ(tint[1], 20);
  EXPECT_EQ(tint[2], -1);
  // Asking for 4 of 3 values reports an error and still fills the first three, so a caller must
  // not take E_INVALIDARG to mean that its buffer is unchanged.
  EXPECT_EQ(rep.ReadSetting("Tint", tint, 4), E_INVALIDARG);  // more: what exists is filled
  EXPECT_EQ(tint[2], 30);
  EXPECT_EQ(tint[3], -1);
  EXPECT_EQ(rep.ReadSetting("Tint", tint, 0), E_INVALIDARG);
  EXPECT_EQ(rep.ReadSetting("Nope", tint, 1), E_INVALIDARG);
  EXPECT_EQ(rep.ReadSetting(nullptr, tint, 1), E_INVALIDARG);
  // The cast gives the null pointer a type, which the compiler needs to pick the overload. A
  // missing buffer has its own code, E_POINTER, apart from a bad name, slot or count.
  EXPECT_EQ(rep.ReadSetting("Tint", static_cast<double*>(nullptr), 1), E_POINTER);
  EXPECT_EQ(rep.ReadAt(-1, tint, 1), E_INVALIDARG);
  EXPECT_EQ(rep.ReadAt(999, tint, 1), E_INVALIDARG);
  float f = 0;
  EXPECT_EQ(rep.ReadSetting("Ratio", &f, 1), S_OK);
  EXPECT_FLOAT_EQ(f, 0.5f);
}

TEST_F(SettingRepositoryTest, SlotsFollowTheSchema) {
  VUNSettingRepository& rep = Repo();
  // A slot number is the position in the schema: Flag is the first of six entries and Free the
  // last. Code that reaches settings by slot relies on this order, so inserting an entry shifts
  // the slots after it.
  EXPECT_EQ(rep.IndexOf("Flag"), 0);
  EXPECT_EQ(rep.IndexOf("Free"), 5);
  EXPECT_EQ(rep.IndexOf("Nope"), -1);
  EXPECT_EQ(rep.IndexOf(nullptr), -1);
  const double v[3] = {1, 2, 3};
  EXPECT_EQ(rep.WriteAt(rep.IndexOf("Tint"), v, 3), S_OK);
  EXPECT_EQ(ReadAll(rep, "Tint", 3), (std::vector<double>{1, 2, 3}));
  VUNSettingInfo info;
  EXPECT_EQ(rep.GetInfoAt(rep.IndexOf("Tint"), info), S_OK);
  EXPECT_EQ(info.GetLevel(), VUNSettingLevelUser);
  // A write shows in the info at once, before any commit or save: the level becomes the user's and
  // the setting counts as modified.
  EXPECT_TRUE(info.IsModified());
  EXPECT_EQ(rep.GetInfoAt(42, info), E_INVALIDARG);
  EXPECT_EQ(rep.Schema().entries.size(), 6u);
}

TEST_F(SettingRepositoryTest, WritesConvertToTheSettingType) {
  VUNSettingRepository& rep = Repo();
  const int seven = 7;
  EXPECT_EQ(rep.WriteSetting("Flag", &seven, 1), S_OK);  // any non-zero is true
  EXPECT_EQ(ReadDouble(rep, "Flag"), 1);
  // Rounding 0.25 to an integer first would give 0 and so false. The test for non-zero has to be
  // made on the double itself.
  const double quarter = 0.25;
  EXPECT_EQ(rep.WriteSetting("Flag", &quarter, 1), S_OK);
  EXPECT_EQ(ReadDouble(rep, "Flag"), 1);
  const double zero = 0;
  EXPECT_EQ(rep.WriteSetting("Flag", &zero, 1), S_OK);
  EXPECT_EQ(ReadDouble(rep, "Flag"), 0);

  const double twoPointSix = 2.6, twoPointFive = 2.5, twoPointFour = 2.4;
  EXPECT_EQ(rep.WriteSetting("Count", &twoPointSix, 1), S_OK);  // doubles to integers: nearest
  EXPECT_EQ(ReadDouble(rep, "Count"), 3);
  // 2.5 is the telling case: halves go up to 3 here, where rounding to the nearest even number
  // would give 2.
  EXPECT_EQ(rep.WriteSetting("Count", &twoPointFive, 1), S_OK);
  EXPECT_EQ(ReadDouble(rep, "Count"), 3);
  EXPECT_EQ(rep.WriteSetting("Count", &twoPointFour, 1), S_OK);
  EXPECT_EQ(ReadDouble(rep, "Count"), 2);

  const int four = 4;
  EXPECT_EQ(rep.WriteSetting("Ratio", &four, 1), S_OK);  // an int into a Real
  EXPECT_EQ(ReadDouble(rep, "Ratio"), 4.0);
  // One third has no exact float, so the exact comparison below would fail if the value passed
  // through single precision on its way in or out.
  const double precise = 1.0 / 3.0;
  EXPECT_EQ(rep.WriteSetting("Ratio", &precise, 1), S_OK);  // reals as given
  EXPECT_EQ(ReadDouble(rep, "Ratio"), precise);

  // This is close to the top of a 32-bit int, which ends at 2147483647, and still has to come back
  // digit for digit. The 1e12 below lies beyond that range and must be refused, not cut down,
  // leaving the earlier value in place.
  const int big = 2000000000;
  EXPECT_EQ(rep.WriteSetting("Free", &big, 1), S_OK);  // ints exactly
  EXPECT_EQ(ReadInt(rep, "Free"), big);
  const double tooBig = 1e12;
  EXPECT_EQ(rep.WriteSetting("Free", &tooBig, 1), E_INVALIDARG);  // does not fit an integer
  EXPECT_EQ(ReadInt(rep, "Free"), big);
}

TEST_F(SettingRepositoryTest, RefusedWritesKeepTheValue) {
  VUNSettingRepository& rep = Repo();
  // The first component, 0, is valid by itself. Tint still reading 10, 20, 30 afterwards shows
  // that a refused array is refused as a whole, not stored up to the bad element.
  const int badColor[3] = {0, 256, 0};
  EXPECT_EQ(rep.WriteSetting("Tint", badColor, 3), E_INVALIDARG);
  const int negativeColor[3] = {-1, 0, 0};
  EXPECT_EQ(rep.WriteSetting("Tint", negativeColor, 3), E_INVALIDARG);
  EXPECT_EQ(ReadAll(rep, "Tint", 3), (std::vector<double>{10, 20, 30}));

  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(rep.WriteSetting("Ratio", &inf, 1), E_INVALIDARG);
  EXPECT_EQ(rep.WriteSetting("Ratio", &nan, 1), E_INVALIDARG);
  // NaN compares unequal to zero, so a plain non-zero test would turn it into true. It has to be
  // refused before the conversion to a boolean.
  EXPECT_EQ(rep.WriteSetting("Flag", &nan, 1), E_INVALIDARG);
  EXPECT_EQ(rep.WriteAt(rep.IndexOf("Ratio"), &inf, 1), E_INVALIDARG);
  EXPECT_DOUBLE_EQ(ReadDouble(rep, "Ratio"), 0.5);

  const int two[2] = {3, 4};
  EXPECT_EQ(rep.WriteSetting("Count", two, 2), E_INVALIDARG);  // count must match the schema
  // Writes are stricter than reads: reading 2 of Tint's 3 values is fine, but writing 1 of Pair's
  // 2 is refused, since that would leave half of an old value next to half of a new one.
  EXPECT_EQ(rep.WriteSetting("Pair", two, 1), E_INVALIDARG);
  EXPECT_EQ(rep.WriteSetting("Tint", two, 2), E_INVALIDARG);
  EXPECT_EQ(rep.WriteSetting("Count", two, 0), E_INVALIDARG);
  EXPECT_EQ(rep.WriteSetting("Count", static_cast<const int*>(nullptr), 1), E_POINTER);
  EXPECT_EQ(ReadInt(rep, "Count"), 5);

  const int outside = 101;  // beyond the schema's max: a file could not hold it
  EXPECT_EQ(rep.WriteSetting("Count", &outside, 1), E_INVALIDARG);
  // Ratio has a lower bound as well, and -0.5 lies under it. A value outside the range is refused
  // here, not moved to the nearest bound.
  const double negative = -0.5;
  EXPECT_EQ(rep.WriteSetting("Ratio", &negative, 1), E_INVALIDARG);
  EXPECT_EQ(ReadInt(rep, "Count"), 5);

  const int one = 1;
  EXPECT_EQ(rep.WriteSetting("Unknown", &one, 1), E_INVALIDARG);  // closed schema
  EXPECT_EQ(rep.IndexOf("Unknown"), -1);
  EXPECT_EQ(rep.WriteSetting(nullptr, &one, 1), E_INVALIDARG);
}

TEST_F(SettingRepositoryTest, FloatRoundingAtABoundIsTheBound) {
  VUNSettingRepository& rep = Repo();
  // Floats near 10 are about 0.00000095 apart, so this literal is the next float above 10. It is
  // accepted and stored as exactly 10.0, while 10.01, thousands of such steps away, is an error.
  // Without the tolerance a caller working in floats could be refused a value at the very bound.
  const double justAbove = static_cast<double>(10.000001f);  // a float "10" that misses by rounding
  EXPECT_EQ(rep.WriteAt(rep.IndexOf("Ratio"), &justAbove, 1), S_OK);
  EXPECT_EQ(ReadDouble(rep, "Ratio"), 10.0);
  const double clearlyAbove = 10.01;
  EXPECT_EQ(rep.WriteAt(rep.IndexOf("Ratio"), &clearlyAbove, 1), E_INVALIDARG);
}

TEST_F(SettingRepositoryTest, ReadsConvertToTheCallersType) {
  VUNSettingRepository& rep = Repo();
  const double v = 2.6;
  ASSERT_EQ(rep.WriteSetting("Ratio", &v, 1), S_OK);
  // Reading a real as an int rounds to nearest, so 2.6 gives 3. A plain cast would give 2.
  EXPECT_EQ(ReadInt(rep, "Ratio"), 3);
  float f = 0;
  EXPECT_EQ(rep.ReadSetting("Ratio", &f, 1), S_OK);
  EXPECT_FLOAT_EQ(f, 2.6f);
}

TEST_F(SettingRepositoryTest, CommitAndRollback) {
  VUNSettingRepository& rep = Repo();
  // Three values keep the states apart: the first rollback returns to the loaded 5, the second to
  // the committed 20, and the third to the 10 that was saved, passing over the 30 written after
  // it.
  const int a = 10, b = 20, c = 30;
  ASSERT_EQ(rep.WriteSetting("Count", &a, 1), S_OK);
  EXPECT_EQ(ReadInt(rep, "Count"), 10);  // at once
  EXPECT_EQ(rep.Rollback(), S_OK);
  EXPECT_EQ(ReadInt(rep, "Count"), 5);  // back to the load state

  ASSERT_EQ(rep.WriteSetting("Count", &b, 1), S_OK);
  EXPECT_EQ(rep.Commit(), S_OK);
  ASSERT_EQ(rep.WriteSetting("Count", &c, 1), S_OK);
  // Rollback goes back one step, to the last commit, and not to what was loaded. The 20 has been
  // committed but not saved, so it exists in memory alone at this point.
  EXPECT_EQ(rep.Rollback(), S_OK);
  EXPECT_EQ(ReadInt(rep, "Count"), 20);

  ASSERT_EQ(rep.WriteSetting("Count", &a, 1), S_OK);
  EXPECT_EQ(rep.SaveRepository(), S_OK);  // a save commits
  ASSERT_EQ(rep.WriteSetting("Count", &c, 1), S_OK);
  EXPECT_EQ(rep.Rollback(), S_OK);
  EXPECT_EQ(ReadInt(rep, "Count"), 10);
}

TEST_F(SettingRepositoryTest, ValuesSurviveASaveAndANewStore) {
  {
    VUNSettingRepository& rep = Repo();
    // Each value differs from its default, because a value equal to the default would be left out
    // of the file and prove nothing about the round trip. Free is left untouched on purpose.
    const int flag = 0, count = 42, tint[3] = {255, 0, 128}, pair[2] = {7, 8};
    const double ratio = 0.1;
    ASSERT_EQ(rep.WriteSetting("Flag", &flag, 1), S_OK);
    ASSERT_EQ(rep.WriteSetting("Count", &count, 1), S_OK);
    ASSERT_EQ(rep.WriteSetting("Ratio", &ratio, 1), S_OK);
    ASSERT_EQ(rep.WriteSetting("Tint", tint, 3), S_OK);
    ASSERT_EQ(rep.WriteSetting("Pair", pair, 2), S_OK);
    ASSERT_EQ(rep.SaveRepository(), S_OK);
  }
  // The values come in schema order and Free is missing because it was not changed. The whole text
  // is compared, so a change to the heading or to number formatting has to be made here too.
  EXPECT_EQ(
      ReadBytes(UserFile()),
      "# Test settings of the user, written by vun; values equal to the administrator settings are left out\n"
      "Flag = false\n"
      "Count = 42\n"
      "Ratio = 0.1\n"
      "Tint = [255, 0, 128]\n"
      "Pair = [7, 8]\n");
  // The folder made by the save must give its owner full access and nobody else any access, that
  // is mode 0700.
  EXPECT_EQ(fs::status(UserDir()).permissions() & fs::perms::all, fs::perms::owner_all);  // created mkdir -p
  VUNSettingRepository& again = Repo();
  EXPECT_EQ(ReadInt(again, "Flag"), 0);
  EXPECT_EQ(ReadInt(again, "Count"), 42);
  EXPECT_EQ(ReadDouble(again, "Ratio"), 0.1);
  EXPECT_EQ(ReadAll(again, "Tint", 3), (std::vector<double>{255, 0, 128}));
  EXPECT_EQ(ReadAll(again, "Pair", 2), (std::vector<double>{7, 8}));
  EXPECT_EQ(InfoOf(again, "Count").GetLevel(), VUNSettingLevelUser);
  EXPECT_TRUE(InfoOf(again, "Count").IsModified());
  EXPECT_FALSE(InfoOf(again, "Free").IsModified());
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SettingRepositoryTest, TheFileHoldsOnlyWhatTheUserChanged) {
  VUNSettingRepository& rep = Repo();
  const int count = 42, sameAsDefault = 5;
  ASSERT_EQ(rep.WriteSetting("Count", &count, 1), S_OK);
  // The default of Free is 0, so 5 is a real change. Writing it twice and then going back to 0
  // shows that the file depends on the final value, not on how many writes took place.
  ASSERT_EQ(rep.WriteSetting("Free", &sameAsDefault, 1), S_OK);
  ASSERT_EQ(rep.WriteSetting("Free", &sameAsDefault, 1), S_OK);
  const int freeDefault = 0;
  ASSERT_EQ(rep.WriteSetting("Free", &freeDefault, 1), S_OK);  // changed back: not the user's any more
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  std::string text = ReadBytes(UserFile());
  EXPECT_NE(text.find("Count = 42\n"), std::string::npos) << text;
  // The search covers the whole text, heading included, so a setting's name must not turn up in
  // the heading either.
  EXPECT_EQ(text.find("Free"), std::string::npos) << text;
  EXPECT_EQ(text.find("Flag"), std::string::npos) << text;

  // After the reset the next save has to remove the line written by the previous one. Merely not
  // writing Count again would leave 42 in the file.
  const char* names[] = {"Count"};
  ASSERT_EQ(rep.ResetToAdminValues(names, 1), S_OK);
  EXPECT_EQ(ReadInt(rep, "Count"), 5);
  EXPECT_FALSE(InfoOf(rep, "Count").IsModified());
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  text = ReadBytes(UserFile());
  EXPECT_EQ(text.find("Count"), std::string::npos) << text;
}

TEST_F(SettingRepositoryTest, ASaveThatChangesNothingLeavesTheFileAlone) {
  VUNSettingRepository& rep = Repo();
  const int count = 42;
  ASSERT_EQ(rep.WriteSetting("Count", &count, 1), S_OK);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  const FileStamp first = Stamp(UserFile());
  // A real file has a non-zero inode, so this makes sure that the later comparisons are about a
  // file that exists.
  ASSERT_NE(first.inode, 0u);

  EXPECT_EQ(rep.SaveRepository(), S_OK);  // nothing changed
  EXPECT_EQ(Stamp(UserFile()), first);
  ASSERT_EQ(rep.WriteSetting("Count", &count, 1), S_OK);  // the same value again
  EXPECT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(Stamp(UserFile()), first);
  // Traced: 42 was saved, then come 43 and 42 again. The session has been written to twice but
  // holds what it last saved, so the file must not be replaced.
  const int other = 43;
  ASSERT_EQ(rep.WriteSetting("Count", &other, 1), S_OK);  // changed, then changed back
  ASSERT_EQ(rep.WriteSetting("Count", &count, 1), S_OK);
  EXPECT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(Stamp(UserFile()), first);

  // The second session has written nothing, so it must see values read from a file as unchanged
  // rather than as values to be saved.
  VUNSettingRepository& again = Repo();  // a new session on the same folder
  EXPECT_EQ(again.SaveRepository(), S_OK);
  EXPECT_EQ(Stamp(UserFile()), first);

  ASSERT_EQ(again.WriteSetting("Count", &other, 1), S_OK);  // a real change is written
  EXPECT_EQ(again.SaveRepository(), S_OK);
  EXPECT_NE(Stamp(UserFile()), first);
  // A save must not leave temporary or other hidden entries in the user's folder, whether it wrote
  // the file or not.
  EXPECT_TRUE(HiddenEntries(UserDir()).empty());
}

TEST_F(SettingRepositoryTest, AnUnchangedSessionCreatesNoFile) {
  VUNSettingRepository& rep = Repo();
  EXPECT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_FALSE(fs::exists(UserFile()));
}

TEST_F(SettingRepositoryTest, AHandWrittenFileIsNotRewrittenWithoutChanges) {
  // Not our layout, and one value equal to the default: both would change on a rewrite.
  const std::string text = "Count=5   # same as the default\nRatio = 2.50\n";
  WriteBytes(UserFile(), text);
  const FileStamp before = Stamp(UserFile());
  VUNSettingRepository& rep = Repo();
  EXPECT_EQ(ReadDouble(rep, "Ratio"), 2.5);
  // A value can stand in the file and still count as unmodified: what matters is that 5 equals the
  // value below the user's level, not that there is a line for it.
  EXPECT_FALSE(InfoOf(rep, "Count").IsModified());
  EXPECT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(Stamp(UserFile()), before);
  EXPECT_EQ(ReadBytes(UserFile()), text);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SettingRepositoryTest, ASaveWritesOnlyItsOwnChangesOverWhatAnotherSessionWrote) {
  VUNSettingRepository& rep = Repo();
  const int count = 42;
  ASSERT_EQ(rep.WriteSetting("Count", &count, 1), S_OK);
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  // Another session saves later; this one, with nothing changed since, leaves its file alone.
  WriteBytes(UserFile(), "Count = 7\n");
  // This session still holds 42, but that is what it saved last, so it has no change of its own to
  // write and must not put 42 back over the 7.
  EXPECT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(ReadBytes(UserFile()), "Count = 7\n");
  // A change of another setting is written over the other session's file.
  const int flag = 0;
  ASSERT_EQ(rep.WriteSetting("Flag", &flag, 1), S_OK);
  EXPECT_EQ(rep.SaveRepository(), S_OK);
  // Count stays at 7 although this session's memory says 42. Writing out all the values in memory
  // would undo what the other session had saved.
  EXPECT_EQ(ReadBytes(UserFile()), "Count = 7\nFlag = false\n");
}

TEST_F(SettingRepositoryTest, TheUserFolderIsCreated) {
  VUNSettingStoreConfig config = Config();
  // None of the levels a, b and c exists yet, so the save has to create the whole chain. It goes
  // to the first folder of the list, not to the second.
  config.userDirs = {tmp_.path() / "a" / "b" / "c", UserDir()};
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  const int count = 9;
  ASSERT_EQ(rep->WriteSetting("Count", &count, 1), S_OK);
  ASSERT_EQ(rep->SaveRepository(), S_OK);
  EXPECT_TRUE(fs::is_regular_file(tmp_.path() / "a" / "b" / "c" / "Test.toml"));
}

TEST_F(SettingRepositoryTest, LaterUserFoldersAreReadWhenTheFirstHasNoFile) {
  WriteBytes(tmp_.path() / "second" / "Test.toml", "Count = 33\n");
  VUNSettingStoreConfig config = Config();
  // A missing file in the first folder lets the second one supply the value. The order of the list
  // matters: reading goes down it until a file is found, while writing uses the first entry.
  config.userDirs = {UserDir(), tmp_.path() / "second"};
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  EXPECT_EQ(ReadInt(*rep, "Count"), 33);
  EXPECT_EQ(rep->SaveRepository(), S_OK);  // unchanged: nothing written anywhere
  EXPECT_FALSE(fs::exists(UserFile()));
  const int count = 34;
  ASSERT_EQ(rep->WriteSetting("Count", &count, 1), S_OK);
  ASSERT_EQ(rep->SaveRepository(), S_OK);  // the first folder is the one written
  EXPECT_NE(ReadBytes(UserFile()).find("Count = 34"), std::string::npos);
  EXPECT_EQ(ReadBytes(tmp_.path() / "second" / "Test.toml"), "Count = 33\n");
}

TEST_F(SettingRepositoryTest, NoUserFolderMeansSavesFail) {
  VUNSettingStoreConfig config = Config();
  // Without a folder the repository still works on its defaults; the problem shows when saving.
  // The save fails although nothing was changed, so an error here does not mean that a change was
  // lost.
  config.userDirs.clear();
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  EXPECT_EQ(ReadInt(*rep, "Count"), 5);
  EXPECT_LT(rep->SaveRepository(), 0);
  EXPECT_EQ(ReportsMentioning("no folder is configured"), 1) << AllReports();
}

TEST_F(SettingRepositoryTest, ResetToAdminValues) {
  WriteBytes(AdminFile(1), "Count = 50\n");
  WriteBytes(UserFile(), "Count = 60\nRatio = 3.0\nFlag = false\n");
  VUNSettingRepository& rep = Repo();
  EXPECT_EQ(ReadInt(rep, "Count"), 60);

  const char* names[] = {"Count", "Ratio"};
  // Each name falls back to the next value below the user's: Count to the administrator's 50, and
  // Ratio, which no administrator file sets, to its default of 0.5.
  EXPECT_EQ(rep.ResetToAdminValues(names, 2), S_OK);
  EXPECT_EQ(ReadInt(rep, "Count"), 50);  // the administrator's value, not the default
  EXPECT_EQ(ReadDouble(rep, "Ratio"), 0.5);
  EXPECT_EQ(ReadInt(rep, "Flag"), 0);  // not named
  EXPECT_EQ(InfoOf(rep, "Count").GetLevel(), 1);

  // Flag is valid and stands first, yet it must keep its value. The names have to be checked
  // together before the first reset is made.
  const char* bad[] = {"Flag", "Nope"};
  EXPECT_EQ(rep.ResetToAdminValues(bad, 2), E_INVALIDARG);  // nothing is reset then
  EXPECT_EQ(ReadInt(rep, "Flag"), 0);
  const char* null[] = {nullptr};
  EXPECT_EQ(rep.ResetToAdminValues(null, 1), E_INVALIDARG);

  // Rollback brings back 60 because the resets were not committed. It gives the next step, the
  // reset of every setting, something to undo again.
  EXPECT_EQ(rep.Rollback(), S_OK);  // a reset is a change like a write
  EXPECT_EQ(ReadInt(rep, "Count"), 60);
  EXPECT_EQ(rep.ResetToAdminValues(), S_OK);  // all
  EXPECT_EQ(ReadInt(rep, "Count"), 50);
  EXPECT_EQ(ReadInt(rep, "Flag"), 1);
  // A count of 0 means all settings even with a list of names at hand. A caller whose list may
  // turn out empty has to test for that first, or it resets everything.
  EXPECT_EQ(rep.ResetToAdminValues(names, 0), S_OK);  // count 0: all as well
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(ReadBytes(UserFile()).find("Count"), std::string::npos);
}

TEST_F(SettingRepositoryTest, AdministratorLevelsAndLocks) {
  // Level 1 (highest) sets Count and locks Ratio at its value; level 2 overrides Count,
  // tries Ratio, and locks Flag at the value it inherits from level 1.
  WriteBytes(AdminFile(1), "Count = 9\nRatio = 2.0\nFlag = false\nFree = 1\n\n[locks]\nRatio = true\n");
  // Count = false in this table is a valid entry that leaves the setting unlocked; it must not be
  // taken for a lock or for damage.
  WriteBytes(AdminFile(2), "Count = 7\nRatio = 3.0\n[locks]\nFlag = true\nCount = false\n");
  // The user file tries to override three settings. Ratio and Flag are locked above it, so just
  // Free = 2 gets through.
  WriteBytes(UserFile(), "Ratio = 5.0\nFlag = true\nFree = 2\n");
  VUNSettingRepository& rep = Repo();
  EXPECT_TRUE(reports_.empty()) << AllReports();

  EXPECT_EQ(ReadInt(rep, "Count"), 7);  // the lower level overrides the higher one
  VUNSettingInfo count = InfoOf(rep, "Count");
  EXPECT_EQ(count.GetLevel(), 2);
  EXPECT_FALSE(count.IsLocked());
  EXPECT_FALSE(count.IsModified());

  EXPECT_EQ(ReadDouble(rep, "Ratio"), 2.0);  // locked at level 1: level 2 and the user are ignored
  VUNSettingInfo ratio = InfoOf(rep, "Ratio");
  EXPECT_EQ(ratio.GetLevel(), 1);
  EXPECT_TRUE(ratio.IsLocked());
  EXPECT_EQ(ratio.GetLockLevel(), 1);
  EXPECT_FALSE(ratio.IsModified());
  EXPECT_EQ(LockOf(rep, "Ratio"), 'R');

  EXPECT_EQ(ReadInt(rep, "Flag"), 0);  // inherited by level 2 and locked there
  // The level of a value and the level of its lock are two things. Flag's false comes from level
  // 1, while the lock on it was set by level 2, so GetLevel gives 1 and GetLockLevel gives 2.
  VUNSettingInfo flag = InfoOf(rep, "Flag");
  EXPECT_EQ(flag.GetLevel(), 1);
  EXPECT_EQ(flag.GetLockLevel(), 2);
  EXPECT_EQ(LockOf(rep, "Flag"), 'R');

  EXPECT_EQ(ReadInt(rep, "Free"), 2);  // the user overrides an unlocked setting
  EXPECT_EQ(InfoOf(rep, "Free").GetLevel(), VUNSettingLevelUser);
  EXPECT_EQ(LockOf(rep, "Free"), 'V');
  EXPECT_EQ(InfoOf(rep, "Tint").GetLevel(), VUNSettingLevelDefault);
}

TEST_F(SettingRepositoryTest, LockedSettingsRefuseWritesWhoeverCalls) {
  WriteBytes(AdminFile(1), "Count = 9\n[locks]\nCount = true\n");
  VUNSettingRepository& rep = Repo();
  const int value = 10;
  const double real = 10;
  // The int and double forms and the access by slot are tried in turn, because a lock that one of
  // them missed could be got round by choosing another call.
  EXPECT_EQ(rep.WriteSetting("Count", &value, 1), E_ACCESSDENIED);
  EXPECT_EQ(rep.WriteSetting("Count", &real, 1), E_ACCESSDENIED);
  EXPECT_EQ(rep.WriteAt(rep.IndexOf("Count"), &real, 1), E_ACCESSDENIED);
  EXPECT_EQ(E_ACCESSDENIED, VUN_HR(0x80070005u));
  EXPECT_EQ(ReadInt(rep, "Count"), 9);
  const char* names[] = {"Count"};
  // Resetting a locked setting is not an error, because the reset leads to the value that the lock
  // already holds. That lets the reset of all settings succeed with locks present.
  EXPECT_EQ(rep.ResetToAdminValues(names, 1), S_OK);  // same value: fine
  EXPECT_EQ(ReadInt(rep, "Count"), 9);
  EXPECT_EQ(rep.ResetToAdminValues(), S_OK);
  EXPECT_EQ(ReadInt(rep, "Count"), 9);

  // A user session may not lock or unlock anything.
  EXPECT_EQ(rep.SetLock("Count", false), E_ACCESSDENIED);
  EXPECT_EQ(rep.SetLock("Ratio", true), E_ACCESSDENIED);
  EXPECT_EQ(rep.SetLockAt(rep.IndexOf("Ratio"), true), E_ACCESSDENIED);
  // The name is judged before the right to lock: an unknown setting gives E_INVALIDARG even in a
  // session that may not lock anything.
  EXPECT_EQ(rep.SetLock("Nope", true), E_INVALIDARG);
  EXPECT_EQ(LockOf(rep, "Count"), 'R');
  EXPECT_EQ(LockOf(rep, "Ratio"), 'V');
  const double ratio = 1.5;
  EXPECT_EQ(rep.WriteSetting("Ratio", &ratio, 1), S_OK);
  // The save has a real change, Ratio, so a file is written. The lock from the administrator's
  // file must not be copied into it.
  ASSERT_EQ(rep.SaveRepository(), S_OK);
  EXPECT_EQ(ReadBytes(UserFile()).find("locks"), std::string::npos);
}

TEST_F(SettingRepositoryTest, AdministratorSessionEditsLevelOne) {
  WriteBytes(AdminFile(2), "Count = 77\n");  // below level 1: not part of the admin session
  WriteBytes(UserFile(), "Count = 88\n");
  {
    VUNSettingRepository& admin = Repo(/*admin=*/true);
    EXPECT_EQ(admin.FilePath(), AdminFile(1));
    // The default 5 shows that neither the 77 of level 2 nor the user's 88 was loaded. An
    // administrator session starts from the defaults and its own level, so what it shows can
    // differ from what users get.
    EXPECT_EQ(ReadInt(admin, "Count"), 5);
    const int count = 42;
    ASSERT_EQ(admin.WriteSetting("Count", &count, 1), S_OK);
    EXPECT_EQ(InfoOf(admin, "Count").GetLevel(), 1);
    EXPECT_TRUE(InfoOf(admin, "Count").IsModified());
    // The order matters: Count is written first and locked second, because the lock also stops
    // this session's own writes, as the attempt with 43 shows.
    ASSERT_EQ(admin.SetLock("Count", true), S_OK);
    VUNSettingInfo info = InfoOf(admin, "Count");
    EXPECT_TRUE(info.IsLocked());
    EXPECT_EQ(info.GetLockLevel(), 1);
    // Small r stands for a lock the session has set itself and can lift, capital R for one that
    // comes from above and is out of its reach.
    EXPECT_EQ(LockOf(admin, "Count"), 'r');  // the session's own lock
    const int other = 43;
    EXPECT_EQ(admin.WriteSetting("Count", &other, 1), E_ACCESSDENIED);  // locks are access rights
    ASSERT_EQ(admin.SetLockAt(admin.IndexOf("Flag"), true), S_OK);      // locks the default value
    // The administrator's "administrator values" are the defaults.
    const double ratio = 4.5;
    ASSERT_EQ(admin.WriteSetting("Ratio", &ratio, 1), S_OK);
    // This reset covers everything but must pass over the locked Count. Ratio goes back to 0.5,
    // the default, and is then written again so that the saved file has a second value to show.
    ASSERT_EQ(admin.ResetToAdminValues(), S_OK);
    EXPECT_EQ(ReadDouble(admin, "Ratio"), 0.5);
    EXPECT_EQ(ReadInt(admin, "Count"), 42);  // locked: kept
    ASSERT_EQ(admin.WriteSetting("Ratio", &ratio, 1), S_OK);
    ASSERT_EQ(admin.SaveRepository(), S_OK);
  }
  // Flag is locked at its default, so it appears among the locks and not among the values. The
  // locks come in schema order, Flag before Count, although Count was locked first.
  EXPECT_EQ(
      ReadBytes(AdminFile(1)),
      "# Test settings of administration level 1, written by vun; values equal to the defaults are left out\n"
      "Count = 42\n"
      "Ratio = 4.5\n"
      "\n"
      "[locks]\n"
      "Flag = true\n"
      "Count = true\n");
  EXPECT_EQ(ReadBytes(UserFile()), "Count = 88\n");
  EXPECT_EQ(ReadBytes(AdminFile(2)), "Count = 77\n");

  // Level 1 says 42 and locks it, so the 77 from level 2 and the 88 from the user, both still in
  // their files, no longer count. Ratio has a value but no lock, so it stays open to the user.
  VUNSettingRepository& user = Repo();    // a later user session
  EXPECT_EQ(ReadInt(user, "Count"), 42);  // locked above: level 2 and the user file are ignored
  EXPECT_EQ(LockOf(user, "Count"), 'R');
  EXPECT_EQ(InfoOf(user, "Count").GetLockLevel(), 1);
  EXPECT_EQ(InfoOf(user, "Count").GetLevel(), 1);
  EXPECT_EQ(ReadDouble(user, "Ratio"), 4.5);
  EXPECT_EQ(LockOf(user, "Ratio"), 'V');
  EXPECT_EQ(InfoOf(user, "Ratio").GetLevel(), 1);
  EXPECT_EQ(LockOf(user, "Flag"), 'R');
  const int count = 1;
  EXPECT_EQ(user.WriteSetting("Count", &count, 1), E_ACCESSDENIED);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SettingRepositoryTest, AdministratorLocksFollowCommitAndRollback) {
  VUNSettingRepository& admin = Repo(/*admin=*/true);
  // Locks take part in commit and rollback just like values. The first rollback removes a lock
  // that was not committed, the later one restores a lock that was committed and then lifted.
  ASSERT_EQ(admin.SetLock("Count", true), S_OK);
  EXPECT_EQ(admin.Rollback(), S_OK);
  EXPECT_EQ(LockOf(admin, "Count"), 'V');
  ASSERT_EQ(admin.SetLock("Count", true), S_OK);
  ASSERT_EQ(admin.Commit(), S_OK);
  ASSERT_EQ(admin.SetLock("Count", false), S_OK);
  EXPECT_EQ(LockOf(admin, "Count"), 'V');
  const int count = 3;
  EXPECT_EQ(admin.WriteSetting("Count", &count, 1), S_OK);  // takes effect at once
  // One rollback undoes two changes, the lifted lock and the 3 written under cover of it, so Count
  // is back at 5 and locked again.
  EXPECT_EQ(admin.Rollback(), S_OK);
  EXPECT_EQ(LockOf(admin, "Count"), 'r');
  EXPECT_EQ(ReadInt(admin, "Count"), 5);
}

TEST_F(SettingRepositoryTest, AdministratorSessionReadsItsOwnLocks) {
  // Ratio is locked here without a value in the file. The lock still counts and holds the default
  // until the session lifts it.
  WriteBytes(AdminFile(1), "Count = 12\n[locks]\nCount = true\nRatio = true\n");
  VUNSettingRepository& admin = Repo(/*admin=*/true);
  EXPECT_EQ(ReadInt(admin, "Count"), 12);
  EXPECT_EQ(LockOf(admin, "Count"), 'r');
  EXPECT_EQ(LockOf(admin, "Ratio"), 'r');
  ASSERT_EQ(admin.SetLock("Ratio", false), S_OK);  // the administrator may unlock it
  const double ratio = 9;
  EXPECT_EQ(admin.WriteSetting("Ratio", &ratio, 1), S_OK);
  ASSERT_EQ(admin.SaveRepository(), S_OK);
  const std::string text = ReadBytes(AdminFile(1));
  // Both searches are needed: the lock that was not touched must survive the save, and the lifted
  // one must be gone. Looking for Ratio = true, not just Ratio, keeps the newly written value from
  // matching.
  EXPECT_NE(text.find("[locks]\nCount = true\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Ratio = true"), std::string::npos) << text;
}

TEST_F(SettingRepositoryTest, AdministratorSessionWithoutFolders) {
  VUNSettingStoreConfig config = Config(true);
  config.adminDirs.clear();
  VUNSettingRepository* admin = NewStore(config).Get("Test", false);
  EXPECT_EQ(ReadInt(*admin, "Count"), 5);
  // The lock is accepted because it changes memory alone. The missing folder comes up at the save,
  // with a report that speaks of administrator settings.
  EXPECT_EQ(admin->SetLock("Count", true), S_OK);
  EXPECT_LT(admin->SaveRepository(), 0);
  EXPECT_EQ(ReportsMentioning("no folder is configured for administrator settings"), 1) << AllReports();
}

// Damaged administrator files: what can be read is honoured, and when the locks cannot all be
// read, every setting of the repository is locked (a lock fails closed).
struct DamagedAdminCase {
  // This becomes the last part of the test's name, so it has to be unique and made of letters and
  // digits, as googletest requires.
  const char* name;
  std::string content;  // with Count locked at 9 when it can be read; "" for a folder in the way
  // True where the damage may hide a lock, so that no setting can be known to be free. False where
  // the locks can still be told, which leaves the other settings open.
  bool everythingLocked;
};

// Googletest finds this function through the argument's type and uses it in its messages. Printing
// the name keeps raw bytes and the oversized content out of the output.
void PrintTo(const DamagedAdminCase& c, std::ostream* out) {
  *out << c.name;
}

// Adds the damaged file as a parameter to the store fixture, so that one test body runs once for
// each entry of the list below.
class DamagedAdminFileTest : public StoreTest, public ::testing::WithParamInterface<DamagedAdminCase> {};

TEST_P(DamagedAdminFileTest, LocksFailClosed) {
  const DamagedAdminCase& c = GetParam();
  // An empty content means that a folder is created under the file's name, so that something
  // exists there which cannot be read as a file.
  if (c.content.empty())
    fs::create_directories(AdminFile(2));
  else
    WriteBytes(AdminFile(2), c.content);
  VUNSettingRepository& rep = Repo();
  const int value = 3;
  EXPECT_EQ(rep.WriteSetting("Count", &value, 1), E_ACCESSDENIED);
  EXPECT_EQ(LockOf(rep, "Count"), 'R');
  // For the folder and the oversized file no value can be expected, so the 9 is checked in the
  // other cases alone. The lock on Count is required in all of them, even where the value is not
  // available.
  if (c.content.size() < VUNSettingFileMaxSize && !c.content.empty()) {
    EXPECT_EQ(ReadInt(rep, "Count"), 9);
  }
  // Flag is not locked by a readable line in any of the cases, so it tells the two outcomes apart:
  // it can be written when the damage is limited and is refused when everything is locked.
  EXPECT_EQ(rep.WriteSetting("Flag", &value, 1), c.everythingLocked ? E_ACCESSDENIED : S_OK);
  const std::string refusal =
      AdminFile(2).string() + ": the locks of this administrator file cannot all be read";
  // One damaged file gives one message, not one for each setting it locks, and the milder cases
  // must not give this message at all.
  EXPECT_EQ(ReportsMentioning(refusal), c.everythingLocked ? 1 : 0) << AllReports();
  if (c.everythingLocked) {
    EXPECT_EQ(LockOf(rep, "Flag"), 'R');
    const double ratio = 1;
    EXPECT_EQ(rep.WriteSetting("Ratio", &ratio, 1), E_ACCESSDENIED);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedAdminFileTest,
    ::testing::Values(
        DamagedAdminCase{"MalformedValueLine", "Count = 9\nRatio = = 1\n[locks]\nCount = true\n", false},
        DamagedAdminCase{"InvalidByteInAComment", "Count = 9\n# \xff\n[locks]\n# \xfe\nCount = true\n",
                         false},
        DamagedAdminCase{"NonAsciiValueLine", "Count = 9\n\xcd\xad = 1\n[locks]\nCount = true\n", false},
        DamagedAdminCase{"DuplicateLocksTable", "Count = 9\n[locks]\nRatio = true\n[locks]\nCount = true\n",
                         false},
        DamagedAdminCase{"LockValueNotABoolean", "Count = 9\n[locks]\nCount = 1\n", false},
        DamagedAdminCase{"LockGivenTwice", "Count = 9\n[locks]\nCount = true\nCount = false\n", false},
        DamagedAdminCase{"MalformedLockLine", "Count = 9\n[locks]\nCount = true\nFlag = tru\n", true},
        DamagedAdminCase{"NonAsciiLockLine", "Count = 9\n[locks]\nCount = true\n\xcd\xad = true\n", true},
        DamagedAdminCase{"LocksInCapitals", "Count = 9\n[LOCKS]\nFlag = true\n[locks]\nCount = true\n", true},
        DamagedAdminCase{"LocksSubTable", "Count = 9\n[locks]\nCount = true\n[locks.sub]\nFlag = true\n",
                         true},
        DamagedAdminCase{"MalformedLocksHeader", "Count = 9\n[locks\nCount = true\n", true},
        DamagedAdminCase{"LocksAsAValue", "Count = 9\nlocks = { Count = true }\n", true},
        DamagedAdminCase{"LocksInADeepHeader",
                         "Count = 9\n[locks" +
                             [] {
                               std::string s;
                               for (int k = 0; k < 100; ++k) s += ".x";
                               return s;
                             }() +
                             "]\nCount = true\n",
                         true},
        DamagedAdminCase{"OverTheSizeLimit",
                         "Count = 9\n[locks]\nCount = true\n#" + std::string(VUNSettingFileMaxSize, 'x'),
                         true},
        DamagedAdminCase{"AFolderInTheWay", "", true}),
    [](const ::testing::TestParamInfo<DamagedAdminCase>& info) { return std::string(info.param.name); });

// A symbolic link that leads nowhere stands where the file should be: what it held is unknown.
TEST_F(SettingRepositoryTest, ADanglingLinkAsAnAdministratorFileLocksEverything) {
  fs::create_directories(AdminDir(2));
  fs::create_symlink(tmp_.path() / "nowhere.toml", AdminFile(2));
  VUNSettingRepository& rep = Repo();
  const int value = 3;
  EXPECT_EQ(rep.WriteSetting("Count", &value, 1), E_ACCESSDENIED);
  EXPECT_EQ(LockOf(rep, "Flag"), 'R');
  EXPECT_EQ(ReportsMentioning(AdminFile(2).string() + ": is a symbolic link that leads nowhere"), 1)
      << AllReports();
  EXPECT_EQ(ReportsMentioning(AdminFile(2).string() + ": the locks of this administrator file"), 1)
      << AllReports();
  // A user file that is such a link is no administrator file: nothing is locked by it.
  fs::remove(AdminFile(2));
  fs::create_directories(UserDir());
  fs::create_symlink(tmp_.path() / "nowhere.toml", UserFile());
  reports_.clear();
  EXPECT_EQ(Repo().WriteSetting("Count", &value, 1), S_OK);
}

TEST_F(SettingRepositoryTest, AnUnreadableAdministratorFileLocksEverything) {
  // Root can read a file whatever its permission bits are, so the refusal this test depends on
  // would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteBytes(AdminFile(1), "Count = 9\n[locks]\nCount = true\n");
  fs::permissions(AdminFile(1), fs::perms::none);
  VUNSettingRepository& rep = Repo();
  const int value = 3;
  // The file speaks of Count alone, but its content cannot be seen. Flag is tried because it has
  // to be locked as well when nothing is known about the locks.
  EXPECT_EQ(rep.WriteSetting("Flag", &value, 1), E_ACCESSDENIED);
  EXPECT_EQ(ReportsMentioning(AdminFile(1).string() + ": the locks of this administrator file"), 1)
      << AllReports();
}

TEST_F(SettingRepositoryTest, AnOpenRepositoryLockedByADamagedFileTakesNoNewSettings) {
  WriteBytes(AdminFile(1, "Scratch"), "Speed = 3\n[locks]\nSpeed = tru\n");
  NewStore();
  VUNSettingRepository* rep = VUNSettingRepository::GetRepository("Scratch");
  const int one = 1;
  EXPECT_EQ(rep->WriteSetting("Speed", &one, 1), E_ACCESSDENIED);
  // An open repository normally accepts names it has not seen. The broken lock line could have
  // meant any name, so a new one must be refused too, not just the Speed that has a value.
  EXPECT_EQ(rep->WriteSetting("New", &one, 1), E_ACCESSDENIED);
  EXPECT_EQ(ReadInt(*rep, "Speed"), 3);
}

// The system folder: no folder of the environment lifts its locks, and the environment's
// administrator folders override its unlocked values.
TEST_F(SettingRepositoryTest, TheSystemFolderIsTheHighestLevel) {
  const fs::path system = tmp_.path() / "system";
  // The system folder takes level 1 and moves the first configured folder down to level 2. Its
  // lock on Count beats the 8 from there, while its unlocked Ratio gives way to 3.0 and is then
  // locked at level 2.
  WriteBytes(system / "Test.toml", "Count = 3\nRatio = 2.0\n[locks]\nCount = true\n");
  WriteBytes(AdminFile(1), "Count = 8\nRatio = 3.0\n[locks]\nCount = true\nRatio = true\n");
  VUNSettingStoreConfig config = Config();
  config.systemAdminDir = system;
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  EXPECT_EQ(ReadInt(*rep, "Count"), 3);
  EXPECT_EQ(InfoOf(*rep, "Count").GetLockLevel(), 1);
  EXPECT_EQ(ReadDouble(*rep, "Ratio"), 3.0);
  EXPECT_EQ(InfoOf(*rep, "Ratio").GetLockLevel(), 2);

  config.adminDirs.clear();  // an empty VUNAdminSettingPath lifts nothing
  // The store is built anew because the change to config comes after the first store was made.
  // With the lower folder gone, Ratio falls back to the system's 2.0.
  rep = NewStore(config).Get("Test", false);
  const int value = 4;
  EXPECT_EQ(rep->WriteSetting("Count", &value, 1), E_ACCESSDENIED);
  EXPECT_EQ(ReadInt(*rep, "Count"), 3);
  EXPECT_EQ(ReadDouble(*rep, "Ratio"), 2.0);
  EXPECT_TRUE(reports_.empty()) << AllReports();

  // An administrator session without folders of its own edits the system folder.
  VUNSettingRepository* admin = NewStore([&] {
                                  // The copy leaves config itself in user mode. The list of
                                  // administrator folders has already been cleared in it, which is
                                  // what makes the system folder the one to be edited.
                                  VUNSettingStoreConfig c = config;
                                  c.adminMode = true;
                                  return c;
                                }())
                                    .Get("Test", false);
  EXPECT_EQ(admin->FilePath(), system / "Test.toml");
  EXPECT_EQ(LockOf(*admin, "Count"), 'r');
}

// An administrator session on folders of its own still reads the system folder above them:
// its locks hold, and only a session editing the system folder itself may lift them.
TEST_F(SettingRepositoryTest, AnAdministratorSessionKeepsTheSystemFoldersLocks) {
  const fs::path system = tmp_.path() / "system";
  WriteBytes(system / "Test.toml", "Count = 3\nRatio = 2.0\n[locks]\nCount = true\n");
  VUNSettingStoreConfig config = Config(true);
  config.systemAdminDir = system;
  VUNSettingRepository* admin = NewStore(config).Get("Test", false);
  EXPECT_EQ(admin->FilePath(), AdminFile(1));
  EXPECT_EQ(ReadInt(*admin, "Count"), 3);
  EXPECT_DOUBLE_EQ(ReadDouble(*admin, "Ratio"), 2.0);
  const int count = 4;
  EXPECT_EQ(admin->WriteSetting("Count", &count, 1), E_ACCESSDENIED);
  EXPECT_EQ(admin->SetLock("Count", false), E_ACCESSDENIED);
  EXPECT_EQ(LockOf(*admin, "Count"), 'R');
  EXPECT_EQ(InfoOf(*admin, "Count").GetLockLevel(), 1);
  const double ratio = 6.0;
  ASSERT_EQ(admin->WriteSetting("Ratio", &ratio, 1), S_OK);
  ASSERT_EQ(admin->SetLock("Ratio", true), S_OK);
  ASSERT_EQ(admin->SaveRepository(), S_OK) << AllReports();
  const std::string written = ReadBytes(AdminFile(1));
  EXPECT_EQ(written.find("Count"), std::string::npos) << written;
  EXPECT_NE(written.find("administration level 2"), std::string::npos) << written;

  // A user session sees both: the system folder's lock at level 1, the session's at level 2.
  config.adminMode = false;
  VUNSettingRepository* user = NewStore(config).Get("Test", false);
  EXPECT_EQ(ReadInt(*user, "Count"), 3);
  EXPECT_DOUBLE_EQ(ReadDouble(*user, "Ratio"), 6.0);
  EXPECT_EQ(InfoOf(*user, "Ratio").GetLockLevel(), 2);

  // The session that edits the system folder owns its locks.
  config.adminMode = true;
  config.adminDirs = {system};
  VUNSettingRepository* owner = NewStore(config).Get("Test", false);
  EXPECT_EQ(LockOf(*owner, "Count"), 'r');
  EXPECT_EQ(owner->SetLock("Count", false), S_OK);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SettingRepositoryTest, LocksInAUserFileAreIgnoredAndReported) {
  WriteBytes(UserFile(), "Count = 8\n\n[locks]\nCount = true\n");
  VUNSettingRepository& rep = Repo();
  // The value beside the unwanted table is still used. A lock in a user file costs one report and
  // has no other effect.
  EXPECT_EQ(ReadInt(rep, "Count"), 8);
  EXPECT_EQ(LockOf(rep, "Count"), 'V');
  ASSERT_EQ(reports_.size(), 1u) << AllReports();
  EXPECT_NE(reports_[0].find(UserFile().string()), std::string::npos);
  EXPECT_NE(reports_[0].find("locks"), std::string::npos);
}

// Looking repositories up in turn, by names that share their beginning, gives each its own,
// whichever was asked for last.
TEST_F(SettingRepositoryTest, EachNameGivesItsOwnRepositoryWhateverWasAskedBefore) {
  VUNSettingStore& store = NewStore();
  VUNSettingRepository* scratch = store.Get("Scratch", true);
  VUNSettingRepository* longer = store.Get("Scratch2", true);
  ASSERT_NE(scratch, nullptr);
  ASSERT_NE(longer, nullptr);
  EXPECT_NE(scratch, longer);
  // The view covers 7 of the 8 characters, and the byte after it is a 2, not a terminator. A
  // lookup that ignored the length and read on would find the other repository.
  const std::string_view prefixed("Scratch2", 7);  // "Scratch", not terminated there
  const struct {
    std::string_view name;
    bool create;
    VUNSettingRepository* expected;
  } lookups[] = {
      {"Scratch", false, scratch},  {"Scratch2", false, longer}, {prefixed, false, scratch},
      {"Scratc", false, nullptr},   {"Scratch", false, scratch}, {"Scratch2", true, longer},
      {"Scratch3", false, nullptr}, {"Scratch", false, scratch},
  };
  // The list moves between the two names, shorter and longer relatives and names that do not
  // exist. A lookup that kept its last result and compared only the beginning, or that remembered
  // a failure, would give a wrong pointer at some step.
  for (const auto& l : lookups) EXPECT_EQ(store.Get(l.name, l.create), l.expected) << l.name;
  // GetName returns a C string, so the stored name needs its own terminator even when it was asked
  // for through a view without one.
  EXPECT_STREQ(store.Get(prefixed, false)->GetName(), "Scratch");
  // Another store has repositories of its own under the same name.
  VUNSettingStore& other = NewStore();
  EXPECT_NE(other.Get("Scratch", true), scratch);
}

TEST_F(SettingRepositoryTest, OpenRepositoriesTakeAnyName) {
  NewStore();
  VUNSettingRepository* rep = VUNSettingRepository::GetRepository("Scratch", 0, 1, nullptr);
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(VUNSettingRepository::GetRepository("Scratch", 0, 1, nullptr), rep);
  // The third argument decides about creation: with 0 an unknown name gives null, with 1 the
  // repository is made. Even with 1, a null name or one that would lead out of the folder as a
  // file name gives null.
  EXPECT_EQ(VUNSettingRepository::GetRepository("Missing", 0, 0, nullptr), nullptr);
  EXPECT_EQ(VUNSettingRepository::GetRepository("../escape", 0, 1, nullptr), nullptr);
  EXPECT_EQ(VUNSettingRepository::GetRepository(nullptr, 0, 1, nullptr), nullptr);
  EXPECT_TRUE(rep->Schema().open);

  double d = 0;
  EXPECT_EQ(rep->ReadSetting("Width", &d, 1), E_INVALIDARG);  // nothing yet
  // In an open repository the first write fixes the type: an int array makes Width an Int, and a
  // double makes Scale a Real. The count is not fixed, so later writes may shorten or lengthen a
  // setting.
  const int widths[3] = {1, 2, 3};
  EXPECT_EQ(rep->WriteSetting("Width", widths, 3), S_OK);  // an int write: Int, count 3
  const double scale = 1.25;
  EXPECT_EQ(rep->WriteSetting("Scale", &scale, 1), S_OK);  // a double write: Real
  const double half = 2.5;
  // 2.5 is rounded to 3 because Width keeps its Int type, and its count drops from 3 to 1 because
  // one value was written.
  EXPECT_EQ(rep->WriteSetting("Width", &half, 1), S_OK);  // Int keeps its type; counts as written
  EXPECT_EQ(ReadAll(*rep, "Width", 1), (std::vector<double>{3}));
  const int two = 2;
  EXPECT_EQ(rep->WriteSetting("Scale", &two, 1), S_OK);
  EXPECT_EQ(ReadDouble(*rep, "Scale"), 2.0);
  EXPECT_EQ(rep->WriteSetting("Scale", &scale, 1), S_OK);
  EXPECT_EQ(rep->WriteSetting("Width", widths, 3), S_OK);
  EXPECT_GE(rep->IndexOf("Width"), 0);

  // This name is taken by the table of locks, so a setting called the same could not be told from
  // it in the file. Empty names, line breaks and bytes outside ASCII are refused as well, whereas
  // spaces and dots are allowed.
  EXPECT_EQ(rep->WriteSetting("locks", &two, 1), E_INVALIDARG);
  EXPECT_EQ(rep->WriteSetting("", &two, 1), E_INVALIDARG);
  EXPECT_EQ(rep->WriteSetting("bad\nname", &two, 1), E_INVALIDARG);
  EXPECT_EQ(rep->WriteSetting("bad\xff", &two, 1), E_INVALIDARG);
  EXPECT_EQ(rep->WriteSetting("with space.and dot", &two, 1), S_OK);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(rep->WriteSetting("NotANumber", &nan, 1), E_INVALIDARG);
  // The refused write must not leave an empty setting behind: the name still has no slot.
  EXPECT_EQ(rep->IndexOf("NotANumber"), -1);

  ASSERT_EQ(rep->SaveRepository(), S_OK);
  // Width was written before Scale but comes after it, so the order here is by name and not by
  // time of writing. The last name needs quotes, because in TOML a bare key cannot contain a space
  // and a dot would split it in two.
  EXPECT_EQ(ReadBytes(UserFile("Scratch")),
            "# Scratch settings of the user, written by vun; values equal to the administrator settings are "
            "left out\n"
            "Scale = 1.25\n"
            "Width = [1, 2, 3]\n"
            "\"with space.and dot\" = 2\n");

  VUNSettingRepository* again = NewStore().Get("Scratch", true);
  EXPECT_EQ(ReadAll(*again, "Width", 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ReadDouble(*again, "Scale"), 1.25);
  EXPECT_EQ(ReadInt(*again, "with space.and dot"), 2);
  EXPECT_EQ(InfoOf(*again, "Scale").GetLevel(), VUNSettingLevelUser);
  // Reset: no administrator value, so the setting is gone again.
  const char* names[] = {"Scale"};
  // With a schema a reset falls back to a default. Here there is none, so the setting disappears
  // and reading it fails until the rollback brings it back.
  EXPECT_EQ(again->ResetToAdminValues(names, 1), S_OK);
  EXPECT_EQ(again->ReadSetting("Scale", &d, 1), E_INVALIDARG);
  EXPECT_EQ(again->Rollback(), S_OK);
  EXPECT_EQ(ReadDouble(*again, "Scale"), 1.25);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

// Slot reads of an open repository stay right while it takes new settings: every earlier
// setting reads, by its slot, what was written to it after the repository grew.
TEST_F(SettingRepositoryTest, SlotReadsFollowAnOpenRepositoryAsItGrows) {
  VUNSettingRepository* rep = NewStore().Get("Scratch", true);
  ASSERT_NE(rep, nullptr);
  std::vector<int> slots;
  for (int n = 0; n < 200; ++n) {
    const std::string name = "Setting" + std::to_string(n);
    const double first = n;
    ASSERT_EQ(rep->WriteSetting(name.c_str(), &first, 1), S_OK) << name;
    slots.push_back(rep->IndexOf(name.c_str()));
    ASSERT_GE(slots.back(), 0) << name;
  }
  for (int n = 0; n < 200; ++n) {
    const double later[2] = {1000.0 + n, -1.0 - n};  // a new count too: the values are replaced
    ASSERT_EQ(rep->WriteAt(slots[static_cast<std::size_t>(n)], later, 2), S_OK) << n;
  }
  for (int n = 0; n < 200; ++n) {
    double v[3] = {0, 0, 0};
    EXPECT_EQ(rep->ReadAt(slots[static_cast<std::size_t>(n)], v, 3), E_INVALIDARG) << n;  // two stored
    EXPECT_EQ(v[0], 1000.0 + n) << n;
    EXPECT_EQ(v[1], -1.0 - n) << n;
    EXPECT_EQ(v[2], 0) << n;
  }
}

// A schema row whose name an earlier row has already is reported and never read: the name and
// the slot reads give the first row, the second row's slot reads nothing.
TEST_F(SettingRepositoryTest, ASecondSchemaRowOfANameIsNeverRead) {
  VUNSettingStore& store = NewStore();
  VUNSettingSchema schema;
  schema.entries.push_back({"Speed", VUNSettingType::Int, 1, {3}, 0, 10});
  schema.entries.push_back({"Speed", VUNSettingType::Real, 1, {7.5}, 0, 10});
  schema.entries.push_back({"Size", VUNSettingType::Int, 1, {4}, 0, 10});
  store.Define("Twice", schema);
  VUNSettingRepository* rep = store.Get("Twice", false);
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(ReportsMentioning("schema row Speed is defined twice; the second is ignored"), 1) << AllReports();
  EXPECT_EQ(rep->IndexOf("Speed"), 0);
  EXPECT_EQ(rep->IndexOf("Size"), 2);
  double v = -1;
  EXPECT_EQ(rep->ReadAt(0, &v, 1), S_OK);
  EXPECT_EQ(v, 3);
  v = -1;
  EXPECT_EQ(rep->ReadAt(1, &v, 1), E_INVALIDARG);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(rep->WriteAt(1, &v, 1), E_INVALIDARG);
  EXPECT_EQ(rep->ReadAt(2, &v, 1), S_OK);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(rep->SettingNames(), (std::vector<std::string>{"Speed", "Size"}));
}

TEST_F(SettingRepositoryTest, OpenRepositoriesReadAdministratorFiles) {
  // Ghost is locked but has no value anywhere. The lock has to be kept for a name the repository
  // does not know yet, or a user could create the setting that the administrator has ruled out.
  WriteBytes(AdminFile(1, "Scratch"), "Speed = 3\nOn = true\n[locks]\nOn = true\nGhost = true\n");
  NewStore();
  VUNSettingRepository* rep = VUNSettingRepository::GetRepository("Scratch");
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(ReadInt(*rep, "Speed"), 3);
  EXPECT_EQ(InfoOf(*rep, "Speed").GetLevel(), 1);
  EXPECT_EQ(LockOf(*rep, "On"), 'R');
  const int one = 1;
  EXPECT_EQ(rep->WriteSetting("Ghost", &one, 1), E_ACCESSDENIED);  // locked without a value
  const double half = 0.5;
  // Speed is an Int because the file writes 3 and not 3.0. The 0.5 is therefore rounded, upwards,
  // to 1 instead of being stored as a real.
  EXPECT_EQ(rep->WriteSetting("Speed", &half, 1), S_OK);  // Int from the file: rounds
  EXPECT_EQ(ReadInt(*rep, "Speed"), 1);
}

TEST_F(SettingRepositoryTest, DefineBeforeFirstUse) {
  VUNSettingStore& store = NewStore();
  VUNSettingSchema schema;
  VUNSettingSchemaEntry e;
  e.name = "Only";
  e.type = VUNSettingType::Int;
  e.defaults = {3};
  e.min = 0;
  e.max = 10;
  schema.entries.push_back(e);
  // A schema has to be defined before the first Get of its name. The repository can then be had
  // without the create flag, which an undefined name would need.
  store.Define("Later", schema);
  VUNSettingRepository* rep = store.Get("Later", false);
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(ReadInt(*rep, "Only"), 3);
  // Replacing the schema now would pull the settings away from the repository pointer already
  // handed out, so Only must keep its slot afterwards.
  store.Define("Later", VUNSettingSchema{});  // already in use: ignored, reported
  EXPECT_EQ(store.Get("Later", false), rep);
  EXPECT_EQ(rep->IndexOf("Only"), 0);
  EXPECT_EQ(ReportsMentioning("already in use"), 1) << AllReports();
  EXPECT_EQ(store.Get("Undefined", false), nullptr);
}

// A schema given by the function that makes it: made when the repository is first opened,
// once, and replaced like any schema before then.
int madeSchemas = 0;
VUNSettingSchema OneSetting() {
  ++madeSchemas;
  VUNSettingSchema schema;
  VUNSettingSchemaEntry e;
  e.name = "Made";
  e.type = VUNSettingType::Int;
  e.defaults = {4};
  e.min = 0;
  e.max = 10;
  schema.entries.push_back(e);
  return schema;
}

TEST_F(SettingRepositoryTest, ASchemaMadeOnFirstUse) {
  VUNSettingStore& store = NewStore();
  madeSchemas = 0;
  store.Define("Lazy", &OneSetting);
  store.Define("Replaced", &OneSetting);
  store.Define("Replaced", VUNSettingSchema{});
  EXPECT_EQ(madeSchemas, 0);
  const std::vector<std::string> names = store.RepositoryNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Lazy"), names.end());
  VUNSettingRepository* rep = store.Get("Lazy", false);
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(ReadInt(*rep, "Made"), 4);
  EXPECT_EQ(store.Get("Lazy", false), rep);
  VUNSettingRepository* replaced = store.Get("Replaced", false);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->IndexOf("Made"), -1);
  EXPECT_EQ(madeSchemas, 1);
  store.Define("Lazy", &OneSetting);  // already in use: ignored, reported
  EXPECT_EQ(store.Get("Lazy", false), rep);
  EXPECT_EQ(madeSchemas, 1);
  EXPECT_EQ(ReportsMentioning("already in use"), 1) << AllReports();
}

// One setting described by name is the row the whole description lists, for every setting of
// every standard repository; a name it does not list (a former name, an unknown one) has none.
TEST_F(SettingRepositoryTest, OneSettingDescribedByNameIsItsRowOfTheWholeDescription) {
  VUNSettingStore& store = NewStore();
  for (const std::string& repositoryName : store.RepositoryNames()) {
    VUNSettingRepository* rep = store.Get(repositoryName, false);
    ASSERT_NE(rep, nullptr) << repositoryName;
    for (const VUNSettingDescription& d : rep->Describe()) {
      const std::optional<VUNSettingDescription> one = rep->Describe(d.name.c_str());
      ASSERT_TRUE(one) << repositoryName << "." << d.name;
      EXPECT_EQ(one->name, d.name);
      EXPECT_EQ(one->type, d.type) << d.name;
      EXPECT_EQ(one->count, d.count) << d.name;
      EXPECT_EQ(one->ranged, d.ranged) << d.name;
      EXPECT_EQ(one->min, d.min) << d.name;
      EXPECT_EQ(one->max, d.max) << d.name;
      EXPECT_EQ(one->single, d.single) << d.name;
      EXPECT_EQ(one->value, d.value) << d.name;
      EXPECT_EQ(one->adminValue, d.adminValue) << d.name;
      EXPECT_EQ(one->locked, d.locked) << d.name;
    }
    EXPECT_FALSE(rep->Describe("NoSuchSetting")) << repositoryName;
    EXPECT_FALSE(rep->Describe(nullptr)) << repositoryName;
  }
  VUNSettingRepository* cluster = store.Get(VUNRepCluster, false);
  ASSERT_NE(cluster, nullptr);
  EXPECT_TRUE(cluster->Describe("ClusterFrustumCulling"));
  EXPECT_FALSE(cluster->Describe("FrustumCulling"));  // the name of earlier files only
}

TEST_F(SettingRepositoryTest, CurrentStore) {
  VUNSettingStore& mine = NewStore();  // made current by the fixture
  EXPECT_EQ(&VUNSettingStore::Current(), &mine);
  EXPECT_EQ(VUNSettingRepository::GetRepository("Test", 0, 0, nullptr), mine.Get("Test", false));
  // SetCurrent returns the store that was current before, so a caller can put it back. Passing
  // null means that no store is set, and Current then falls back to the default one.
  VUNSettingStore* previous = VUNSettingStore::SetCurrent(nullptr);
  EXPECT_EQ(previous, &mine);
  VUNSettingStore& fallback = VUNSettingStore::Current();  // the default one, from the environment
  EXPECT_NE(&fallback, &mine);
  EXPECT_EQ(&VUNSettingStore::Current(), &fallback);
  EXPECT_NE(fallback.Get(VUNRepVisualization, false), nullptr);
  // The return value is null and not the fallback, since the default store only stands in and was
  // not set by anyone.
  EXPECT_EQ(VUNSettingStore::SetCurrent(&mine), nullptr);
  {
    // The inner scope ends the store's life while it is current. Its destructor has to withdraw
    // it, or Current would go on returning an object that no longer exists; note that the earlier
    // store, mine, does not come back.
    VUNSettingStore temporary(Config());
    EXPECT_EQ(VUNSettingStore::SetCurrent(&temporary), &mine);
  }  // destroyed while current: the default store takes over
  EXPECT_EQ(&VUNSettingStore::Current(), &fallback);
}

TEST_F(SettingRepositoryTest, ConfigurationFromTheEnvironment) {
  {
    // The text has an empty part in the middle and one at the end, and the next variable has one
    // at the start. They must vanish and not turn into an empty path, and the order of the others
    // must be kept, since it decides which folder is first.
    VUNScopedEnv user("VUNUserSettingPath", "/a/one::/b/two:");
    VUNScopedEnv admin("VUNAdminSettingPath", ":/site:/corp");
    VUNScopedEnv mode("VUNAdminMode", "1");
    const VUNSettingStoreConfig config = VUNSettingStoreConfig::FromEnvironment();
    EXPECT_EQ(config.userDirs, (std::vector<fs::path>{"/a/one", "/b/two"}));
    EXPECT_EQ(config.adminDirs, (std::vector<fs::path>{"/site", "/corp"}));
    EXPECT_EQ(config.systemAdminDir, VUNSettingStoreConfig::SystemAdminDir());
    EXPECT_TRUE(config.adminMode);
  }
  {
    VUNScopedEnv user("VUNUserSettingPath", std::nullopt);
    VUNScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/config");
    VUNScopedEnv admin("VUNAdminSettingPath", std::nullopt);
    // Administrator mode needs the value 1; yes is not enough, as the check at the end of this
    // block shows.
    VUNScopedEnv mode("VUNAdminMode", "yes");
    const VUNSettingStoreConfig config = VUNSettingStoreConfig::FromEnvironment();
    EXPECT_EQ(config.userDirs, (std::vector<fs::path>{"/xdg/config/vun"}));
    EXPECT_TRUE(config.adminDirs.empty());
    // Always read, whatever the environment says.
    EXPECT_EQ(config.systemAdminDir, VUNSettingStoreConfig::SystemAdminDir());
    EXPECT_TRUE(config.systemAdminDir.is_absolute());
    EXPECT_FALSE(config.adminMode);
  }
  {
    // An empty variable counts as if it were not set, so the search goes on. With XDG_CONFIG_HOME
    // missing too, the folder comes from HOME with .config/vun added.
    VUNScopedEnv user("VUNUserSettingPath", "");
    VUNScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    VUNScopedEnv home("HOME", "/home/someone");
    VUNScopedEnv mode("VUNAdminMode", std::nullopt);
    const VUNSettingStoreConfig config = VUNSettingStoreConfig::FromEnvironment();
    EXPECT_EQ(config.userDirs, (std::vector<fs::path>{"/home/someone/.config/vun"}));
    EXPECT_FALSE(config.adminMode);
    EXPECT_FALSE(config.report);  // reports go to standard error
  }
}

TEST_F(SettingRepositoryTest, ReportsGoToStandardErrorByDefault) {
  VUNSettingStoreConfig config = Config();
  config.report = nullptr;
  WriteBytes(UserFile(), "Count = oops\n");
  // Capturing has to begin before the store is asked for the repository, because the bad line is
  // reported while the file is being loaded.
  testing::internal::CaptureStderr();
  VUNSettingRepository* rep = NewStore(config).Get("Test", false);
  const std::string err = testing::internal::GetCapturedStderr();
  // Reading goes on after the report: the value that could not be parsed falls back to the default
  // of 5.
  EXPECT_EQ(ReadInt(*rep, "Count"), 5);
  EXPECT_NE(err.find(UserFile().string()), std::string::npos) << err;
}

// The standard repositories, as the lead's VUNDefineStandardRepositories declares them.
TEST_F(SettingRepositoryTest, VisualizationRepository) {
  {
    NewStore();
    VUNSettingRepository* viz = VUNSettingRepository::GetRepository(VUNRepVisualization, 0, 1, nullptr);
    ASSERT_NE(viz, nullptr);
    EXPECT_FALSE(viz->Schema().open);
    // The slot constants are used in place of names, so they have to agree with the order of the
    // schema. The first setting checked and the last one, at the slot count less 1, would reveal
    // most shifts between the two.
    EXPECT_EQ(viz->IndexOf("HaloMode"), VUNVizSlot_HaloMode);
    EXPECT_EQ(viz->IndexOf("OpaqueFaces"), VUNVizSlotCount - 1);
    EXPECT_EQ(ReadAll(*viz, "BackgroundRGB", 3), (std::vector<double>{0x33, 0x33, 0x66}));
    EXPECT_EQ(ReadDouble(*viz, "StaticLOD"), 0.5);
    const int halo = 1, rgb[3] = {1, 2, 3};
    const double lod = 12.5;
    ASSERT_EQ(viz->WriteSetting("HaloMode", &halo, 1), S_OK);
    ASSERT_EQ(viz->WriteSetting("BackgroundRGB", rgb, 3), S_OK);
    ASSERT_EQ(viz->WriteAt(VUNVizSlot_StaticLOD, &lod, 1), S_OK);
    // A double goes in by slot, yet the file has to show 3 and not 3.0, because this setting is an
    // integer.
    const double cull = 3;
    ASSERT_EQ(viz->WriteAt(VUNVizSlot_BackFaceCullingMode, &cull, 1), S_OK);
    ASSERT_EQ(viz->SaveRepository(), S_OK);
    EXPECT_EQ(viz->FilePath(), UserFile("Visualization"));
  }
  const std::string text = ReadBytes(UserFile("Visualization"));
  // The line break in front makes the search match a whole line, so a longer name that ends the
  // same way cannot satisfy it. It works for the first value too, because the heading stands above
  // it.
  EXPECT_NE(text.find("\nBackgroundRGB = [1, 2, 3]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nStaticLOD = 12.5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nHaloMode = true\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nBackFaceCullingMode = 3\n"), std::string::npos) << text;

  NewStore();
  VUNSettingRepository* viz = VUNSettingRepository::GetRepository(VUNRepVisualization, 0, 1, nullptr);
  EXPECT_EQ(ReadInt(*viz, "HaloMode"), 1);
  EXPECT_EQ(ReadAll(*viz, "BackgroundRGB", 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ReadDouble(*viz, "StaticLOD"), 12.5);
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

TEST_F(SettingRepositoryTest, EveryStandardRepositoryLoads) {
  VUNSettingStore& store = NewStore();
  for (const char* name :
       {VUNRepVisualization, VUNRepVrml, VUNRepPMBAdhesion, VUNRepLinetype, VUNRepThickness, VUNRepVirtual,
        VUNRepCluster, VUNRepVRCommands, VUNRepFrameGeneral, VUNRepNamedViews}) {
    VUNSettingRepository* rep = store.Get(name, false);
    ASSERT_NE(rep, nullptr) << name;
    EXPECT_STREQ(rep->GetName(), name);
    EXPECT_EQ(rep->SaveRepository(), S_OK) << name;  // unchanged: nothing written
  }
  EXPECT_FALSE(fs::exists(UserDir()));
  EXPECT_TRUE(reports_.empty()) << AllReports();
}

// A single administrator folder is level 1 without the system folder and level 2 below it:
// the level and lock in the words every route shows.
TEST_F(SettingRepositoryTest, OneAdministratorFolderIsNumberedAfterTheSystemFolderWhenThereIsOne) {
  WriteBytes(AdminFile(1), "Count = 8\n[locks]\nCount = true\n");
  const fs::path system = tmp_.path() / "system";
  const struct {
    bool withSystem;
    const char* level;
    const char* lock;
  } cases[] = {
      {false, "Set at administration level 1", "Locked at administration level 1"},
      {true, "Set at administration level 2", "Locked at administration level 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.withSystem ? "with the system folder" : "without the system folder");
    if (c.withSystem) WriteBytes(system / "Test.toml", "Ratio = 2.0\n");
    VUNSettingStoreConfig config = Config();
    config.systemAdminDir = system;
    VUNSettingRepository* rep = NewStore(config).Get("Test", false);
    VUNUnicodeString level, lock;
    VUNSysSettingController::MapLevel(InfoOf(*rep, "Count"), level);
    VUNSysSettingController::MapLock(InfoOf(*rep, "Count"), lock);
    EXPECT_EQ(level.str(), c.level);
    EXPECT_EQ(lock.str(), c.lock);
  }
}
}  // namespace
