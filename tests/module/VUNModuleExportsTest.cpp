// What the plug-in's library exports, read from its dynamic symbol table: exactly the
// documented entry points, each of them there and nothing else beside them. The VR and VRML
// editor factories stay private; so do the symbols the compiler makes visible by itself
// (libstdc++'s unique and weak template symbols).
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {
// The demangled names of the symbols the ELF file at `path` defines and exports.
std::set<std::string> ExportedSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::set<std::string> names;
  // Guards the header copy below; a file too short for a header gives an empty set, which SetUp
  // reports.
  if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
  const char* base = bytes.data();
  Elf64_Ehdr header;
  // Headers are copied out with memcpy because the bytes in the string need not be aligned for the
  // ELF structures.
  std::memcpy(&header, base, sizeof header);
  auto section = [&](std::size_t i) {
    Elf64_Shdr s;
    std::memcpy(&s, base + header.e_shoff + i * header.e_shentsize, sizeof s);
    return s;
  };
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    // The dynamic symbol table is the one the loader uses, so names found just in the full symbol
    // table are not counted as exports.
    if (symbols.sh_type != SHT_DYNSYM) continue;
    // sh_link holds the index of the string table with this table's names.
    const Elf64_Shdr strings = section(symbols.sh_link);
    // Entry 0 of an ELF symbol table is a reserved null entry.
    for (std::size_t k = 1; k < symbols.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, base + symbols.sh_offset + k * sizeof sym, sizeof sym);
      const int binding = ELF64_ST_BIND(sym.st_info);
      // An undefined symbol is one the library imports from elsewhere, and a local one cannot be
      // linked against from outside.
      if (sym.st_shndx == SHN_UNDEF || binding == STB_LOCAL) continue;
      if (ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
      const char* name = base + strings.sh_offset + sym.st_name;
      int status = 0;
      // Demangling fails with a nonzero status on plain C names, which then go in as they are.
      // Because the names go into a set, the several constructor or destructor symbols of a class,
      // which demangle alike, become one entry.
      char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
      names.insert(status == 0 && demangled ? demangled : name);
      // The demangler's buffer comes from malloc and belongs to the caller. The set has made its
      // own copy by now, and free accepts the null of a failed call.
      std::free(demangled);
    }
  }
  return names;
}

std::string LibraryPath() {
  Dl_info info{};
  // Finds the library by asking for an entry point expected in it, then for the file that holds
  // that address. No path has to be configured, but the library must be loaded already; otherwise
  // the result is empty.
  void* entry = dlsym(RTLD_DEFAULT, "fctCreateVUNCmdGauge");
  if (!entry || !dladdr(entry, &info) || !info.dli_fname) return {};
  return info.dli_fname;
}

// These are compared with demangled names: a C function is listed by its bare name, while a C++
// one needs its full parameter list, spelled as the demangler prints it.
const char* const kFunctions[] = {
    "fctCreateVUNCmdDecodeAxisNamedViews",
    "fctCreateVUNCmdGauge",
    "fctCreateVUNCmdScalePlane",
    "fctCreateVUNCmdShowVisuModeCustoPanel",
    "fctCreateVUNCmdTrianglesCount",
    "fctCreateVUNMPCullingCmd",
    // A host calls it once its viewers exist, so that they start with the stored settings.
    "VUNShowStoredSettingsInViewers",
    "CreateTIEVUNIUserSettingsVUNLinetypeToolsEditor",
    "CreateTIEVUNIUserSettingsVUNNavigationToolsEditor",
    "CreateTIEVUNIUserSettingsVUNPerfoToolsEditor",
    "CreateTIEVUNIUserSettingsVUNThicknessToolsEditor",
    "CreateTIEVUNIUserSettingsVUNVisualizationToolsEditor",
    "CreateTIEVUNIUserSettingsVUNVRSettings",
    "CreateTIEVUNIUserSettingsVUNVrmlSettings",
    "CreateTIEVUNILinetypeToolsEditorFactoryVUNLinetypeToolsEditorFactory",
    "CreateTIEVUNINavigationToolsEditorFactoryVUNNavigationToolsEditorFactory",
    "CreateTIEVUNIPerfoToolsEditorFactoryVUNPerfoToolsEditorFactory",
    "CreateTIEVUNIThicknessToolsEditorFactoryVUNThicknessToolsEditorFactory",
    "CreateTIEVUNIVisualizationToolsEditorFactoryVUNVisualizationToolsEditorFactory",
    "CreateTIEVUNIVRSettingsFactoryVUNVRSettingsFactory",
    "CreateTIEVUNIVrmlSettingsFactoryVUNVrmlSettingsFactory",
    "CreateTIEVUNIStandardUserFrameVUNLinetypeToolsFrame",
    "CreateTIEVUNIStandardUserEditorFactoryVUNStdLinetypeEditorFactory",
    "CreateTIEVUNIAVisualizationSettingAttVUNVizVisualizationAutoSettingCtrl",
    "CreateTIEVUNIAPMBAdhesionSettingAttVUNVisPMBAdhesionAutoSettingCtrl",
    "CreateTIEVUNIAVrmlSettingAttVUNVisVrmlAutoSettingCtrl",
    "IID_VUNILinetypeToolsEditorFactory",
    "IID_VUNINavigationToolsEditorFactory",
    "IID_VUNIPerfoToolsEditorFactory",
    "IID_VUNIThicknessToolsEditorFactory",
    "IID_VUNIVisualizationToolsEditorFactory",
    "IID_VUNIAVisualizationSettingAtt",
    "IID_VUNIAVrmlSettingAtt",
    "IID_VUNIAPMBAdhesionSettingAtt",
    "VUNUpdateVisuFromSettings(VUNListVal<VUNUnicodeString>&)",
    "VUNUpdateVisualizationFromSettings(VUNListVal<VUNUnicodeString>&)",
    "VUNUpdatePerformanceFromSettings(VUNListVal<VUNUnicodeString>&)",
    "VUNUpdateNavigationFromSettings(VUNListVal<VUNUnicodeString>&)",
    "VUNUpdateColorsFromSettings(VUNListVal<VUNUnicodeString>&)",
    "VUNUpdateAccuracyFromSettings(VUNListVal<VUNUnicodeString>&)",
};

// The exported classes: every member is theirs to export; these must be there.
struct ExportedClass {
  const char* name;
  std::vector<std::string> members;
};

const std::vector<std::string> kFactoryMembers = {
    "ClassId()",
    "ClassName()",
    "IsA() const",
    "IsAKindOf(char const*) const",
    "MetaObject()",
    "GetMetaObject() const",
    "meta_object",
    "CreateItself()",
    "Support(VUNUnicodeString const&) const",
    "Create(VUNUnicodeString const&) const",
};

// The constructor and destructor carry the class's own name, so they are added to a copy of the
// common list.
std::vector<std::string> FactoryMembers(const std::string& name) {
  std::vector<std::string> members = kFactoryMembers;
  members.push_back(name + "()");
  members.push_back("~" + name + "()");
  return members;
}

// Must stay below kFactoryMembers: both are set up at run time, in order of definition, and
// FactoryMembers() reads that list here.
const ExportedClass kClasses[] = {
    {"VUNLinetypeToolsEditorFactory", FactoryMembers("VUNLinetypeToolsEditorFactory")},
    {"VUNNavigationToolsEditorFactory", FactoryMembers("VUNNavigationToolsEditorFactory")},
    {"VUNPerfoToolsEditorFactory", FactoryMembers("VUNPerfoToolsEditorFactory")},
    {"VUNThicknessToolsEditorFactory", FactoryMembers("VUNThicknessToolsEditorFactory")},
    {"VUNVisualizationToolsEditorFactory", FactoryMembers("VUNVisualizationToolsEditorFactory")},
    {"VUNPerfoToolsFrame",
     {"VUNPerfoToolsFrame(VUNDialog*, VUNString const&, unsigned long long)",
      "~VUNPerfoToolsFrame()",
      "GetResourceFilename(int) const",
      "Set2DAccuracyMode(int)",
      "Set2DFixedAccuracy(float)",
      "Set2DProportionnalAccuracy(float)",
      "Set3DAccuracyMode(int)",
      "Set3DCurveAccuracy(float)",
      "Set3DFixedAccuracy(float)",
      "Set3DProportionnalAccuracy(float)",
      "SetAccuratePickingMode(int)",
      "SetAccuratePickingWindowSize(int)",
      "SetBackFaceCullingMode(int)",
      "SetDynamicCull(int)",
      "SetDynamicLOD(float)",
      "SetFPSMode(int)",
      "SetFPSValue(int)",
      "SetHaloMode(int)",
      "SetIsoparGeneration(int)",
      "SetLightViewerMode(int)",
      "SetMouseDoubleClicDelay(int)",
      "SetNbIsopars(int)",
      "SetOcclusionMode(int)",
      "SetPickingWindowSize(int)",
      "SetShaderMode(int)",
      "SetSpaceFPSMode(int)",
      "SetSpaceFPSValue(int)",
      "SetStaticCull(int)",
      "SetStaticLOD(float)",
      "SetTransparencyMode(int)",
      "SetTwoSideLightingMode(int)"}},
};

bool OfAnExportedClass(const std::string& symbol) {
  for (const ExportedClass& c : kClasses) {
    const std::string name = c.name;
    // The "::" ends the class name, so a longer name that merely begins alike does not pass, and
    // the match at position 0 leaves out functions that just mention the class in their
    // parameters.
    if (symbol.rfind(name + "::", 0) == 0) return true;
    for (const char* kind : {"vtable for ", "typeinfo for ", "typeinfo name for "})
      if (symbol == kind + name) return true;
  }
  return false;
}

class ModuleExportsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test bodies from running. Without that, NothingElseIsExported
  // would pass on an empty set, having nothing to loop over.
  void SetUp() override {
    const std::string path = LibraryPath();
    ASSERT_FALSE(path.empty()) << "the plug-in's library is not loaded";
    exported_ = ExportedSymbols(path);
    ASSERT_FALSE(exported_.empty()) << path;
  }
  std::set<std::string> exported_;
};

TEST_F(ModuleExportsTest, EveryDocumentedEntryPointIsExported) {
  for (const char* function : kFunctions) EXPECT_EQ(exported_.count(function), 1u) << function;
  for (const ExportedClass& c : kClasses) {
    const std::string name = c.name;
    for (const std::string& member : c.members)
      EXPECT_EQ(exported_.count(name + "::" + member), 1u) << name << "::" << member;
    EXPECT_EQ(exported_.count("vtable for " + name), 1u) << name;
    EXPECT_EQ(exported_.count("typeinfo for " + name), 1u) << name;
  }
}

// The reverse of the test above. A new exported function must be added to kFunctions, while a new
// member of a listed class passes by its prefix.
TEST_F(ModuleExportsTest, NothingElseIsExported) {
  const std::set<std::string> functions(std::begin(kFunctions), std::end(kFunctions));
  for (const std::string& symbol : exported_)
    EXPECT_TRUE(functions.count(symbol) || OfAnExportedClass(symbol))
        << "exported beside the list: " << symbol;
}
}  // namespace
