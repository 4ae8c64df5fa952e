// The application frame's editor framework: the editor base's defaults, the host
// components and interfaces known by name at load, and the lookup of editor factories
// through the user-settings manager.
#include <gtest/gtest.h>

#include "VUNComponentModel.h"
#include "VUNEditor.h"
#include "VUNEditorFactory.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNUserSettingsManager.h"

namespace frametest {
// The two live counts rise in constructors and fall in destructors, so zero after a test means
// that every reference was given back. The frame count only grows, so the fixture sets it to zero
// before each test.
int liveEditors = 0;
int liveFactories = 0;
int framesCreated = 0;

class TestWidgetEditor : public VUNEditor {
  VUN_DECLARE_CLASS
 public:
  TestWidgetEditor() { ++liveEditors; }
  ~TestWidgetEditor() override { --liveEditors; }
  void CreateEditorFrame(VUNDialog* /*parent*/) override { ++framesCreated; }
};
VUN_IMPLEMENT_CLASS(TestWidgetEditor, VUNKindImplementation, VUNEditor, "VUNNull")

class UserSettingsTie : public VUNTie<VUNIUserSettings> {
 public:
  using VUNTie::VUNTie;
  void CreateEditorFrame(VUNDialog* parent) override { Editor()->CreateEditorFrame(parent); }
  void RefreshEditorFrame(void* argument) override { Editor()->RefreshEditorFrame(argument); }
  void CommitEditorValues(void* argument) override { Editor()->CommitEditorValues(argument); }
  void RollbackEditorValues(void* argument) override { Editor()->RollbackEditorValues(argument); }
  void CloseWindowFromEditor() override { Editor()->CloseWindowFromEditor(); }
  void ResetEditorToAdminValues() override { Editor()->ResetEditorToAdminValues(); }

 private:
  // Gives the object behind the tie. The static_cast is unchecked, so this tie may only be
  // registered for classes derived from VUNEditor, as the editor row below does.
  VUNEditor* Editor() { return static_cast<VUNEditor*>(Tie_StackCtx::Run(tie_)); }
};

// Factories of TestWidgetEditor: each accepts its own editor name.
class TestFactory : public VUNEditorFactory {
 public:
  TestFactory() { ++liveFactories; }
  ~TestFactory() override { --liveFactories; }
  virtual const char* EditorName() const = 0;
  // An exact, case-sensitive match: for "TestWidgetEditor" the answer is 1, for "testwidgeteditor"
  // or "TestWidget" it is 0.
  unsigned char Support(const VUNUnicodeString& name) const { return name == EditorName() ? 1 : 0; }
  // The name here is that of an interface, not of an editor. The new editor starts with one
  // reference and a successful query adds the caller's. Releasing the first then leaves the caller
  // as sole owner. If the editor lacks the interface, the query gives null and the release
  // destroys the editor, so nothing leaks.
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const {
    VUNBaseUnknown* editor = new TestWidgetEditor;
    VUNBaseUnknown* result = editor->QueryInterface(name.ConvertToChar());
    editor->Release();
    return result;
  }
};

// Reached through the user-settings manager.
class TestWidgetFactory : public TestFactory {
  VUN_DECLARE_CLASS
 public:
  static VUNBaseUnknown* CreateItself() { return new TestWidgetFactory; }
  const char* EditorName() const override { return "TestWidgetEditor"; }
};
// The last argument names the component this factory extends, and that decides which manager can
// find it. The other factory differs here, which is what the lookup tests rely on.
VUN_IMPLEMENT_CLASS(TestWidgetFactory, VUNKindCodeExtension, VUNEditorFactory, "VUNUserSettingsManager")

// Reached through the editor manager only.
class TestManager2OnlyFactory : public TestFactory {
  VUN_DECLARE_CLASS
 public:
  static VUNBaseUnknown* CreateItself() { return new TestManager2OnlyFactory; }
  const char* EditorName() const override { return "TestManager2OnlyEditor"; }
};
VUN_IMPLEMENT_CLASS(TestManager2OnlyFactory, VUNKindCodeExtension, VUNEditorFactory, "VUNEditorManager2")

class FactoryTie : public VUNTie<VUNIGenericFactory> {
 public:
  using VUNTie::VUNTie;
  unsigned char Support(const VUNUnicodeString& name) const override { return Impl()->Support(name); }
  VUNBaseUnknown* Create(const VUNUnicodeString& name) const override { return Impl()->Create(name); }

 private:
  const TestFactory* Impl() const {
    // The const_cast is needed because Support and Create are const while Run takes the tie data
    // as non-const. The static_cast holds because both factory rows below register classes derived
    // from TestFactory.
    return static_cast<const TestFactory*>(Tie_StackCtx::Run(const_cast<VUNTieData&>(tie_)));
  }
};

// Each factory gets an interface id of its own, so a test can ask a component for exactly one of
// them.
const IID IID_TestIWidgetFactory = {0x7E570001, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
const IID IID_TestIManager2OnlyFactory = {0x7E570002, 2, 2, {2, 2, 2, 2, 2, 2, 2, 2}};

// Builds the record of an interface derived from VUNIGenericFactory, so that a search for generic
// factories can recognise it. The record is never deleted: the function statics below keep it for
// the whole run.
VUNMetaClass* FactoryInterface(const IID& iid, const char* name) {
  auto* r = new VUNMetaClass(iid, name, VUNIGenericFactory::MetaObject(), nullptr, VUNKindInterface);
  r->AddDictionary(iid, "MetaObject");
  return r;
}
// The static is built on the first call, so the dictionary row and the tie it creates share one
// record, whichever asks first.
VUNMetaClass* WidgetFactoryInterface() {
  static VUNMetaClass* r = FactoryInterface(IID_TestIWidgetFactory, "TestIWidgetFactory");
  return r;
}
VUNMetaClass* Manager2OnlyFactoryInterface() {
  static VUNMetaClass* r = FactoryInterface(IID_TestIManager2OnlyFactory, "TestIManager2OnlyFactory");
  return r;
}

// The constructor runs during static initialization, before any test, so both classes can already
// be instantiated when a manager first looks for factories.
struct Registrations {
  Registrations() {
    TestWidgetFactory::MetaObject()->SetCreateFunction(&TestWidgetFactory::CreateItself);
    TestManager2OnlyFactory::MetaObject()->SetCreateFunction(&TestManager2OnlyFactory::CreateItself);
  }
} registrations;
// Joins the factory class to its interface. The function builds the tie around the implementation
// when that interface is asked for; without this row the factory would exist but could not be
// reached through the interface.
VUNFillDictionary widgetFactoryRow(
    TestWidgetFactory::MetaObject(), WidgetFactoryInterface(),
    [](VUNBaseUnknown* o, VUNBaseUnknown* impl) -> VUNBaseUnknown* {
      return new FactoryTie(o, impl, WidgetFactoryInterface());
    },
    nullptr, 1);
VUNFillDictionary manager2OnlyFactoryRow(
    TestManager2OnlyFactory::MetaObject(), Manager2OnlyFactoryInterface(),
    [](VUNBaseUnknown* o, VUNBaseUnknown* impl) -> VUNBaseUnknown* {
      return new FactoryTie(o, impl, Manager2OnlyFactoryInterface());
    },
    nullptr, 1);
// This row is what lets the query in Create succeed for "VUNIUserSettings". There is none for
// "VUNINoSuchInterface", so that query gives null.
VUNFillDictionary editorRow(
    TestWidgetEditor::MetaObject(), VUNIUserSettings::MetaObject(),
    [](VUNBaseUnknown* o, VUNBaseUnknown* impl) -> VUNBaseUnknown* {
      return new UserSettingsTie(o, impl, VUNIUserSettings::MetaObject());
    },
    nullptr, 1);
}  // namespace frametest

namespace {
using namespace frametest;

TEST(EditorFrameworkEditorTest, DefaultsLeaveTheDialogsChoicesAndAcceptNoDocument) {
  TestWidgetEditor editor;
  EXPECT_EQ(editor.GetEditorTitle(), "TestWidgetEditor");  // the class name, from the record
  EXPECT_EQ(editor.QueryAcceptDocument(nullptr), 0);
  // The starting values tell an untouched argument from a written one: size goes in as 7 and must
  // come out as 7, while repaint goes in as 0 and must come out as 1.
  int size = 7;
  editor.SetEditorSize(size);
  EXPECT_EQ(size, 7);
  int repaint = 0;
  editor.OKToRepaintOnCommit(repaint);
  EXPECT_EQ(repaint, 1);
  EXPECT_EQ(editor.GetUndoFromEditor(), nullptr);
}

TEST(EditorFrameworkRecordsTest, HostComponentsAndInterfacesAreKnownByNameAtLoad) {
  for (const char* component : {"VUNEditorManager2", "VUNUserSettingsManager"}) {
    VUNRef<VUNBaseUnknown> object;
    EXPECT_EQ(VUNInstantiateComponent(component, IID_VUNBaseUnknown, object.out()), S_OK) << component;
    ASSERT_TRUE(object) << component;
    // The std::string makes this a comparison of characters; two plain C strings would be compared
    // by address.
    EXPECT_EQ(object->GetMetaObject()->GetName(), std::string(component));
  }
  struct Row {
    const char* name;
    const IID* id;
  } rows[] = {{"VUNIGenericFactory", &IID_VUNIGenericFactory}, {"VUNIUserSettings", &IID_VUNIUserSettings}};
  for (const Row& row : rows) {
    VUNMetaClass* record = VUNDictionary::FindInterface(*row.id);
    ASSERT_NE(record, nullptr) << row.name;
    EXPECT_STREQ(record->GetName(), row.name);
    EXPECT_EQ(record->GetKind(), VUNKindInterface);
    // The lookup by id and the lookup by name must reach the same record, not two equal ones.
    EXPECT_EQ(VUNDictionary::FindInterfaceByName(row.name), record);
  }
}

class EditorFrameworkFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override { framesCreated = 0; }
  // Runs after the test body has ended, when its local references are already gone. A count above
  // zero therefore means a reference that nobody released.
  void TearDown() override {
    EXPECT_EQ(liveFactories, 0) << "a factory outlived the references to it";
    EXPECT_EQ(liveEditors, 0) << "an editor leaked";
  }
};

TEST_F(EditorFrameworkFactoryTest, FindFactoryReturnsAReferencedFactoryThatSupportsTheName) {
  // FindFactory returns a reference that belongs to the caller, so it is adopted rather than
  // counted again. With a plain second reference the factory would outlive the test and TearDown
  // would report it.
  auto factory = VUNRef<VUNIGenericFactory>::Adopt(VUNUserSettingsManager::FindFactory("TestWidgetEditor"));
  ASSERT_TRUE(factory);
  EXPECT_EQ(factory->Support("TestWidgetEditor"), 1);
  // Exactly one factory is alive: the search left no other instance behind.
  EXPECT_EQ(liveFactories, 1);
}

TEST_F(EditorFrameworkFactoryTest, FindFactoryFindsNothingOutsideTheUserSettingsManager) {
  // The second test factory supports its name but extends only the editor manager.
  for (const char* name : {"TestManager2OnlyEditor", "testwidgeteditor", "TestWidget", "", "NoSuchEditor"})
    EXPECT_EQ(VUNUserSettingsManager::FindFactory(name), nullptr) << '"' << name << '"';
  // A null name is accepted as input and finds nothing, like the empty string above.
  EXPECT_EQ(VUNUserSettingsManager::FindFactory(nullptr), nullptr);
  VUNRef<VUNIGenericFactory> manager2Only;
  // Shows that the second factory is registered and does support its name. The null result above
  // thus comes from the component it extends, not from a missing registration.
  ASSERT_EQ(VUNInstantiateComponent("VUNEditorManager2", IID_TestIManager2OnlyFactory, manager2Only.out()),
            S_OK);
  EXPECT_EQ(manager2Only->Support("TestManager2OnlyEditor"), 1);
}

TEST_F(EditorFrameworkFactoryTest, EditorsCreatedThroughTheFoundFactoryAreOwnedByTheCaller) {
  auto factory = VUNRef<VUNIGenericFactory>::Adopt(VUNUserSettingsManager::FindFactory("TestWidgetEditor"));
  ASSERT_TRUE(factory);
  auto first =
      VUNRef<VUNIUserSettings>::Adopt(static_cast<VUNIUserSettings*>(factory->Create("VUNIUserSettings")));
  auto second =
      VUNRef<VUNIUserSettings>::Adopt(static_cast<VUNIUserSettings*>(factory->Create("VUNIUserSettings")));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // Each Create makes a new editor; nothing is shared or reused between calls.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(liveEditors, 2);
  // The call passes through the tie to the editor behind it, which raises the frame count from 0
  // to 1.
  first->CreateEditorFrame(nullptr);
  EXPECT_EQ(framesCreated, 1);
  // The reference to the interface is the only one left, so dropping it destroys the editor as
  // well and the count goes from 2 to 1.
  first.reset();
  EXPECT_EQ(liveEditors, 1);
  // An interface the editor lacks: no result, and the editor is gone.
  EXPECT_EQ(factory->Create("VUNINoSuchInterface"), nullptr);
  EXPECT_EQ(liveEditors, 1);
}
}  // namespace
