/*
 * Builds the constant tables that tell the Python module which properties a controller has, and
 * looks rows up in them. The attribute lists are included under macros that turn a row into a
 * VUNPyAttribute, and the table of kinds ties each list to its component, interface and repository
 * names. A caller finds a kind by its option and then an attribute within that kind; the pointers
 * handed out lead into constant arrays and stay valid for the whole run.
 */
#include "VUNPyAttributeTables.h"

#include "VUNStandardRepositories.h"

namespace {
// The Type column of the tables: back-face culling is its stored integer 0 to 3, the form
// scripts call get_ and put_ (the boolean pair is a second view of it, not an attribute).
namespace Column {
constexpr VUNPyType Bool = VUNPyType::Bool;
constexpr VUNPyType Int = VUNPyType::Int;
constexpr VUNPyType Real = VUNPyType::Real;
constexpr VUNPyType Color = VUNPyType::Color;
constexpr VUNPyType Culling = VUNPyType::Int;
}  // namespace Column
// Whether a hand-written row's script value differs from the stored one: back-face culling's
// integer form is the stored value.
namespace Translated {
constexpr bool Bool = true, Int = true, Real = true, Color = true, Culling = false;
}  // namespace Translated

// Getter and Default are accepted but dropped. Type is looked up by name in Column, so a Culling
// row gets the Python type int.
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  {#Name, Column::Type, double(Min), double(Max), VUNSettingPage::Page, false},
// Here ownRules comes from Translated: a hand-written Bool row gets true, a hand-written Culling
// row false.
#define VUN_ATTRIBUTE_HANDWRITTEN(Name, Type, Getter, Default, Min, Max, Page) \
  {#Name, Column::Type, double(Min), double(Max), VUNSettingPage::Page, Translated::Type},
constexpr VUNPyAttribute kVisualization[] = {
#include "VUNVisualizationAttributes.def"
};
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  {#Name, Column::Type, double(Min), double(Max), VUNSettingPage::Page, false},
#define VUN_ATTRIBUTE_HANDWRITTEN(Name, Type, Getter, Default, Min, Max, Page) \
  {#Name, Column::Type, double(Min), double(Max), VUNSettingPage::Page, Translated::Type},
constexpr VUNPyAttribute kVrml[] = {
#include "VUNVrmlAttributes.def"
};
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  {#Name, Column::Type, double(Min), double(Max), VUNSettingPage::Page, false},
#define VUN_ATTRIBUTE_HANDWRITTEN(Name, Type, Getter, Default, Min, Max, Page) \
  {#Name, Column::Type, double(Min), double(Max), VUNSettingPage::Page, Translated::Type},
constexpr VUNPyAttribute kPMBAdhesion[] = {
#include "VUNPMBAdhesionAttributes.def"
};

// The order matters: VUNPyController::Make turns an entry's index into a C++ type, so a moved or
// added entry needs the matching change there.
constexpr VUNPyControllerKind kKinds[] = {
    {"visualization", "VisualizationController", "VUNVizVisualizationSettingCtrl",
     "VUNIAVisualizationSettingAtt", VUNRepVisualization, kVisualization},
    {"vrml", "VrmlController", "VUNVisVrmlSettingCtrl", "VUNIAVrmlSettingAtt", VUNRepVrml, kVrml},
    {"pmb", "PMBAdhesionController", "VUNVisPMBAdhesionSettingCtrl", "VUNIAPMBAdhesionSettingAtt",
     VUNRepPMBAdhesion, kPMBAdhesion},
};
}  // namespace

std::span<const VUNPyControllerKind> VUNPyControllerKinds() {
  return kKinds;
}

// The match is exact, including case. The pointer leads into kKinds itself, which Make relies on
// to work out the index.
const VUNPyControllerKind* VUNPyFindControllerKind(std::string_view option) {
  for (const VUNPyControllerKind& kind : kKinds)
    if (option == kind.option) return &kind;
  return nullptr;
}

const VUNPyAttribute* VUNPyFindAttribute(const VUNPyControllerKind& kind, std::string_view name) {
  for (const VUNPyAttribute& a : kind.attributes)
    if (name == a.name) return &a;
  return nullptr;
}

const char* VUNPyTypeName(VUNPyType type) {
  switch (type) {
    case VUNPyType::Bool:
      return "bool";
    case VUNPyType::Int:
      return "int";
    case VUNPyType::Real:
      return "float";
    case VUNPyType::Color:
      return "(r, g, b)";
  }
  return "?";
}

const char* VUNPyPageTitle(VUNSettingPage page) {
  switch (page) {
    case VUNSettingPage::Performance:
      return "Performance";
    case VUNSettingPage::Navigation:
      return "Navigation";
    case VUNSettingPage::Visualization:
      return "Visualization";
    // Leads to the empty title, by which ResetPage recognises settings to leave out of its list of
    // pages.
    case VUNSettingPage::NoPage:
      break;
  }
  return "";
}
