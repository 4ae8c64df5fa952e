// The settings verbs of vunhost follow one grammar and one set of messages whichever route a
// setting takes: an automation controller's attribute (dispatch) or a setting of a
// repository without a controller (the settings store). Each row has a twin on the other
// route.
#include <string>

#include "VUNHostRunTest.h"

namespace {
// A value written, saved, and read back by another process: printed as it was typed, as its
// shortest text (never rounded to three decimals).
struct ValueRow {
  const char* name;
  const char* route;  // the options that choose the route
  const char* assignment;
  const char* got;     // what get prints
  const char* listed;  // the start of its list line
};

const ValueRow kValues[] = {
    {"ControllerRealOfFourDecimals", "", "AntiAliasingOffset=0.0625", "AntiAliasingOffset=0.0625",
     "AntiAliasingOffset real 0.0625 "},
    {"StoreRealOfFourDecimals", "--repository NamedViews", "X_FirstAxis=0.0625", "X_FirstAxis=0.0625",
     "X_FirstAxis real 0.0625 "},
    {"ControllerSmallReal", "--controller visualization", "AntiAliasingOffset=0.0001",
     "AntiAliasingOffset=1e-04", "AntiAliasingOffset real 1e-04 "},
    {"StoreSmallReal", "--repository NamedViews", "X_FirstAxis=0.0001", "X_FirstAxis=1e-04",
     "X_FirstAxis real 1e-04 "},
    {"ControllerRealKeptAsAFloat", "--repository Visualization", "AntiAliasingOffset=0.3",
     "AntiAliasingOffset=0.3", "AntiAliasingOffset real 0.3 "},
    {"StoreRealKeptAsAFloat", "--repository Thickness",
     "MM=0.3,0.25,0.35,0.5,0.7,1,1.4,2,2.5,3,3.5,4,4.5,5,5.5,6,6.5,7,7.5,8,8.5,9,9.5,10,10.5,11,11.5,12,12.5,"
     "13,13.5,14,14.5,15,15.5,16,16.5,17,17.5,18,18.5,19,19.5,20,20.5,21,21.5,22,22.5,23,23.5,24,"
     "24.5,25,25.5",
     "MM=0.3,0.25,", "MM real[55] 0.3,0.25,"},
    // The largest float: the bound of the range, read back from the text it is saved as.
    {"ControllerRealAtTheFloatBound", "", "FollowGroundAltitude=3.4028235e38",
     "FollowGroundAltitude=3.4028235e+38", "FollowGroundAltitude real 3.4028235e+38 "},
    {"StoreRealAtTheFloatBound", "--repository Visualization", "FlyCollisionSphereRadius=3.4028235e38",
     "FlyCollisionSphereRadius=3.4028235e+38", "FlyCollisionSphereRadius real 3.4028235e+38 "},
    {"ControllerBooleanOne", "", "HaloMode=1", "HaloMode=true", "HaloMode boolean true "},
    {"StoreBooleanOne", "--repository VirtualReality", "CompassWithVR=1", "CompassWithVR=true",
     "CompassWithVR boolean true "},
    // The boolean words of the options' --do are those of the settings, on every route.
    {"ControllerBooleanOn", "", "HaloMode=on", "HaloMode=true", "HaloMode boolean true "},
    {"StoreBooleanOn", "--repository VirtualReality", "CompassWithVR=on", "CompassWithVR=true",
     "CompassWithVR boolean true "},
    {"ControllerBooleanYes", "--repository Visualization", "HaloMode=yes", "HaloMode=true",
     "HaloMode boolean true "},
    {"StoreBooleanNo", "--repository VirtualReality", "CompassWithVR=no", "CompassWithVR=false",
     "CompassWithVR boolean false "},
    {"ControllerBooleanOff", "--controller visualization", "ColorBackgroundMode=off",
     "ColorBackgroundMode=false", "ColorBackgroundMode boolean false "},
    // A new setting of an open repository is a boolean when its words are; 1 is an integer.
    {"NewSettingBooleanOn", "--repository Linetype", "Snapped=on", "Snapped=true", "Snapped boolean true "},
    {"NewSettingBooleansYesNo", "--repository Linetype", "Marks=yes,no,off", "Marks=true,false,false",
     "Marks boolean[3] true,false,false "},
    {"NewSettingIntegerOne", "--repository Linetype", "Count=1", "Count=1", "Count integer 1 "},
};

class HostSettingValueRouteTest : public VUNHostRunTest, public ::testing::WithParamInterface<ValueRow> {};

TEST_P(HostSettingValueRouteTest, AWrittenValueReadsBackInTheSameWords) {
  const ValueRow& row = GetParam();
  const std::string route = row.route;
  const std::string name = std::string(row.assignment).substr(0, std::string(row.assignment).find('='));
  const VUNHostRun set = Host("settings set " + route + " " + row.assignment + " --save");
  ASSERT_EQ(set.status, 0) << set.err;
  const VUNHostRun get = Host("settings get " + route + " " + name);
  EXPECT_EQ(get.status, 0) << get.err;
  EXPECT_EQ(get.out.rfind(row.got, 0), 0u) << get.out;
  EXPECT_EQ(Lines(Host("settings list " + route).out, row.listed), 1) << row.listed;
}

INSTANTIATE_TEST_SUITE_P(Routes, HostSettingValueRouteTest, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

// A command refused with the same words on both routes, and nothing written.
struct RefusalRow {
  const char* name;
  const char* arguments;
  int status;
  const char* message;
};

const RefusalRow kRefusals[] = {
    {"ControllerBooleanWord", "settings set HaloMode=maybe --save", 2,
     "vunhost settings set: bad value for HaloMode (boolean): expected true/false, on/off, yes/no or 1/0\n"},
    {"StoreBooleanWord", "settings set --repository VirtualReality CompassWithVR=maybe --save", 2,
     "vunhost settings set: bad value for CompassWithVR (boolean): expected true/false, on/off, yes/no or "
     "1/0\n"},
    {"ControllerIntegerOfAReal", "settings set FlySpeed=1.5 --save", 2,
     "vunhost settings set: bad value for FlySpeed (integer): expected an integer\n"},
    {"StoreIntegerOfAReal", "settings set --repository VirtualReality MaxFrequency=1.5 --save", 2,
     "vunhost settings set: bad value for MaxFrequency (integer): expected an integer\n"},
    {"ControllerOutsideRange", "settings set --repository Visualization AntiAliasingOffset=2 --save", 1,
     "vunhost settings set: AntiAliasingOffset: 2 is outside 0..1\n"},
    {"StoreOutsideRange", "settings set --repository NamedViews X_FirstAxis=2 --save", 1,
     "vunhost settings set: X_FirstAxis: 2 is outside -1..1\n"},
    // A repository named on the command line is named in the message, with its own list.
    {"ControllerUnknownOfARepository", "settings get --repository Visualization Nope", 2,
     "vunhost settings get: unknown setting Nope of the Visualization repository. Run 'vunhost settings "
     "list --repository Visualization' for its settings.\n"},
    {"StoreUnknownOfARepository", "settings get --repository NamedViews Nope", 2,
     "vunhost settings get: unknown setting Nope of the NamedViews repository. Run 'vunhost settings list "
     "--repository NamedViews' for its settings.\n"},
    {"ControllerLockOfAUser", "settings lock --repository Visualization HaloMode --save", 1,
     "vunhost settings lock: HaloMode: locks change only in an administrator session (VUNAdminMode=1)\n"},
    {"StoreLockOfAUser", "settings lock --repository VirtualReality CompassWithVR --save", 1,
     "vunhost settings lock: CompassWithVR: locks change only in an administrator session "
     "(VUNAdminMode=1)\n"},
    // One value of a list.
    {"ListIndexPastTheEnd", "settings set --repository Thickness Pixel[3]=4 Pixel[55]=1", 2,
     "vunhost settings set: Pixel[55]: Pixel has 55 values, Pixel[0] to Pixel[54]\n"},
    {"ListValueOutsideRange", "settings set --repository Thickness Pixel[3]=16000", 1,
     "vunhost settings set: Pixel[3]: 16000 is outside 1..16\n"},
    {"ListValueOfTheWrongType", "settings set --repository Thickness Pixel[1]=2.5", 2,
     "vunhost settings set: bad value for Pixel[1] (integer): expected an integer\n"},
    {"ListIndexNotANumber", "settings set --repository Thickness Pixel[x]=1", 2,
     "vunhost settings set: expected NAME=VALUE or NAME[N]=VALUE, got Pixel[x]=1. Run 'vunhost settings set "
     "--help' for usage.\n"},
    {"IndexOfASingleValue", "settings set StaticLOD[1]=1", 2,
     "vunhost settings set: StaticLOD[1]: StaticLOD is a single value; set it as StaticLOD=VALUE\n"},
    {"IndexOfAColour", "settings set BackgroundRGB[1]=1", 2,
     "vunhost settings set: BackgroundRGB[1]: BackgroundRGB is a single value; set it as "
     "BackgroundRGB=VALUE\n"},
};

class HostSettingRefusalRouteTest : public VUNHostRunTest,
                                    public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(HostSettingRefusalRouteTest, IsRefusedInTheSameWordsAndWritesNothing) {
  const RefusalRow& row = GetParam();
  const VUNHostRun r = Host(row.arguments);
  EXPECT_EQ(r.status, row.status);
  EXPECT_EQ(r.err, row.message);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(std::filesystem::is_empty(user_));
}

INSTANTIATE_TEST_SUITE_P(Routes, HostSettingRefusalRouteTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {
// set and reset save what they change, on both routes; a dry run checks, prints what it would
// give and saves nothing.
struct SaveRow {
  const char* name;
  const char* route;
  const char* assignment;
  const char* got;       // what get prints after the set
  const char* original;  // what get prints before it (the administrator value)
};

const SaveRow kSaves[] = {
    {"Controller", "", "StaticLOD=2.5", "StaticLOD=2.5\n", "StaticLOD=0.5\n"},
    {"ControllerRepository", "--repository Visualization", "HaloMode=on", "HaloMode=true\n",
     "HaloMode=false\n"},
    {"Store", "--repository NamedViews", "X_FirstAxis=0.5", "X_FirstAxis=0.5\n", "X_FirstAxis=1\n"},
};

class HostSettingSaveRouteTest : public VUNHostRunTest, public ::testing::WithParamInterface<SaveRow> {
 protected:
  std::string Name() const {
    const std::string assignment = GetParam().assignment;
    return assignment.substr(0, assignment.find('='));
  }
  std::string Get() { return Host(std::string("settings get ") + GetParam().route + " " + Name()).out; }
};

TEST_P(HostSettingSaveRouteTest, SetAndResetSaveWithoutBeingAsked) {
  const SaveRow& row = GetParam();
  ASSERT_EQ(Get(), row.original);
  const VUNHostRun set = Host(std::string("settings set ") + row.route + " " + row.assignment);
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out.find("dry run"), std::string::npos) << set.out;
  EXPECT_FALSE(std::filesystem::is_empty(user_));
  EXPECT_EQ(Get(), row.got) << "the next session reads the value";
  const VUNHostRun reset = Host(std::string("settings reset ") + row.route + " " + Name());
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(reset.out.rfind(row.original, 0), 0u) << reset.out;
  EXPECT_EQ(Get(), row.original);
  // --save is still taken, and changes nothing.
  ASSERT_EQ(Host(std::string("settings set ") + row.route + " " + row.assignment + " --save").status, 0);
  EXPECT_EQ(Get(), row.got);
}

TEST_P(HostSettingSaveRouteTest, ADryRunPrintsWhatItWouldGiveAndSavesNothing) {
  const SaveRow& row = GetParam();
  const VUNHostRun set = Host(std::string("settings set ") + row.route + " " + row.assignment + " --dry-run");
  ASSERT_EQ(set.status, 0) << set.err;
  EXPECT_EQ(set.out, std::string(row.got) + "dry run: nothing was saved\n");
  EXPECT_TRUE(std::filesystem::is_empty(user_));
  EXPECT_EQ(Get(), row.original);

  // A dry run refuses what the real one would, in the same words.
  const VUNHostRun bad = Host(std::string("settings set ") + row.route + " " + Name() + "=x --dry-run");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.rfind("vunhost settings set: bad value for " + Name(), 0), 0u) << bad.err;
  EXPECT_EQ(bad.out, "");

  ASSERT_EQ(Host(std::string("settings set ") + row.route + " " + row.assignment).status, 0);
  const auto saved = std::filesystem::last_write_time(*std::filesystem::directory_iterator(user_));
  const VUNHostRun reset = Host(std::string("settings reset ") + row.route + " " + Name() + " --dry-run");
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(reset.out, std::string(row.original) + "dry run: nothing was saved\n");
  EXPECT_EQ(Get(), row.got);
  EXPECT_EQ(std::filesystem::last_write_time(*std::filesystem::directory_iterator(user_)), saved);
}

INSTANTIATE_TEST_SUITE_P(Routes, HostSettingSaveRouteTest, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

class HostSettingWordsTest : public VUNHostRunTest {};

TEST_F(HostSettingWordsTest, ADryRunAndSaveExcludeNothingButADryRunWins) {
  // --save is the default; named with --dry-run, the dry run is what happens.
  const VUNHostRun both = Host("settings set StaticLOD=2.5 --save --dry-run");
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(both.out, "StaticLOD=2.5\ndry run: nothing was saved\n");
  EXPECT_TRUE(std::filesystem::is_empty(user_));
}

TEST_F(HostSettingWordsTest, ALockInADryRunIsCheckedAndNotSaved) {
  const VUNHostRun lock = Host("settings lock StaticLOD --dry-run", "VUNAdminMode=1");
  ASSERT_EQ(lock.status, 0) << lock.err;
  EXPECT_EQ(lock.out, "StaticLOD: locked\ndry run: nothing was saved\n");
  EXPECT_EQ(Host("settings set StaticLOD=2.5").status, 0) << "the lock was not kept";
}

// The result code is for those who trace the calls; the method names come with the numbers.
TEST_F(HostSettingWordsTest, TheResultCodeAndMethodNamesComeWithTrace) {
  const VUNHostRun plain = Host("settings set BackgroundRGB=300,0,0");
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.err, "vunhost settings set: BackgroundRGB: 300 is outside 0..255\n");
  const VUNHostRun traced = Host("--trace settings set StaticLOD=1e9");
  EXPECT_EQ(traced.status, 1);
  EXPECT_EQ(traced.err, "vunhost settings set: StaticLOD: 1e9 is outside 0..40 (E_INVALIDARG 0x80070057)\n");
  EXPECT_NE(traced.out.find(" put_StaticLOD\n"), std::string::npos) << traced.out;
  EXPECT_NE(traced.out.find(" put_StaticLOD result E_INVALIDARG 0x80070057\n"), std::string::npos)
      << traced.out;
  EXPECT_NE(traced.out.find(" get_StaticLOD result S_OK 0x00000000\n"), std::string::npos) << traced.out;
  EXPECT_TRUE(std::filesystem::is_empty(user_));
}

// One value of a list is set alone; the others keep theirs, also those an earlier word of the
// same run set.
TEST_F(HostSettingWordsTest, OneValueOfAListIsSetAlone) {
  const struct {
    const char* words;
    const char* got;  // the start of what get prints
  } rows[] = {
      {"Pixel[3]=16", "Pixel=1,1,2,16,3,4,"},
      {"Pixel[0]=2 Pixel[1]=3", "Pixel=2,3,2,2,3,4,"},
      {"Pixel[0]=5 Pixel[0]=6", "Pixel=6,1,2,2,"},
      {"MM[2]=0.4", "MM=0.13,0.25,0.4,0.5,"},
  };
  for (const auto& row : rows) {
    std::filesystem::remove_all(user_);
    std::filesystem::create_directories(user_);
    const VUNHostRun set = Host(std::string("settings set --repository Thickness ") + row.words);
    ASSERT_EQ(set.status, 0) << row.words << "\n" << set.err;
    const std::string name = std::string(row.got).substr(0, std::string(row.got).find('='));
    const VUNHostRun get = Host("settings get --repository Thickness " + name);
    EXPECT_EQ(get.out.rfind(row.got, 0), 0u) << row.words << "\n" << get.out;
  }
  // A new list of an open repository too.
  ASSERT_EQ(Host("settings set --repository Linetype Widths=1,2,3").status, 0);
  ASSERT_EQ(Host("settings set --repository Linetype Widths[2]=9").status, 0);
  EXPECT_EQ(Host("settings get --repository Linetype Widths").out, "Widths=1,2,9\n");
}
}  // namespace
