// The module's load-time registrations: factory interfaces under their identifiers, the
// factories' records and bindings, their Support and Create rules, their reach through both
// editor manager components, and what the module exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <type_traits>

#include "VUNComponentModel.h"
#include "VUNFrmCheckHeader.h"
#include "VUNIGenericFactory.h"
#include "VUNLinetypeToolsEditorFactory.h"
#include "VUNNavigationToolsEditorFactory.h"
#include "VUNPerfoToolsEditorFactory.h"
#include "VUNThicknessToolsEditorFactory.h"
#include "VUNUserSettingsManager.h"
#include "VUNVisualizationToolsEditorFactory.h"

namespace {
// One row is the parameter of one run of each TEST_P below. The strings are spelled out by hand,
// so a wrong registration cannot agree with itself.
struct FactoryRow {
  const char* factory;
  const char* itf;
  // Compared character by character with what VUNGuidToString returns, so braces, hyphens and
  // upper-case digits are part of the expected value.
  const char* iid;
  const char* editor;  // the one name Support accepts
  // Checked both ways: with true, the symbol "IID_" plus itf must be found in the process; with
  // false, it must be absent.
  bool exported;       // the factory class and the interface identifier
  bool buildsEditor;   // the editor exists and Create builds it
};

// Besides supplying the parameters, the table is walked by the Support test, which asks each
// factory about every row's editor. Seven rows give 49 pairs, and a new row joins that cross-check
// without further code.
const FactoryRow kFactories[] = {
    {"VUNLinetypeToolsEditorFactory", "VUNILinetypeToolsEditorFactory",
     "{3B9BB0EC-5A9B-11D5-8072-001083FF514B}", "VUNLinetypeToolsEditor", true, true},
    {"VUNNavigationToolsEditorFactory", "VUNINavigationToolsEditorFactory",
     "{19831BB8-78D2-11D4-947A-0004AC962F9A}", "VUNNavigationToolsEditor", true, true},
    {"VUNPerfoToolsEditorFactory", "VUNIPerfoToolsEditorFactory", "{85B294B7-38D9-0000-0280-030BF0000000}",
     "VUNPerfoToolsEditor", true, true},
    {"VUNThicknessToolsEditorFactory", "VUNIThicknessToolsEditorFactory",
     "{90671459-B896-0000-0280-030A75000000}", "VUNThicknessToolsEditor", true, true},
    {"VUNVisualizationToolsEditorFactory", "VUNIVisualizationToolsEditorFactory",
     "{961D2146-78D2-11D4-947A-0004AC962F9A}", "VUNVisualizationToolsEditor", true, true},
    {"VUNVRSettingsFactory", "VUNIVRSettingsFactory", "{8CAFEA42-522E-0000-0280-030AE4000000}",
     "VUNVRSettings", false, true},
    {"VUNVrmlSettingsFactory", "VUNIVrmlSettingsFactory", "{702B2E2C-290A-11D5-A3BC-00D0B7AC63E4}",
     "VUNVrmlSettings", false, true},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FactoryRow. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const FactoryRow& row, std::ostream* os) {
  *os << row.factory;
}

const char* const kManagers[] = {"VUNEditorManager2", "VUNUserSettingsManager"};

std::string Lower(std::string text) {
  // The cast to unsigned char comes first because std::tolower is undefined for negative values
  // other than EOF, which a plain char can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Holds no state of its own: both helpers work from GetParam(), so each test looks its interface
// up afresh by name.
class FactoryRegistrationTest : public ::testing::TestWithParam<FactoryRow> {
 protected:
  VUNMetaClass* Interface() const { return VUNDictionary::FindInterfaceByName(GetParam().itf); }
  // The factory as the options dialog obtains it: by instantiating a manager component.
  VUNRef<VUNIGenericFactory> FactoryFrom(const char* component) const {
    VUNRef<VUNIGenericFactory> factory;
    // The result code is dropped here. If the interface name is unknown, nothing is instantiated
    // and the reference stays empty, so callers must test it before use.
    if (VUNMetaClass* itf = Interface()) VUNInstantiateComponent(component, itf->GetClassId(), factory.out());
    return factory;
  }
};

TEST_P(FactoryRegistrationTest, InterfaceIsInTheDictionaryUnderItsIdentifier) {
  const FactoryRow& row = GetParam();
  VUNMetaClass* itf = Interface();
  ASSERT_NE(itf, nullptr);
  EXPECT_EQ(VUNGuidToString(itf->GetClassId()), row.iid);
  // Closes the circle: name to record, record to identifier, identifier back to the very same
  // record. An identifier that led to another interface's record would fail here.
  EXPECT_EQ(VUNDictionary::FindInterface(itf->GetClassId()), itf);
  EXPECT_EQ(itf->GetKind(), VUNKindInterface);
  EXPECT_EQ(itf->GetBase(), VUNIGenericFactory::MetaObject());
  EXPECT_STREQ(itf->GetFWname(), "VUNIAApplicationFrame");
  // The identifier is exported as data for the factories whose class is exported.
  const std::string symbol = std::string("IID_") + row.itf;
  // RTLD_DEFAULT searches the global symbols of the loaded process, so a hit means the name is
  // visible dynamically and not merely linked in. For the first row the name is
  // "IID_VUNILinetypeToolsEditorFactory".
  const void* exported = dlsym(RTLD_DEFAULT, symbol.c_str());
  EXPECT_EQ(exported != nullptr, row.exported) << symbol;
  if (exported) {
    // For a data symbol dlsym gives the address of the variable, so the pointer is read through as
    // an IID instead of being compared itself.
    EXPECT_EQ(*static_cast<const IID*>(exported), itf->GetClassId());
  }
}

TEST_P(FactoryRegistrationTest, ClassRecordIsACodeExtensionOfBothManagers) {
  const FactoryRow& row = GetParam();
  VUNMetaClass* record = fct_FindMetaObject(row.factory);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetKind(), VUNKindCodeExtension);
  // Must stop the test here, since the next line calls through the base pointer.
  ASSERT_NE(record->GetBase(), nullptr);
  EXPECT_STREQ(record->GetBase()->GetName(), "VUNExtensionAdapter");
  EXPECT_TRUE(record->Extends("VUNEditorManager2"));
  EXPECT_TRUE(record->Extends("VUNUserSettingsManager"));
  EXPECT_STREQ(record->GetFWname(), "VUNIAApplicationFrame");
  EXPECT_NE(record->GetCreateFunction(), nullptr);
}

TEST_P(FactoryRegistrationTest, OneExportedBindingThatBuildsANewForwardingTieEachCall) {
  const FactoryRow& row = GetParam();
  VUNMetaClass* record = fct_FindMetaObject(row.factory);
  ASSERT_NE(record, nullptr);
  const VUNBindingEntry* entry = nullptr;
  int rows = 0;
  // Runs over the whole binding list instead of stopping at the first match, so that a duplicate
  // binding is counted too.
  for (const VUNBindingEntry& b : VUNDictionary::Bindings()) {
    if (b.classRecord != record) continue;
    ++rows;
    entry = &b;
  }
  // Guards everything below: with no match entry would still be null, and with several it would
  // point at the last one only.
  ASSERT_EQ(rows, 1);
  EXPECT_EQ(entry->interfaceRecord, Interface());
  // Interface name first, then class name, with no separator: the Perfo row gives
  // "CreateTIEVUNIPerfoToolsEditorFactoryVUNPerfoToolsEditorFactory". Unlike the identifier, this
  // symbol is expected for every row, whatever its exported flag says.
  const std::string symbol = std::string("CreateTIE") + row.itf + row.factory;
  EXPECT_EQ(reinterpret_cast<void*>(entry->bind), dlsym(RTLD_DEFAULT, symbol.c_str())) << symbol;

  auto factory = VUNRef<VUNBaseUnknown>::Adopt(record->CreateInstance());
  ASSERT_TRUE(factory);
  VUNBaseUnknown* first = entry->bind(factory.get(), factory.get());
  // The second tie is made while the first is still alive. Were the first deleted before, the
  // allocator could hand out its address again and the comparison would prove nothing.
  VUNBaseUnknown* second = entry->bind(factory.get(), factory.get());
  EXPECT_NE(first, second);
  // The cast is unchecked and relies on the bound interface deriving from VUNIGenericFactory. An
  // answer of 1 to the row's editor name shows that the tie passes the call on to the factory.
  EXPECT_EQ(static_cast<VUNIGenericFactory*>(first)->Support(row.editor), 1);
  // Nobody owns these ties: the component model did not ask for them.
  delete first;
  delete second;
}

TEST_P(FactoryRegistrationTest, ReachableFromBothManagersByItsIdentifier) {
  for (const char* component : kManagers) {
    VUNRef<VUNIGenericFactory> factory = FactoryFrom(component);
    ASSERT_TRUE(factory) << component;
    EXPECT_EQ(factory->Support(GetParam().editor), 1) << component;
  }
  // A different route from the loop above: the search goes by editor name alone, with no interface
  // identifier given, and must still end at a factory that accepts that name.
  auto found = VUNRef<VUNIGenericFactory>::Adopt(VUNUserSettingsManager::FindFactory(GetParam().editor));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Support(GetParam().editor), 1);
}

TEST_P(FactoryRegistrationTest, SupportAcceptsExactlyItsOwnEditorName) {
  VUNRef<VUNIGenericFactory> factory = FactoryFrom("VUNUserSettingsManager");
  ASSERT_TRUE(factory);
  // Exactly one row, the factory's own, expects 1; the other six expect 0. Two factories claiming
  // one editor would therefore fail here.
  for (const FactoryRow& other : kFactories)
    EXPECT_EQ(factory->Support(other.editor), std::string(other.editor) == GetParam().editor ? 1 : 0)
        << other.editor;
  const std::string own = GetParam().editor;
  // Near misses that a case-blind, trimmed or prefix comparison would let through. For
  // "VUNPerfoToolsEditor" they include "vunperfotoolseditor", the name with a trailing space,
  // "PerfoToolsEditor", "VUNPerfoToolsEdito" and "VUNPerfoToolsEditorFactory".
  for (const std::string& name :
       {Lower(own), own + " ", own.substr(3), own.substr(0, own.size() - 1), own + "Factory", std::string()})
    EXPECT_EQ(factory->Support(name), 0) << '"' << name << '"';
}

TEST_P(FactoryRegistrationTest, CreateBuildsAFreshEditorOrNothingAndKeepsNoReference) {
  VUNRef<VUNBaseUnknown> manager;
  ASSERT_EQ(VUNInstantiateComponent("VUNUserSettingsManager", IID_VUNBaseUnknown, manager.out()), S_OK);
  VUNRef<VUNIGenericFactory> factory;
  ASSERT_EQ(manager->QueryInterface(Interface()->GetClassId(), factory.out()), S_OK);
  // Taken after the factory has been obtained, so whatever that reference adds to the manager's
  // count is already in the baseline. Read earlier, it could differ from the final count for a
  // reason unrelated to Create.
  const ULONG refs = manager->RefCount();
  // Create takes the name of the interface wanted on the new editor: the base interface must be
  // served, while an unknown one must give null and not an editor of some other type.
  for (const char* name : {"VUNBaseUnknown", "VUNINoSuchInterface"}) {
    auto made = VUNRef<VUNBaseUnknown>::Adopt(factory->Create(name));
    EXPECT_EQ(static_cast<bool>(made), GetParam().buildsEditor && std::string(name) == "VUNBaseUnknown")
        << name;
  }
  auto first = VUNRef<VUNBaseUnknown>::Adopt(factory->Create("VUNIUserSettings"));
  // Both editors are held at once, so different addresses really mean different objects.
  auto second = VUNRef<VUNBaseUnknown>::Adopt(factory->Create("VUNIUserSettings"));
  EXPECT_EQ(static_cast<bool>(first), GetParam().buildsEditor);
  if (first) {
    EXPECT_NE(first.get(), second.get()) << "two calls must give two editors";
  }
  // The two editors are still alive at this point, so the equality also shows that a living editor
  // adds no reference to the manager it came from.
  EXPECT_EQ(manager->RefCount(), refs);
}

// The generator's result becomes the suffix of each test name. GoogleTest requires suffixes to be
// unique and made of letters, digits and underscores, so factory names must not repeat in the
// table.
INSTANTIATE_TEST_SUITE_P(Factories, FactoryRegistrationTest, ::testing::ValuesIn(kFactories),
                         [](const ::testing::TestParamInfo<FactoryRow>& info) {
                           return std::string(info.param.factory);
                         });

// The exported factory classes and the members the component model expects of them.
template <class Factory>
struct Expected;
// The primary template is only declared, so a type added to ExportedFactories without a line below
// fails to compile. #Factory turns the class identifier into text, which ties the expected name to
// the class's spelling.
#define VUN_EXPECTED(Factory, Editor)             \
  template <>                                     \
  struct Expected<Factory> {                      \
    static constexpr const char* name = #Factory; \
    static constexpr const char* editor = Editor; \
  };
VUN_EXPECTED(VUNLinetypeToolsEditorFactory, "VUNLinetypeToolsEditor")
VUN_EXPECTED(VUNNavigationToolsEditorFactory, "VUNNavigationToolsEditor")
VUN_EXPECTED(VUNPerfoToolsEditorFactory, "VUNPerfoToolsEditor")
VUN_EXPECTED(VUNThicknessToolsEditorFactory, "VUNThicknessToolsEditor")
VUN_EXPECTED(VUNVisualizationToolsEditorFactory, "VUNVisualizationToolsEditor")
#undef VUN_EXPECTED

template <class Factory>
class ExportedFactoryTest : public ::testing::Test {};
using ExportedFactories = ::testing::Types<VUNLinetypeToolsEditorFactory, VUNNavigationToolsEditorFactory,
                                           VUNPerfoToolsEditorFactory, VUNThicknessToolsEditorFactory,
                                           VUNVisualizationToolsEditorFactory>;
TYPED_TEST_SUITE(ExportedFactoryTest, ExportedFactories);

TYPED_TEST(ExportedFactoryTest, ClassMembersAnswerFromTheRecord) {
  using Factory = TypeParam;
  static_assert(!std::is_copy_constructible_v<Factory> && !std::is_copy_assignable_v<Factory>);
  const char* name = Expected<Factory>::name;
  // Pointer equality: the class's own accessor and the lookup by name must reach one shared
  // record, not two with equal contents.
  EXPECT_EQ(Factory::MetaObject(), fct_FindMetaObject(name));
  EXPECT_STREQ(Factory::ClassName(), name);
  EXPECT_EQ(Factory::ClassId(), Factory::MetaObject()->GetClassId());

  auto object = VUNRef<VUNBaseUnknown>::Adopt(Factory::CreateItself());
  ASSERT_TRUE(object);
  EXPECT_STREQ(object->IsA(), name);
  EXPECT_EQ(object->GetMetaObject(), Factory::MetaObject());
  EXPECT_EQ(object->IsAKindOf("VUNExtensionAdapter"), 1);
  EXPECT_EQ(object->IsAKindOf("VUNEditor"), 0);

  // A const object on the stack, made without the component model: Support and Create must be
  // const members and work with no manager behind them.
  const Factory local;
  EXPECT_EQ(local.Support(Expected<Factory>::editor), 1);
  auto editor = VUNRef<VUNBaseUnknown>::Adopt(local.Create("VUNIUserSettings"));
  // The elements are std::string so that std::find compares text with name; an array of const
  // char* would compare addresses.
  const std::string built[] = {"VUNPerfoToolsEditorFactory", "VUNVisualizationToolsEditorFactory",
                               "VUNNavigationToolsEditorFactory", "VUNLinetypeToolsEditorFactory",
                               "VUNThicknessToolsEditorFactory"};
  EXPECT_EQ(static_cast<bool>(editor),
            std::find(std::begin(built), std::end(built), name) != std::end(built));
}

// The options editors the host binds to its user-settings interface: the binding function of
// each is exported and is the one the dictionary holds.
TEST(EditorBindingTest, EveryToolsEditorsBindingFunctionIsExported) {
  for (const char* editor : {"VUNPerfoToolsEditor", "VUNVisualizationToolsEditor", "VUNNavigationToolsEditor",
                             "VUNLinetypeToolsEditor", "VUNThicknessToolsEditor"}) {
    // Same naming scheme as the factories' ties, with the user-settings interface in front:
    // "CreateTIEVUNIUserSettingsVUNPerfoToolsEditor" for the first editor.
    const std::string symbol = std::string("CreateTIEVUNIUserSettings") + editor;
    EXPECT_NE(dlsym(RTLD_DEFAULT, symbol.c_str()), nullptr) << symbol;
    EXPECT_NE(fct_FindMetaObject(editor), nullptr) << editor;
  }
}

TEST(ModuleLoadTest, CheckHeaderRecordIsFetchedAtLoad) {
  // Nothing but the module's load asks for this record before this test does.
  VUNMetaClass* record = fct_FindMetaObject("VUNFrmCheckHeader");
  ASSERT_NE(record, nullptr);
  // Asked only after the lookup by name, so that within this test the class's accessor cannot be
  // what brought the record into being.
  EXPECT_EQ(record, VUNFrmCheckHeader::MetaObject());
}
}  // namespace

namespace {
// The VRML options editor: its binding function is exported and its record names VUNEditor as
// its base.
TEST(VrmlEditorRegistrationTest, TheBindingIsExportedAndTheRecordsBaseIsTheEditor) {
  EXPECT_NE(dlsym(RTLD_DEFAULT, "CreateTIEVUNIUserSettingsVUNVrmlSettings"), nullptr);
  const VUNMetaClass* record = fct_FindMetaObject("VUNVrmlSettings");
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetBase(), nullptr);
  // Looks at the immediate base alone; a class inserted between the two would fail here even
  // though the editor still descended from VUNEditor.
  EXPECT_STREQ(record->GetBase()->GetName(), "VUNEditor");
  // Goes the opposite way, from the interface to the classes listed as supporting it, so the
  // record's existence alone is not enough to pass.
  const std::vector<std::string> classes = VUNMetaClass::ListOfSupportedClass("VUNIUserSettings");
  EXPECT_NE(std::find(classes.begin(), classes.end(), "VUNVrmlSettings"), classes.end());
}
}  // namespace
