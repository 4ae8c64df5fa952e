// The module's commands in the host's command dictionary: each name gives the creation
// function the module exports under fctCreate<Name>.
#include <string>

#include "VUNCommandsTestSupport.h"

namespace {

TEST(CommandDictionaryTest, EachCommandNameGivesItsExportedCreationFunction) {
  const struct {
    const char* name;
    VUNCommandCreateFunction create;
  } rows[] = {
      {"VUNCmdTrianglesCount", &fctCreateVUNCmdTrianglesCount},
      {"VUNCmdDecodeAxisNamedViews", &fctCreateVUNCmdDecodeAxisNamedViews},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(VUNDictionary::FindCommand(row.name), row.create);
  }
  EXPECT_EQ(VUNDictionary::FindCommand("vuncmdtrianglescount"), nullptr);
}

}  // namespace
