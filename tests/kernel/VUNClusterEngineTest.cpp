// The cluster engine's state as a session is given it on the command line: each of the six
// states by name, over the defaults, and a clear refusal for a name or value it does not know.
#include <gtest/gtest.h>

#include <string>

#include "VUNClusterEngine.h"

namespace {
// Parses a comma-separated list of name=value pairs into a state, builds an engine from it and
// reads the values back through the engine's getters. Refused text must give a message and leave
// the state at its defaults. The engine of the session is a separate, process-wide pointer that is
// set and read through static methods.
TEST(ClusterEngineStateTest, NamedStatesOverTheDefaults) {
  VUNClusterEngineState state;
  std::string problem;
  ASSERT_TRUE(
      VUNClusterEngineState::Parse("lod=5,pixel=3,frustum=off,master=0,mouse=on,overlay=1", state, problem))
      << problem;
  const VUNClusterEngine engine(state);
  EXPECT_EQ(engine.GetLODMode(0), 5);
  EXPECT_EQ(engine.GetPixelCullingMode(0), 3);
  EXPECT_EQ(engine.DoFrustumCulling(0), 0);
  EXPECT_EQ(engine.DoMasterRendering(0), 0);
  EXPECT_EQ(engine.GetStartupMouseMode(0), 1);
  EXPECT_EQ(engine.GetStartupOverlayMode(0), 1);

  VUNClusterEngineState defaults;
  // Empty text is accepted and changes nothing, unlike an empty name between or after commas.
  ASSERT_TRUE(VUNClusterEngineState::Parse("", defaults, problem));
  EXPECT_EQ(defaults.lodMode, 1);
  EXPECT_TRUE(defaults.frustumCulling);
}

TEST(ClusterEngineStateTest, UnknownNamesAndValuesAreRefusedAndTheStateKept) {
  const struct {
    const char* text;
    const char* problem;
  } rows[] = {
      {"lod=6", "bad value \"6\" for the cluster state lod: expected 1 to 5"},
      {"pixel=0", "expected 1 to 3"},
      {"frustum=maybe", "expected true/false, on/off, yes/no or 1/0"},
      {"lod", "bad value \"\""},
      {"zoom=2", "unknown cluster state \"zoom\""},
      {"lod=5,,", "unknown cluster state \"\""},
  };
  for (const auto& row : rows) {
    VUNClusterEngineState state;
    std::string problem;
    EXPECT_FALSE(VUNClusterEngineState::Parse(row.text, state, problem)) << row.text;
    EXPECT_NE(problem.find(row.problem), std::string::npos) << row.text << ": " << problem;
    // In the last row lod=5 is good by itself and comes before the empty name, yet lodMode is
    // still 1: nothing is applied unless the whole text is accepted.
    EXPECT_EQ(state.lodMode, 1) << row.text;
  }
}

TEST(ClusterEngineStateTest, TheSessionsEngineIsAbsentUntilOneIsSet) {
  EXPECT_EQ(VUNClusterEngine::GetClusterEngine(), nullptr);
  VUNClusterEngine engine;
  EXPECT_EQ(VUNClusterEngine::SetClusterEngine(&engine), nullptr);
  EXPECT_EQ(VUNClusterEngine::GetClusterEngine(), &engine);
  // Setting an engine returns the one before it. The pointer must be cleared here because the
  // engine is a local variable and would otherwise be left dangling.
  EXPECT_EQ(VUNClusterEngine::SetClusterEngine(nullptr), &engine);
}
}  // namespace
