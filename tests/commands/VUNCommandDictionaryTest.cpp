// The module's commands in the host's command dictionary: each name gives the exported
// creation function, which builds a new command of the right class and name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "VUNCommand.h"
#include "VUNCommandCreation.h"
#include "VUNDictionary.h"
#include "VUNSession.h"

namespace {

struct CommandRow {
  const char* dictionaryName;  // also the class and the creation function's suffix
  const char* commandName;     // VUNCommand::GetName
  VUNCommandCreateFunction create;
};

// The exported functions are named here, which also makes the test program load the plug-in.
const CommandRow kCommands[] = {
    {"VUNCmdTrianglesCount", "TrianglesCount", &fctCreateVUNCmdTrianglesCount},
    {"VUNCmdDecodeAxisNamedViews", "VUNCmdDecodeAxisNamedViews", &fctCreateVUNCmdDecodeAxisNamedViews},
    {"VUNCmdGauge", "Gauge", &fctCreateVUNCmdGauge},
    {"VUNCmdScalePlane", "ScalePlane", &fctCreateVUNCmdScalePlane},
    {"VUNMPCullingCmd", "MPCullingCmd", &fctCreateVUNMPCullingCmd},
    {"VUNCmdShowVisuModeCustoPanel", "ShowVisuModeCustoPanel", &fctCreateVUNCmdShowVisuModeCustoPanel},
};

class CommandDictionaryTest : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandDictionaryTest, TheNameGivesTheExportedCreationFunctionOfANewCommand) {
  const CommandRow& row = GetParam();
  VUNCommandCreateFunction create = VUNDictionary::FindCommand(row.dictionaryName);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create, row.create);
  const std::string symbol = std::string("fctCreate") + row.dictionaryName;
  EXPECT_EQ(reinterpret_cast<void*>(create), dlsym(RTLD_DEFAULT, symbol.c_str())) << symbol;

  VUNSessionOptions options;
  options.windows.clear();  // nothing for the commands to work on
  VUNSession session(options);
  auto* first = dynamic_cast<VUNCommand*>(create());
  auto* second = dynamic_cast<VUNCommand*>(create());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_STREQ(first->IsA(), row.dictionaryName);
  EXPECT_EQ(first->GetName(), row.commandName);
  EXPECT_EQ(first->GetMode(), 0);
  for (VUNCommand* command : {first, second})
    if (!command->IsDestructionRequested()) delete command;
  session.RunEventLoop();
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandDictionaryTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.dictionaryName); });

TEST(CommandDictionaryTest, NamesAreCaseSensitive) {
  EXPECT_EQ(VUNDictionary::FindCommand("vuncmdgauge"), nullptr);
  EXPECT_EQ(VUNDictionary::FindCommand("Gauge"), nullptr);
}

}  // namespace
