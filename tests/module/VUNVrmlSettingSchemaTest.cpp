// The VRML repository's schema against what the VRML page shows and writes: each attribute's
// type, count, range and default, written out here from the page's widgets rather than read from
// the attribute table; every value a widget produces is held as written, through the automation
// controller the page writes with, and the default is one the widget can show unchanged.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "VUNComponentModel.h"
#include "VUNDispatch.h"
#include "VUNIAVrmlSettingAtt.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNTestStore.h"

namespace {
struct SchemaCase {
  const char* name;
  VUNSettingType type;
  int count;
  double min, max;  // colours: each component
  std::vector<double> defaults;
  std::vector<double> produced;  // what the page's widgets write (one component for a colour)
};

void PrintTo(const SchemaCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr auto kBool = VUNSettingType::Bool;
constexpr auto kInt = VUNSettingType::Int;
constexpr auto kReal = VUNSettingType::Real;
constexpr auto kColor = VUNSettingType::Color;

// The spinner's values go through a float, as the page's spinner holds them.
double Spun(double v) {
  return static_cast<double>(static_cast<float>(v));
}

const SchemaCase kVrmlSchema[] = {
    // The unit combo's three lines.
    {"ImportUnit", kInt, 1, 0, 2, {0}, {0, 1, 2}},
    // The crease angle spinner: 0.01 to 10 in steps of 0.01, "%5.2f".
    {"ImportCreaseAngle",
     kReal,
     1,
     0.01,
     10.0,
     {0.5},
     {Spun(0.01), Spun(0.02), Spun(3.14), Spun(9.99), Spun(10.0)}},
    // The version radios: VRML 1 or VRML 2.
    {"ExportVersion", kInt, 1, 1, 2, {2}, {1, 2}},
    {"SaveNormals", kBool, 1, 0, 1, {1}, {0, 1}},
    {"SaveEdges", kBool, 1, 0, 1, {0}, {0, 1}},
    {"SaveTexture", kBool, 1, 0, 1, {1}, {0, 1}},
    // The texture-file radios: inside the VRML file or separate files.
    {"SaveTextureFile", kInt, 1, 0, 1, {0}, {0, 1}},
    // Not shown by the page.
    {"TextureSizeMode", kInt, 1, 0, 1, {0}, {}},
    // The colour combo: white at first, any colour.
    {"BackgroundColor", kColor, 3, 0, 255, {255, 255, 255}, {0, 128, 255}},
};

class VrmlSchemaTest : public ::testing::TestWithParam<SchemaCase> {
 protected:
  VUNTestStore store_;
  VUNSettingRepository* repository_ = VUNSettingRepository::GetRepository(VUNRepVrml);

  const VUNSettingSchemaEntry* Entry(const char* name) const {
    for (const VUNSettingSchemaEntry& e : repository_->Schema().entries)
      if (e.name == name) return &e;
    return nullptr;
  }
};

TEST_P(VrmlSchemaTest, SchemaHoldsThePagesValues) {
  const SchemaCase& c = GetParam();
  const VUNSettingSchemaEntry* entry = Entry(c.name);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->type, c.type);
  EXPECT_EQ(entry->count, c.count);
  if (c.type != kBool) {
    EXPECT_DOUBLE_EQ(entry->min, c.min);
    EXPECT_DOUBLE_EQ(entry->max, c.max);
  }
  EXPECT_EQ(entry->defaults, c.defaults);
  for (double d : entry->defaults) {
    EXPECT_GE(d, c.min);
    EXPECT_LE(d, c.max);
  }
  // Each value the widgets produce is kept as written; one step beyond the range is refused and
  // leaves it.
  for (double v : c.produced) {
    const std::vector<double> written(static_cast<std::size_t>(c.count), v);
    ASSERT_EQ(repository_->WriteSetting(c.name, written.data(), c.count), S_OK) << v;
    std::vector<double> read(static_cast<std::size_t>(c.count), -1);
    ASSERT_EQ(repository_->ReadSetting(c.name, read.data(), c.count), S_OK);
    // A real is held as the float the controller narrows it to.
    for (int k = 0; k < c.count; ++k)
      EXPECT_EQ(static_cast<float>(read[static_cast<std::size_t>(k)]), static_cast<float>(v)) << v;
  }
  if (c.type == kBool || c.produced.empty()) return;
  const double step = c.type == kReal ? 1e-3 : 1.0;
  for (double outside : {c.min - step, c.max + step}) {
    const std::vector<double> written(static_cast<std::size_t>(c.count), outside);
    EXPECT_EQ(repository_->WriteSetting(c.name, written.data(), c.count), E_INVALIDARG) << outside;
  }
}

INSTANTIATE_TEST_SUITE_P(VrmlPage, VrmlSchemaTest, ::testing::ValuesIn(kVrmlSchema),
                         [](const auto& info) { return std::string(info.param.name); });

// The page's own route: the automation puts of the controller, with the spinner's bounds.
TEST(VrmlSchemaControllerTest, ThePagesPutsAreAcceptedAndReadBack) {
  VUNTestStore store;
  VUNRef<VUNIAVrmlSettingAtt> settings;
  ASSERT_EQ(VUNInstantiateComponent("VUNVisVrmlSettingCtrl", IID_VUNIAVrmlSettingAtt, settings.out()), S_OK);
  for (float angle : {0.01f, 0.5f, 10.0f}) {
    ASSERT_EQ(settings->put_ImportCreaseAngle(static_cast<double>(angle)), S_OK) << angle;
    double out = 0;
    settings->get_ImportCreaseAngle(out);
    EXPECT_EQ(out, static_cast<double>(angle));
  }
  EXPECT_EQ(settings->put_ImportCreaseAngle(30.0), E_INVALIDARG) << "the old default is outside the range";
  EXPECT_EQ(settings->put_ExportVersion(3), E_INVALIDARG);
  EXPECT_EQ(settings->put_ImportUnit(2), S_OK);
}
}  // namespace
