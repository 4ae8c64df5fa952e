// Component model: reference counting, queries by identifier and name, ties and extensions
// living as long as their component, and instantiation by component name.
#include <gtest/gtest.h>

#include "VUNClassMacros.h"
#include "VUNComponentModel.h"

namespace cmtest {
// Exercises the component model with two interfaces, a component, a class derived from it and a
// data extension. Static objects connect them before the tests run: create functions go into the
// class records, and each binding names a factory that makes a tie for one interface. A query
// hands out such a tie, and its method reaches the real object through Tie_StackCtx::Run.
// Constructors and destructors keep the two live counters, which the ComponentModelTest fixture
// expects to be back at 0 after each test.
int liveComponents = 0;
int liveExtensions = 0;

const IID IID_TestIGreeter = {0x11111111, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
// The identifiers only have to differ from each other and from the unknown one used in the failure
// test.
const IID IID_TestICounter = {0x22222222, 2, 2, {2, 2, 2, 2, 2, 2, 2, 2}};

// The component does not derive from this interface; GreeterTie implements it on the component's
// behalf.
class TestIGreeter : public VUNBaseUnknown {
 public:
  virtual int Greet() = 0;
};
class TestICounter : public VUNBaseUnknown {
 public:
  virtual int Next() = 0;
};

// A component of its own that offers TestIGreeter.
class TestComponent : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  // Derived components are counted here too, because this constructor runs for them as well.
  TestComponent() { ++liveComponents; }
  ~TestComponent() override { --liveComponents; }
  static VUNBaseUnknown* Create() { return new TestComponent; }
  int greeting = 42;
};
VUN_IMPLEMENT_CLASS(TestComponent, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

// A derived component inherits its base's bindings and extensions.
class TestDerivedComponent : public TestComponent {
  VUN_DECLARE_CLASS
 public:
  // Needed although nothing else is added: the inherited Create would make a plain TestComponent.
  static VUNBaseUnknown* Create() { return new TestDerivedComponent; }
};
// Names TestComponent as the base, which is the link that IsAKindOf and the inherited bindings
// follow.
VUN_IMPLEMENT_CLASS(TestDerivedComponent, VUNKindImplementation, TestComponent, "VUNNull")

// A data extension of TestComponent that offers TestICounter, with state per component.
class TestCounterExtension : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  TestCounterExtension() { ++liveExtensions; }
  ~TestCounterExtension() override { --liveExtensions; }
  static VUNBaseUnknown* Create() { return new TestCounterExtension; }
  // Lives in the extension object, so each component counts for itself; the first Next gives 1.
  int count = 0;
};
// The extended component is given by name here, and Extends is later asked with the same string.
VUN_IMPLEMENT_CLASS(TestCounterExtension, VUNKindDataExtension, VUNBaseUnknown, "TestComponent")

class GreeterTie : public VUNTie<TestIGreeter> {
 public:
  using VUNTie::VUNTie;
  // The cast is unchecked. It holds because greeterBinding ties this class to TestComponent, and
  // derived components are TestComponents too.
  int Greet() override { return static_cast<TestComponent*>(Tie_StackCtx::Run(tie_))->greeting; }
};
class CounterTie : public VUNTie<TestICounter> {
 public:
  using VUNTie::VUNTie;
  // Unchecked as well: the object behind this tie has to be the extension, not the component it
  // extends.
  int Next() override { return ++static_cast<TestCounterExtension*>(Tie_StackCtx::Run(tie_))->count; }
};

// The record is allocated and not freed here; the two functions below keep it for the whole run.
VUNMetaClass* InterfaceRecord(const IID& iid, const char* name) {
  auto* r = new VUNMetaClass(iid, name, VUNBaseUnknown::MetaObject(), nullptr, VUNKindInterface);
  r->AddDictionary(iid, "MetaObject");
  return r;
}
VUNMetaClass* GreeterRecord() {
  // Built on the first call, so it is ready whenever a static object asks for it, and later calls
  // get the same record.
  static VUNMetaClass* r = InterfaceRecord(IID_TestIGreeter, "TestIGreeter");
  return r;
}
VUNMetaClass* CounterRecord() {
  static VUNMetaClass* r = InterfaceRecord(IID_TestICounter, "TestICounter");
  return r;
}

// Its constructor runs during static initialization, ahead of the two bindings because they are
// defined after it in the same file.
struct Registrations {
  Registrations() {
    TestComponent::MetaObject()->SetCreateFunction(&TestComponent::Create);
    TestDerivedComponent::MetaObject()->SetCreateFunction(&TestDerivedComponent::Create);
    TestCounterExtension::MetaObject()->SetCreateFunction(&TestCounterExtension::Create);
  }
} registrations;
// The factory builds the tie from the two objects it is given, using the same interface record as
// the binding.
VUNFillDictionary greeterBinding(
    TestComponent::MetaObject(), GreeterRecord(),
    [](VUNBaseUnknown* o, VUNBaseUnknown* impl) -> VUNBaseUnknown* {
      return new GreeterTie(o, impl, GreeterRecord());
    },
    nullptr, 1);
// Bound to the extension's record, not to TestComponent, so a component can answer for
// TestICounter only through its extension.
VUNFillDictionary counterBinding(
    TestCounterExtension::MetaObject(), CounterRecord(),
    [](VUNBaseUnknown* o, VUNBaseUnknown* impl) -> VUNBaseUnknown* {
      return new CounterTie(o, impl, CounterRecord());
    },
    nullptr, 1);

}  // namespace cmtest

namespace {
using namespace cmtest;

class ComponentModelTest : public ::testing::Test {
 protected:
  // Runs after the test body has ended and its VUNRef holders have released what they held.
  void TearDown() override {
    EXPECT_EQ(liveComponents, 0) << "a component leaked";
    EXPECT_EQ(liveExtensions, 0) << "an extension outlived its component";
  }
};

TEST_F(ComponentModelTest, InstantiateQueriesTheInterfaceAndHandsOverOneReference) {
  TestIGreeter* greeter = nullptr;
  ASSERT_EQ(VUNInstantiateComponent("TestComponent", IID_TestIGreeter, reinterpret_cast<void**>(&greeter)),
            S_OK);
  ASSERT_NE(greeter, nullptr);
  EXPECT_EQ(greeter->Greet(), 42);
  EXPECT_EQ(liveComponents, 1);
  // The caller holds a single reference, through the tie, so one Release must end the component as
  // well.
  greeter->Release();
  EXPECT_EQ(liveComponents, 0);
}

TEST_F(ComponentModelTest, InstantiateFailsForUnknownComponentsAndMissingInterfaces) {
  // A non-null start value, never dereferenced, shows that the failing call resets the pointer.
  void* p = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(VUNInstantiateComponent("NoSuchComponent", IID_TestIGreeter, &p), E_FAIL);
  EXPECT_EQ(p, nullptr);
  const IID unknown = {0x33333333, 3, 3, {3, 3, 3, 3, 3, 3, 3, 3}};
  // Here the component exists but the interface does not; the live count below shows that no
  // instance is left behind.
  EXPECT_EQ(VUNInstantiateComponent("TestComponent", unknown, &p), E_FAIL);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(liveComponents, 0);
}

TEST_F(ComponentModelTest, TieQueriesReachTheComponentsOtherInterfacesAndExtensions) {
  VUNRef<TestIGreeter> greeter;
  ASSERT_EQ(VUNInstantiateComponent("TestComponent", IID_TestIGreeter, greeter.out()), S_OK);
  VUNRef<TestICounter> counter;
  // Asked of the greeter's tie, the query has to pass through the component to its extension.
  ASSERT_EQ(greeter->QueryInterface(IID_TestICounter, counter.out()), S_OK);
  EXPECT_EQ(counter->Next(), 1);
  EXPECT_EQ(liveExtensions, 1);

  // The same component gives the same tie and the same extension data.
  VUNRef<TestICounter> again;
  ASSERT_EQ(counter->QueryInterface(IID_TestICounter, again.out()), S_OK);
  EXPECT_EQ(again.get(), counter.get());
  EXPECT_EQ(again->Next(), 2);

  // By name as well.
  VUNRef<TestIGreeter> byName =
      VUNRef<TestIGreeter>::Adopt(static_cast<TestIGreeter*>(counter->QueryInterface("TestIGreeter")));
  // The query by name returns a reference that the caller owns, so the holder adopts it instead of
  // adding another.
  ASSERT_TRUE(byName);
  // Going from the counter back to the greeter must end at the same tie, not at a second one.
  EXPECT_EQ(byName.get(), greeter.get());
  EXPECT_EQ(counter->QueryInterface("NoSuchInterface"), nullptr);
}

TEST_F(ComponentModelTest, EachComponentObjectHasItsOwnDataExtension) {
  VUNRef<TestICounter> first, second;
  ASSERT_EQ(VUNInstantiateComponent("TestComponent", IID_TestICounter, first.out()), S_OK);
  ASSERT_EQ(VUNInstantiateComponent("TestComponent", IID_TestICounter, second.out()), S_OK);
  // Two calls bring the first counter to 2; a shared count would make the second component answer
  // 3 instead of 1.
  first->Next();
  first->Next();
  EXPECT_EQ(second->Next(), 1);
  EXPECT_EQ(liveExtensions, 2);
}

TEST_F(ComponentModelTest, DerivedComponentsInheritBindingsAndExtensions) {
  VUNRef<TestICounter> counter;
  // Nothing was bound to the derived class itself, so both queries succeed through its base.
  ASSERT_EQ(VUNInstantiateComponent("TestDerivedComponent", IID_TestICounter, counter.out()), S_OK);
  EXPECT_EQ(counter->Next(), 1);
  VUNRef<TestIGreeter> greeter;
  EXPECT_EQ(counter->QueryInterface(IID_TestIGreeter, greeter.out()), S_OK);
}

TEST_F(ComponentModelTest, ReferenceHolderReleasesExactlyOnce) {
  auto* component = new TestComponent;
  {
    // Adopt takes over the reference that the new object starts with, so the count stays at 1
    // until the copy.
    VUNRef<VUNBaseUnknown> a = VUNRef<VUNBaseUnknown>::Adopt(component);
    VUNRef<VUNBaseUnknown> b = a;  // copy adds one
    EXPECT_EQ(component->RefCount(), 2u);
    // Leaves b empty, so only a and c release at the end of the block: 2 goes to 0 and the
    // component is destroyed.
    VUNRef<VUNBaseUnknown> c = std::move(b);  // move adds none
    EXPECT_EQ(component->RefCount(), 2u);
  }
  EXPECT_EQ(liveComponents, 0);
}

TEST(MetaClassTest, KindOfFollowsTheBaseChain) {
  struct Case {
    VUNMetaClass* record;
    const char* name;
    int expected;
  } cases[] = {
      {TestDerivedComponent::MetaObject(), "TestDerivedComponent", 1},
      {TestDerivedComponent::MetaObject(), "TestComponent", 1},
      {TestDerivedComponent::MetaObject(), "VUNBaseUnknown", 1},
      {TestComponent::MetaObject(), "TestDerivedComponent", 0},
      {TestComponent::MetaObject(), nullptr, 0},
  };
  // The relation runs one way, from derived to base; a class counts as its own kind, and a null
  // name matches nothing.
  for (const Case& c : cases)
    EXPECT_EQ(c.record->IsAKindOf(c.name), c.expected) << (c.name ? c.name : "null");
  EXPECT_TRUE(TestDerivedComponent::MetaObject()->IsAKindOf(TestComponent::MetaObject()));
  EXPECT_FALSE(TestComponent::MetaObject()->IsAKindOf(TestDerivedComponent::MetaObject()));
  EXPECT_STREQ(TestCounterExtension::MetaObject()->GetFWname(), "VUNIAApplicationFrame");
  EXPECT_TRUE(TestCounterExtension::MetaObject()->Extends("TestComponent"));
  EXPECT_EQ(fct_FindMetaObject("TestComponent"), TestComponent::MetaObject());
  EXPECT_EQ(fct_FindMetaObject("Nothing"), nullptr);
}

TEST(MetaClassTest, DynamicCastChecksTheRecord) {
  // Both objects live on the stack and are not reference counted here; the live counter drops
  // again when the test ends.
  TestDerivedComponent derived;
  TestComponent plain;
  // The cast succeeds when the object's record is of the asked kind, and gives null when either
  // argument is null.
  EXPECT_EQ(VUNSysDynamicCast(TestComponent::MetaObject(), &derived), &derived);
  EXPECT_EQ(VUNSysDynamicCast(TestDerivedComponent::MetaObject(), &plain), nullptr);
  EXPECT_EQ(VUNSysDynamicCast(nullptr, &plain), nullptr);
  EXPECT_EQ(VUNSysDynamicCast(TestComponent::MetaObject(), nullptr), nullptr);
  EXPECT_STREQ(derived.IsA(), "TestDerivedComponent");
  EXPECT_TRUE(derived.IsAKindOf("TestComponent"));
}

TEST(MetaClassTest, SupportedClassesListTheClassesBoundToAnInterface) {
  auto names = VUNMetaClass::ListOfSupportedClass("TestICounter");
  // Only the extension is listed, because the binding names it; TestComponent answers the same
  // query but is not bound itself.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "TestCounterExtension");
  EXPECT_TRUE(VUNMetaClass::ListOfSupportedClass("Unknown").empty());
}
}  // namespace
