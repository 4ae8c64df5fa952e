// The host's VR device daemons through the component model, as the VR page finds them: the
// classes listed as offering "VUNIVRDaemon", instantiated by name, their name, availability and
// installation; a broken one that cannot be instantiated; configurations replacing each other;
// and the text form vunhost reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNIVRDaemon.h"
#include "VUNMetaClass.h"
#include "VUNVRDaemon.h"
#include "VUNVRDaemonConfig.h"

namespace {
using State = VUNVRDaemonConfig::State;

// Configures the daemons for one test and puts the previous ones back.
class VRDaemonTest : public ::testing::Test {
 protected:
  // The configuration is shared by the whole process. Saving it here and restoring it in the
  // destructor puts it back even when an assertion ends the test early.
  VRDaemonTest() : previous_(VUNVRDaemon::Configured()) {}
  ~VRDaemonTest() override { VUNVRDaemon::Configure(previous_); }

  static std::vector<std::string> Listed() { return VUNMetaClass::ListOfSupportedClass("VUNIVRDaemon"); }
  // Gives an empty reference when the class cannot be instantiated, so the tests need only ask
  // whether there is a daemon.
  static VUNRef<VUNIVRDaemon> Make(const std::string& name) {
    VUNRef<VUNIVRDaemon> daemon;
    if (VUNInstantiateComponent(name.c_str(), IID_VUNIVRDaemon, daemon.out()) != S_OK) daemon.reset();
    return daemon;
  }

 private:
  std::vector<VUNVRDaemonConfig> previous_;
};

TEST_F(VRDaemonTest, ConfiguredDaemonsAreListedInstantiatedAndReportTheirState) {
  const std::string longName(300, 'L');
  ASSERT_TRUE(VUNVRDaemon::Configure({{"SpaceDaemon", "Space mouse", State::kAvailable},
                                      {"TrackerDaemon", "", State::kUnavailable},
                                      {"GloveDaemon", "", State::kUninstalled},
                                      {"BrokenDaemon", "", State::kBroken},
                                      {longName, "", State::kAvailable}}));
  // Listing does not depend on state: the broken daemon is named too, in the order of the
  // configuration, and fails only when it is instantiated.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"SpaceDaemon", "TrackerDaemon", "GloveDaemon", "BrokenDaemon",
                                                longName}));
  // An unavailable daemon is installed but not usable, an uninstalled one is neither. The last two
  // numbers of the broken row are not compared, as there is no daemon to ask.
  const struct {
    std::string name;
    bool made;
    int usable, installed;
  } rows[] = {
      {"SpaceDaemon", true, 1, 1},   {"TrackerDaemon", true, 0, 1}, {"GloveDaemon", true, 0, 0},
      {"BrokenDaemon", false, 0, 0}, {longName, true, 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name.substr(0, 20));
    VUNRef<VUNIVRDaemon> daemon = Make(row.name);
    // An assertion, so that a daemon that should exist but does not ends the test before it is
    // used.
    ASSERT_EQ(static_cast<bool>(daemon), row.made);
    if (!daemon) continue;
    EXPECT_EQ(std::string(daemon->GetDaemonName()), row.name) << "operation 3, names of any length";
    EXPECT_EQ(daemon->IsUsable(), row.usable) << "operation 8";
    EXPECT_EQ(daemon->IsInstalled(), row.installed) << "operation 9";
    // Only a usable, installed daemon starts.
    EXPECT_EQ(SUCCEEDED(daemon->Start()), row.usable == 1 && row.installed == 1);
    // Compared with usable alone, which is enough because each usable row here is also installed.
    // A refused start must leave the daemon not running.
    EXPECT_EQ(daemon->IsRunning(), row.usable);
    // Also called on daemons whose start was refused; stopping those must leave them not running
    // as well.
    daemon->Stop();
    EXPECT_EQ(daemon->IsRunning(), 0);
  }
  EXPECT_STREQ(Make("SpaceDaemon")->GetDeviceDescription(), "Space mouse");
  // Every daemon class is a kind of the daemon base class.
  EXPECT_TRUE(fct_FindMetaObject("SpaceDaemon")->IsAKindOf("VUNVRDaemon"));
  // Instantiating needs a configured name; the class that the daemons derive from cannot be made
  // this way.
  EXPECT_FALSE(Make("VUNVRDaemon")) << "the base is no daemon of its own";
}

TEST_F(VRDaemonTest, ANewConfigurationReplacesTheOldOneAndNoneListsNothing) {
  ASSERT_TRUE(
      VUNVRDaemon::Configure({{"SpaceDaemon", "", State::kAvailable}, {"OldDaemon", "", State::kAvailable}}));
  // Made under the first configuration and held across the change, to show that replacing the
  // configuration ends new instantiations but not daemons already made.
  VUNRef<VUNIVRDaemon> kept = Make("OldDaemon");
  ASSERT_TRUE(kept);
  ASSERT_TRUE(VUNVRDaemon::Configure(
      {{"NewDaemon", "", State::kUnavailable}, {"SpaceDaemon", "", State::kUninstalled}}));
  // The new list in its own order, with nothing merged in from the old one.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"NewDaemon", "SpaceDaemon"}));
  EXPECT_FALSE(Make("OldDaemon")) << "no longer configured";
  EXPECT_EQ(Make("SpaceDaemon")->IsInstalled(), 0) << "made with its new state";
  EXPECT_STREQ(kept->GetDaemonName(), "OldDaemon") << "a daemon made before lives on";

  // An empty configuration is a valid one and succeeds, unlike a refused name.
  ASSERT_TRUE(VUNVRDaemon::Configure({}));
  EXPECT_TRUE(Listed().empty());
  EXPECT_FALSE(Make("SpaceDaemon"));
}

TEST_F(VRDaemonTest, TheNameOfAnotherClassIsRefusedAndTheOthersKept) {
  std::string problem;
  // False does not mean that nothing changed: the entry clashing with an existing class is dropped
  // and named in the problem, while the rest take effect.
  EXPECT_FALSE(VUNVRDaemon::Configure(
      {{"VUNBaseUnknown", "", State::kAvailable}, {"SpaceDaemon", "", State::kAvailable}}, &problem));
  EXPECT_NE(problem.find("VUNBaseUnknown"), std::string::npos) << problem;
  EXPECT_EQ(Listed(), (std::vector<std::string>{"SpaceDaemon"}));
}

TEST(VRDaemonConfigTest, TheTextFormIsReadAndWrittenBack) {
  std::vector<VUNVRDaemonConfig> daemons;
  std::string problem;
  // Entries are separated by commas, each a name with an optional state after a colon. Without a
  // state the daemon is available.
  ASSERT_TRUE(VUNVRDaemonConfig::ParseList(
      "SpaceDaemon,Tracker:unavailable,Glove:uninstalled,Gone:broken,Ok:available", daemons, problem))
      << problem;
  ASSERT_EQ(daemons.size(), 5u);
  EXPECT_EQ(daemons[0].description, "Space mouse") << "a known daemon keeps its device";
  EXPECT_EQ(daemons[1].state, State::kUnavailable);
  EXPECT_EQ(daemons[3].state, State::kBroken);
  // The default state is not written, so "Ok:available" comes back as "Ok". Descriptions are not
  // written either.
  EXPECT_EQ(VUNVRDaemonConfig::FormatList(daemons),
            "SpaceDaemon,Tracker:unavailable,Glove:uninstalled,Gone:broken,Ok");
  // The vector still holds the five daemons read before, so finding it empty shows that the list
  // is replaced and not added to. Empty text is valid.
  ASSERT_TRUE(VUNVRDaemonConfig::ParseList("", daemons, problem));
  EXPECT_TRUE(daemons.empty());
  std::vector<VUNVRDaemonConfig> defaults;
  // The defaults must survive being written and read again, so each of them has to be expressible
  // in the text form.
  ASSERT_TRUE(VUNVRDaemonConfig::ParseList(VUNVRDaemonConfig::FormatList(VUNVRDaemonConfig::Defaults()),
                                           defaults, problem));
  EXPECT_EQ(defaults.size(), 3u);
  EXPECT_EQ(defaults[0].name, "SpaceDaemon");

  // Each text breaks one rule: a name must not be empty, given twice or contain white space, and a
  // state must be known. A tab is reported in the same words as a space.
  const struct {
    const char* text;
    const char* message;
  } bad[] = {
      {"A,,B", "empty daemon name"}, {":broken", "empty daemon name"}, {"A:gone", "unknown state \"gone\""},
      {"A,B,A", "given twice"},      {"Two words", "a space"},         {"Tab\tName", "a space"},
  };
  for (const auto& row : bad) {
    // Filled beforehand to show that a refused text leaves the caller's list alone, including when
    // earlier entries of the text were good, as in "A,B,A".
    std::vector<VUNVRDaemonConfig> untouched{{"X", "", State::kAvailable}};
    EXPECT_FALSE(VUNVRDaemonConfig::ParseList(row.text, untouched, problem)) << row.text;
    EXPECT_NE(problem.find(row.message), std::string::npos) << row.text << ": " << problem;
    ASSERT_EQ(untouched.size(), 1u);
    EXPECT_EQ(untouched[0].name, "X");
  }
}
}  // namespace
