// Scripts reach the three automation interfaces by method name and number with variants:
// every operation of every table, the round trip of every attribute, outputs written back,
// the dispatch errors, and the records the module registers at load.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "VUNCallHooks.h"
#include "VUNComponentModel.h"
#include "VUNDictionary.h"
#include "VUNDispatch.h"
#include "VUNHookCheck.h"
#include "VUNIAPMBAdhesionSettingAtt.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNIAVrmlSettingAtt.h"
#include "VUNKernelSettingGetters.h"
#include "VUNTestStore.h"

namespace {
// One row per automation interface under test. The class that gets instantiated is component,
// while controller is the class that extends it and carries the interface, so the two names must
// not be swapped.
struct Automation {
  const char* tag;
  const char* interfaceName;
  const char* component;
  const char* controller;
  const IID* iid;
  // Number of attribute methods, without the ten inherited ones that follow them in the dispatch
  // table. Visualization has 314, so its table holds 324 methods and its first inherited one has
  // number 315. Adding an attribute to a table changes this count.
  int attributeOperations;
};
const Automation kVisualization = {"Visualization",
                                   "VUNIAVisualizationSettingAtt",
                                   "VUNVizVisualizationSettingCtrl",
                                   "VUNVizVisualizationAutoSettingCtrl",
                                   &IID_VUNIAVisualizationSettingAtt,
                                   314};
const Automation kVrml = {"Vrml",
                          "VUNIAVrmlSettingAtt",
                          "VUNVisVrmlSettingCtrl",
                          "VUNVisVrmlAutoSettingCtrl",
                          &IID_VUNIAVrmlSettingAtt,
                          36};
const Automation kPMBAdhesion = {"PMBAdhesion",
                                 "VUNIAPMBAdhesionSettingAtt",
                                 "VUNVisPMBAdhesionSettingCtrl",
                                 "VUNVisPMBAdhesionAutoSettingCtrl",
                                 &IID_VUNIAPMBAdhesionSettingAtt,
                                 20};
// The tests take pointers to these rows as parameters, which is why PrintTo below overloads on a
// pointer: failures then show the interface name instead of an address.
const Automation* const kAutomations[] = {&kVisualization, &kVrml, &kPMBAdhesion};
void PrintTo(const Automation* a, std::ostream* os) {
  *os << a->interfaceName;
}

// Uses EXPECT because an ASSERT cannot return from a function that gives back a value. On failure
// the reference comes back anyway, so each caller checks it before use.
VUNRef<VUNIDispatch> Instantiate(const Automation& a) {
  VUNRef<VUNIDispatch> itf;
  EXPECT_EQ(VUNInstantiateComponent(a.component, *a.iid, itf.out()), S_OK) << a.tag;
  return itf;
}

// Gives null when GetTypeInfo fails and leaves the table unset, so the result needs a check before
// it is read.
const VUNDispatchTable* TableOf(VUNIDispatch* itf) {
  const VUNDispatchTable* table = nullptr;
  EXPECT_EQ(itf->GetTypeInfo(0, 0, &table), S_OK);
  return table;
}

// Arguments of the right kinds for a method: inputs zero, false or empty, outputs empty.
std::vector<VUNVariant> ArgumentsFor(const VUNDispatchMethod& m) {
  // One variant per parameter, default-constructed. Outputs keep that state and a method without
  // parameters gets an empty vector, so the argument count matches the table.
  std::vector<VUNVariant> args(static_cast<std::size_t>(m.paramCount));
  for (int k = 0; k < m.paramCount; ++k) switch (m.params[k]) {
      case VUNParamKind::InBool:
        args[k] = VUNVariant::Bool(false);
        break;
      case VUNParamKind::InInt:
        args[k] = VUNVariant::Int(0);
        break;
      case VUNParamKind::InReal:
        args[k] = VUNVariant::Real(0);
        break;
      case VUNParamKind::InString:
      // A string array travels as a single string variant, with its elements separated by commas,
      // as in "HaloMode, Gravity" further down.
      case VUNParamKind::InStringArray:
        args[k] = VUNVariant::String("");
        break;
      default:
        break;
    }
  return args;
}

// An object written back by a call holds a reference that the caller must give up. The pointer
// stays in the variant afterwards, so call this once per argument vector and do not use the
// objects after it.
void ReleaseObjects(std::vector<VUNVariant>& args) {
  for (VUNVariant& v : args)
    if (v.type == VUNVariantType::Object && v.o) v.o->Release();
}

class AutomationDispatchTest : public ::testing::TestWithParam<const Automation*> {
 protected:
  // Built before the test body and destroyed after it, so the interface references local to a body
  // are released while the store still exists.
  VUNTestStore store;
};

TEST_P(AutomationDispatchTest, EveryOperationIsCallableByNameAndNumberAndReportsThatNumber) {
  const Automation& a = *GetParam();
  VUNRef<VUNIDispatch> itf = Instantiate(a);
  ASSERT_TRUE(itf);
  unsigned int count = 0;
  ASSERT_EQ(itf->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  const VUNDispatchTable* table = TableOf(itf.get());
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(table->interfaceName, a.interfaceName);
  ASSERT_EQ(table->count, a.attributeOperations + 10);

  // Sets drop duplicates, so comparing their sizes with the table count at the end shows whether a
  // name or number occurs twice.
  std::set<int> numbers;
  std::set<std::string> names;
  for (int n = 0; n < table->count; ++n) {
    const VUNDispatchMethod& m = table->methods[n];
    SCOPED_TRACE(m.name);
    numbers.insert(m.number);
    names.insert(m.name);
    long id = 0;
    ASSERT_EQ(itf->GetIDsOfNames(&m.name, 1, &id), S_OK);
    EXPECT_EQ(id, m.number);

    std::vector<VUNVariant> args = ArgumentsFor(m);
    // The journal is cleared and switched on only around Invoke, and off again before objects are
    // released, so the check sees the records of this one call.
    VUNCallJournal::Clear();
    VUNCallJournal::Enable(true);
    // The result is not required to be S_OK, since an operation may turn down zero or empty
    // arguments. What matters is that both hooks are given the same number and the same result.
    const HRESULT hr = itf->Invoke(id, args.data(), static_cast<unsigned int>(args.size()));
    VUNCallJournal::Enable(false);
    ReleaseObjects(args);
    VUNExpectReportedToBothHooks(itf.get(), m.number, hr);
  }
  VUNCallJournal::Clear();
  EXPECT_EQ(names.size(), static_cast<std::size_t>(table->count)) << "names are unique";
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(table->count)) << "numbers are unique";
  // Together with uniqueness, a smallest number of 1 and a largest equal to the count mean the
  // numbers run from 1 to the count without gaps.
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), table->count);
}

TEST_P(AutomationDispatchTest, InheritedOperationsFollowTheAttributeOperations) {
  const Automation& a = *GetParam();
  VUNRef<VUNIDispatch> itf = Instantiate(a);
  ASSERT_TRUE(itf);
  // The order of this list is part of the check: entry k must have the number attributeOperations
  // + 1 + k. For Vrml, with 36 attribute operations, Commit is 37 and GetItem is 46.
  const char* inherited[] = {
      "Commit",         "Rollback",        "ResetToAdminValues", "ResetToAdminValuesByName",
      "SaveRepository", "get_Application", "get_Parent",         "get_Name",
      "put_Name",       "GetItem"};
  std::vector<long> ids(std::size(inherited));
  ASSERT_EQ(itf->GetIDsOfNames(inherited, static_cast<unsigned int>(ids.size()), ids.data()), S_OK);
  for (std::size_t k = 0; k < ids.size(); ++k)
    EXPECT_EQ(ids[k], a.attributeOperations + 1 + static_cast<long>(k)) << inherited[k];
}

TEST_P(AutomationDispatchTest, RegistrationRecordsSayWhatTheClassTableSays) {
  const Automation& a = *GetParam();
  VUNMetaClass* itfRecord = VUNDictionary::FindInterface(*a.iid);
  ASSERT_NE(itfRecord, nullptr);
  // Compares pointers: lookup by IID and lookup by name must lead to the very same record, not to
  // two equal ones.
  EXPECT_EQ(itfRecord, VUNDictionary::FindInterfaceByName(a.interfaceName));
  EXPECT_EQ(itfRecord->GetKind(), VUNKindInterface);
  EXPECT_STREQ(itfRecord->GetFWname(), "VUNIAApplicationFrame");
  EXPECT_NE(itfRecord->GetDispatchTable(), nullptr);

  VUNMetaClass* ctrl = fct_FindMetaObject(a.controller);
  ASSERT_NE(ctrl, nullptr);
  EXPECT_EQ(ctrl->GetKind(), VUNKindDataExtension);
  EXPECT_EQ(ctrl->GetBase(), VUNBaseUnknown::MetaObject());
  EXPECT_TRUE(ctrl->Extends(a.component));
  EXPECT_STREQ(ctrl->GetFWname(), "VUNIAApplicationFrame");
  // Comparing the whole list also fails when a second class offers the interface, not just when
  // the controller is absent.
  const std::vector<std::string> offering = VUNMetaClass::ListOfSupportedClass(a.interfaceName);
  EXPECT_EQ(offering, std::vector<std::string>{a.controller});

  VUNRef<VUNIDispatch> itf = Instantiate(a);
  ASSERT_TRUE(itf);
  // Asked through the interface pointer, the object answers with the record of its tie, which
  // links the two records above: the interface is its base and the controller its implementation.
  VUNMetaClass* tie = itf->GetMetaObject();
  EXPECT_EQ(tie->GetKind(), VUNKindTieAutomation);
  EXPECT_EQ(tie->GetBase(), itfRecord);
  EXPECT_EQ(tie->GetImplementation(), ctrl);
}

INSTANTIATE_TEST_SUITE_P(Interfaces, AutomationDispatchTest, ::testing::ValuesIn(kAutomations),
                         [](const auto& info) { return std::string(info.param->tag); });

// One row per attribute of the three tables.
struct Attribute {
  const Automation* automation;
  const char* name;
  // The table's type word turned into text: the test below branches on Bool, Int, Culling and
  // Real, and treats anything else as a colour.
  std::string type;
  double defaultValue, min, max;
};
void PrintTo(const Attribute& a, std::ostream* os) {
  *os << a.automation->tag << "." << a.name;
}
// Expands each .def into rows tagged with its own interface. The macro is defined anew before each
// include without an #undef here, so this relies on each .def dropping it at its end.
std::vector<Attribute> AllAttributes() {
  std::vector<Attribute> rows = {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  {&kVisualization, #Name, #Type, double(Default), double(Min), double(Max)},
#include "VUNVisualizationAttributes.def"
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  {&kVrml, #Name, #Type, double(Default), double(Min), double(Max)},
#include "VUNVrmlAttributes.def"
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  {&kPMBAdhesion, #Name, #Type, double(Default), double(Min), double(Max)},
#include "VUNPMBAdhesionAttributes.def"
  };
  return rows;
}

class AttributeRoundTripTest : public ::testing::TestWithParam<Attribute> {
 protected:
  VUNTestStore store;
};

// A value other than the default goes out through put_<Name> and comes back through get_<Name>:
// booleans flipped, integers and reals at a bound of their range, colours (1, 2, 3).
TEST_P(AttributeRoundTripTest, PutThenGetByNameGivesTheValueBack) {
  const Attribute& a = GetParam();
  VUNRef<VUNIDispatch> itf = Instantiate(*a.automation);
  ASSERT_TRUE(itf);
  const std::string put = std::string("put_") + a.name, get = std::string("get_") + a.name;
  // Takes the maximum unless that is already the default, so the put really changes something.
  // With a range of 0 to 10, a default of 3 gives 10 and a default of 10 gives 0.
  const double bound = a.max != a.defaultValue ? a.max : a.min;
  std::vector<VUNVariant> in, out, expected;
  if (a.type == "Bool") {
    in = {VUNVariant::Bool(a.defaultValue == 0)};
    expected = in;
    out.resize(1);
  } else if (a.type == "Int" || a.type == "Culling") {
    // Full-scene anti-aliasing has script values 0 to 4 for its stored modes up to 5.
    const int value = std::string(a.name) == "FullSceneAntiAliasingMode" ? 4 : static_cast<int>(bound);
    in = {VUNVariant::Int(value)};
    expected = in;
    out.resize(1);
  } else if (a.type == "Real") {
    in = {VUNVariant::Real(bound)};
    expected = {VUNVariant::Real(static_cast<float>(bound))};  // the store keeps 32 bits
    out.resize(1);
  } else {
    in = {VUNVariant::Int(1), VUNVariant::Int(2), VUNVariant::Int(3)};
    // Three different components, so a get or put that swaps two of them fails.
    expected = in;
    out.resize(3);
  }
  ASSERT_EQ(VUNInvokeByName(itf.get(), put.c_str(), in.data(), static_cast<unsigned int>(in.size())), S_OK);
  ASSERT_EQ(VUNInvokeByName(itf.get(), get.c_str(), out.data(), static_cast<unsigned int>(out.size())), S_OK);
  // All fields are compared whatever the type, so a stray value in a field the type does not use
  // fails too. Each branch above sizes out and expected alike.
  for (std::size_t k = 0; k < out.size(); ++k) {
    EXPECT_EQ(out[k].type, expected[k].type);
    EXPECT_EQ(out[k].b, expected[k].b);
    EXPECT_EQ(out[k].i, expected[k].i);
    // Exact equality works because the expected real has already been rounded to float: 0.1 would
    // come back as about 0.1000000015 and differ from the double 0.1.
    EXPECT_EQ(out[k].d, expected[k].d);
  }
}

INSTANTIATE_TEST_SUITE_P(Attributes, AttributeRoundTripTest, ::testing::ValuesIn(AllAttributes()),
                         [](const auto& info) {
                           // The tag in front keeps test names distinct when two tables have an
                           // attribute of the same name.
                           return std::string(info.param.automation->tag) + "_" + info.param.name;
                         });

class VisualizationDispatchTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests below use itf without
  // checking it.
  void SetUp() override {
    itf = Instantiate(kVisualization);
    ASSERT_TRUE(itf);
  }
  // Takes the vector by non-const reference because outputs are written into its variants in
  // place.
  HRESULT Call(const char* name, std::vector<VUNVariant>& args) {
    return VUNInvokeByName(itf.get(), name, args.data(), static_cast<unsigned int>(args.size()));
  }
  // Declared before itf, so it is destroyed after it: the interface is released while the store
  // still exists.
  VUNTestStore store;
  VUNRef<VUNIDispatch> itf;
};

TEST_F(VisualizationDispatchTest, OutputsAreWrittenBackIntoTheVariants) {
  std::vector<VUNVariant> colour = {VUNVariant::Int(10), VUNVariant::Int(20), VUNVariant::Int(30)};
  ASSERT_EQ(Call("put_HandlesRGB", colour), S_OK);
  std::vector<VUNVariant> got(3);
  ASSERT_EQ(Call("get_HandlesRGB", got), S_OK);
  // Packs the components into one number, 10 * 10000 + 20 * 100 + 30 = 102030, so one comparison
  // covers values and order. It needs components below 100.
  EXPECT_EQ(got[0].i * 10000 + got[1].i * 100 + got[2].i, 102030);

  std::vector<VUNVariant> info(3);
  ASSERT_EQ(Call("GetHandlesRGBInfo", info), S_OK);
  EXPECT_EQ(info[0].type, VUNVariantType::String);
  EXPECT_FALSE(info[0].s.IsNull());
  EXPECT_EQ(info[1].s, "Unlocked");
  EXPECT_EQ(info[2].type, VUNVariantType::Bool);
  // Depends on the put at the start of the test, which is what marks the value as changed in this
  // session.
  EXPECT_EQ(info[2].b, 1) << "the session changed the value";

  std::vector<VUNVariant> name = {VUNVariant::String("Script settings")};
  ASSERT_EQ(Call("put_Name", name), S_OK);
  std::vector<VUNVariant> named(1);
  ASSERT_EQ(Call("get_Name", named), S_OK);
  EXPECT_EQ(named[0].s, "Script settings");

  std::vector<VUNVariant> parent(1);
  ASSERT_EQ(Call("get_Parent", parent), S_OK);
  ASSERT_EQ(parent[0].type, VUNVariantType::Object);
  EXPECT_STREQ(parent[0].o->IsA(), "VUNVizVisualizationSettingCtrl");
  // get_Parent hands over a reference, which is given back here. The ASSERT on the type comes
  // first so that the object pointer is not used for another kind of variant.
  parent[0].o->Release();
}

TEST_F(VisualizationDispatchTest, BackFaceCullingFormsHaveTheirOwnNames) {
  // Starting from 2 makes sure that the 3 read below comes from the boolean put. False is stored
  // as mode 3, and the boolean get gives it back as 0.
  std::vector<VUNVariant> side = {VUNVariant::Int(2)};
  ASSERT_EQ(Call("put_BackFaceCullingMode", side), S_OK);
  std::vector<VUNVariant> off = {VUNVariant::Bool(false)};
  ASSERT_EQ(Call("put_BackFaceCullingModeBool", off), S_OK);
  EXPECT_EQ(VUNGetBackFaceCullingMode(), 3);
  std::vector<VUNVariant> on(1);
  ASSERT_EQ(Call("get_BackFaceCullingModeBool", on), S_OK);
  EXPECT_EQ(on[0].type, VUNVariantType::Bool);
  EXPECT_EQ(on[0].b, 0);
}

TEST_F(VisualizationDispatchTest, ResetToAdminValuesByNameTakesCommaSeparatedNames) {
  std::vector<VUNVariant> on = {VUNVariant::Bool(true)};
  ASSERT_EQ(Call("put_HaloMode", on), S_OK);
  ASSERT_EQ(Call("put_Gravity", on), S_OK);
  ASSERT_EQ(Call("put_ShaderMode", on), S_OK);
  // The blank after the comma is deliberate input: Gravity must still be recognised. ShaderMode is
  // set but not listed, so it has to keep its 1.
  std::vector<VUNVariant> names = {VUNVariant::String("HaloMode, Gravity")};
  ASSERT_EQ(Call("ResetToAdminValuesByName", names), S_OK);
  EXPECT_EQ(VUNGetHaloMode(), 0);
  EXPECT_EQ(VUNGetGravity(), 0);
  EXPECT_EQ(VUNGetShaderMode(), 1);
  // One unknown name makes the call fail even though HaloMode is valid. Any failure code is
  // accepted.
  std::vector<VUNVariant> unknown = {VUNVariant::String("HaloMode,NoSuchSetting")};
  EXPECT_TRUE(FAILED(Call("ResetToAdminValuesByName", unknown)));
}

TEST_F(VisualizationDispatchTest, MismatchedCallsAreRefusedBeforeReachingTheController) {
  struct Case {
    const char* what;
    const char* name;
    std::vector<VUNVariant> args;
    HRESULT result;
  } cases[] = {
      {"string for a boolean", "put_HaloMode", {VUNVariant::String("yes")}, DISP_E_TYPEMISMATCH},
      {"integer 2 for a boolean", "put_HaloMode", {VUNVariant::Int(2)}, DISP_E_TYPEMISMATCH},
      {"real for an integer", "put_FlySpeed", {VUNVariant::Real(3.5)}, DISP_E_TYPEMISMATCH},
      {"boolean for a real", "put_StaticLOD", {VUNVariant::Bool(true)}, DISP_E_TYPEMISMATCH},
      {"two components of three",
       "put_BackgroundRGB",
       {VUNVariant::Int(1), VUNVariant::Int(2)},
       DISP_E_BADPARAMCOUNT},
      {"an argument for an operation without any", "Commit", {VUNVariant::Int(1)}, DISP_E_BADPARAMCOUNT},
      {"no output for a get", "get_HaloMode", {}, DISP_E_BADPARAMCOUNT},
      {"unknown name", "put_NoSuchSetting", {VUNVariant::Int(1)}, DISP_E_UNKNOWNNAME},
  };
  // Not const, because Call needs modifiable arguments.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    VUNCallJournal::Clear();
    VUNCallJournal::Enable(true);
    EXPECT_EQ(Call(c.name, c.args), c.result);
    VUNCallJournal::Enable(false);
    // An empty journal shows that the call was refused by the dispatch layer, before any hook
    // reported an operation.
    EXPECT_TRUE(VUNCallJournal::Records().empty());
  }
  // Neither the string nor the integer 2 offered to put_HaloMode may have left a trace in the
  // stored value.
  EXPECT_EQ(VUNGetHaloMode(), 0);
  EXPECT_EQ(itf->Invoke(100000, nullptr, 0), DISP_E_MEMBERNOTFOUND);

  // The unknown name sits in the middle to show that lookup goes on past it: the call as a whole
  // fails, yet the names on both sides get their numbers. As ids starts at zero, the -1 must have
  // been written by the call.
  const char* names[] = {"put_HaloMode", "nope", "Commit"};
  long ids[3] = {};
  EXPECT_EQ(itf->GetIDsOfNames(names, 3, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], 276);
  EXPECT_EQ(ids[1], -1);
  // Commit comes straight after the 314 attribute operations.
  EXPECT_EQ(ids[2], 315);

  // An integer is taken for a real.
  std::vector<VUNVariant> two = {VUNVariant::Int(2)};
  ASSERT_EQ(Call("put_StaticLOD", two), S_OK);
  EXPECT_FLOAT_EQ(VUNGetStaticLOD(), 2.0f);
}
}  // namespace
