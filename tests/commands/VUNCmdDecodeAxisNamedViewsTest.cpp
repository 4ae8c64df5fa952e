// The named views command, created by name: a picked axis system that is a direct orthonormal
// frame writes its first and second directions to "NamedViews" and saves them; any other is
// refused and the command waits for the next pick.
#include <string>
#include <vector>

#include "VUNAxisSystem.h"
#include "VUNCommandsTestSupport.h"
#include "VUNSettingRepository.h"
#include "VUNStateCommand.h"

namespace {

constexpr const char* kKeys[] = {"X_FirstAxis",  "Y_FirstAxis",  "Z_FirstAxis",
                                 "X_SecondAxis", "Y_SecondAxis", "Z_SecondAxis"};

std::vector<double> Stored(VUNSettingRepository& repository) {
  std::vector<double> values;
  for (const char* key : kKeys) {
    double value = -9;
    repository.ReadSetting(key, &value, 1);
    values.push_back(value);
  }
  return values;
}

class NamedViewsTest : public VUNCommandsTest {
 protected:
  void SetUp() override {
    // Start from other directions, saved, so that what the command writes can be seen.
    repository_ = VUNSettingRepository::GetRepository("NamedViews");
    for (const char* key : kKeys) {
      const double half = 0.5;
      repository_->WriteSetting(key, &half, 1);
    }
    ASSERT_EQ(repository_->SaveRepository(), S_OK);
    command_ = dynamic_cast<VUNStateCommand*>(Create("VUNCmdDecodeAxisNamedViews"));
    ASSERT_NE(command_, nullptr);
    alive_ = command_->LifeToken();
    command_->Activate(nullptr, nullptr);
  }
  void TearDown() override {
    if (!alive_.expired()) command_->Cancel(nullptr, nullptr);
    session_.RunEventLoop();
    EXPECT_TRUE(alive_.expired());
  }

  bool Pick(VUNBaseUnknown* object) {
    auto path = VUNRef<VUNPathElement>::Adopt(new VUNPathElement(std::vector<VUNBaseUnknown*>{object}));
    return command_->ReceivePick(path.get());
  }
  VUNAxisSystem* Axis(const char* name, std::vector<double> d) {
    VUNMathAxis axis;
    for (int k = 0; k < 3; ++k) {
      axis.first[k] = d[static_cast<std::size_t>(k)];
      axis.second[k] = d[static_cast<std::size_t>(k + 3)];
      axis.third[k] = d[static_cast<std::size_t>(k + 6)];
    }
    return Viewpoint().AddAxisSystem(name, axis);
  }

  VUNSettingRepository* repository_ = nullptr;
  VUNStateCommand* command_ = nullptr;
  std::weak_ptr<const void> alive_;
};

TEST_F(NamedViewsTest, TheAbsoluteAxisSystemWritesAndSavesItsFirstTwoDirections) {
  EXPECT_STREQ(command_->GetResourceFilename(0), "VUNCmdDecodeAxisNamedViews");
  EXPECT_STREQ(command_->GetResourceFilename(1), "VUNStateCommand");
  ASSERT_NE(command_->GetCurrentState(), nullptr);
  EXPECT_EQ(command_->GetCurrentState()->GetName(), "stGetAxis");
  ASSERT_TRUE(Pick(Viewpoint().FindAxisSystem(VUNAxisSystem::kAbsoluteName)));
  EXPECT_TRUE(command_->HasEnded());
  EXPECT_EQ(command_->GetActionResults(), std::vector<int>{1}) << "saved";
  EXPECT_EQ(Stored(*repository_), (std::vector<double>{1, 0, 0, 0, 1, 0}));
  // Saved: a store reading the user's files finds them.
  VUNSettingStore reread(session_.Store().Config());
  EXPECT_EQ(Stored(*reread.Get("NamedViews", false)), (std::vector<double>{1, 0, 0, 0, 1, 0}));
}

TEST_F(NamedViewsTest, AxisSystemsThatAreNotADirectOrthonormalFrameAreRefused) {
  const struct {
    const char* name;
    std::vector<double> directions;
  } refused[] = {
      {"LeftHanded", {1, 0, 0, 0, 1, 0, 0, 0, -1}},
      {"Rounded", {1, 0, 0, 0, 0.9999999, 0, 0, 0, 1}},
      {"Scaled", {2, 0, 0, 0, 1, 0, 0, 0, 1}},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Pick(Axis(c.name, c.directions))) << "an axis system is offered to the check";
    EXPECT_FALSE(command_->HasEnded());
    ASSERT_NE(command_->GetCurrentState(), nullptr);
    EXPECT_EQ(command_->GetCurrentState()->GetName(), "stGetAxis");
    EXPECT_EQ(VUNStateCommand::GetActiveCommand(), command_) << "still waiting for a pick";
    EXPECT_EQ(Stored(*repository_), std::vector<double>(6, 0.5));
  }
  // Not an axis system at all: the agent does not take it.
  EXPECT_FALSE(Pick(AddPart("Plate", 2)));
  // A rotated direct frame is taken after the refusals.
  ASSERT_TRUE(Pick(Axis("Turned", {0, 1, 0, -1, 0, 0, 0, 0, 1})));
  EXPECT_TRUE(command_->HasEnded());
  EXPECT_EQ(Stored(*repository_), (std::vector<double>{0, 1, 0, -1, 0, 0}));
}

TEST_F(NamedViewsTest, CancelEndsTheCommandWithoutWriting) {
  command_->Cancel(nullptr, nullptr);
  EXPECT_TRUE(command_->IsDestructionRequested());
  session_.RunEventLoop();
  EXPECT_EQ(Stored(*repository_), std::vector<double>(6, 0.5));
}

}  // namespace
