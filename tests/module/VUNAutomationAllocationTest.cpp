// Automation gets and puts sit on every propagation and script call: once a binding has
// reached its core interface they must not allocate, whatever the attribute's type. VUNAllocationCounter.h
// replaces the global operator new of the module test program (every form, all on
// malloc) to count allocations; it changes nothing else.
#include <gtest/gtest.h>

#include "VUNAllocationCounter.h"
#include "VUNCallHooks.h"
#include "VUNComponentModel.h"
#include "VUNIAVisualizationSettingAtt.h"
#include "VUNTestStore.h"

namespace {
using Itf = VUNIAVisualizationSettingAtt;

// Reads an attribute and writes the value back: one get and one put of its type.
template <class T>
void GetPut(Itf& itf, HRESULT (Itf::*get)(T&), HRESULT (Itf::*put)(T)) {
  T value{};
  EXPECT_EQ((itf.*get)(value), S_OK);
  EXPECT_EQ((itf.*put)(value), S_OK);
}
void GetPutColor(Itf& itf, HRESULT (Itf::*get)(int&, int&, int&), HRESULT (Itf::*put)(int, int, int)) {
  int r = 0, g = 0, b = 0;
  EXPECT_EQ((itf.*get)(r, g, b), S_OK);
  EXPECT_EQ((itf.*put)(r, g, b), S_OK);
}

void GetPutEveryAttribute(Itf& itf) {
#define VUN_GET_PUT_Bool(Name) GetPut<unsigned char>(itf, &Itf::get_##Name, &Itf::put_##Name);
#define VUN_GET_PUT_Int(Name) GetPut<int>(itf, &Itf::get_##Name, &Itf::put_##Name);
#define VUN_GET_PUT_Real(Name) GetPut<double>(itf, &Itf::get_##Name, &Itf::put_##Name);
#define VUN_GET_PUT_Color(Name) GetPutColor(itf, &Itf::get_##Name, &Itf::put_##Name);
#define VUN_GET_PUT_Culling(Name) VUN_GET_PUT_Bool(Name) VUN_GET_PUT_Int(Name)
#define VUN_ATTRIBUTE(Name, Type, ...) VUN_GET_PUT_##Type(Name)
#include "VUNVisualizationAttributes.def"
}

TEST(AutomationAllocationTest, GetsAndPutsOfEveryTypeDoNotAllocate) {
  VUNTestStore store;
  VUNCallJournal::Enable(false);
  VUNRef<Itf> itf;
  ASSERT_EQ(
      VUNInstantiateComponent("VUNVizVisualizationSettingCtrl", IID_VUNIAVisualizationSettingAtt, itf.out()),
      S_OK);
  // The first round makes the core interface's tie; the second must find everything in place.
  GetPutEveryAttribute(*itf.get());
  const long long before = g_allocations;
  GetPutEveryAttribute(*itf.get());
  EXPECT_EQ(g_allocations - before, 0);
}
}  // namespace
