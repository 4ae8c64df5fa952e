// The attributes of the three automation setting controllers as the Python module sees them,
// expanded from the attribute tables (platform/settings/*Attributes.def) that the C++
// interfaces are generated from: each row becomes a typed property of its controller's class.
#pragma once

#include <span>
#include <string_view>

#include "VUNRepositoryFunctions.h"

// The Python type of a property: bool, int, float, or a tuple (r, g, b) of ints.
enum class VUNPyType { Bool, Int, Real, Color };

struct VUNPyAttribute {
  const char* name;
  VUNPyType type;
  double min, max;  // the store's range (colours: each component 0 to 255)
  VUNSettingPage page;
  bool ownRules;  // a hand-written row: the controller translates the value to the stored one
};

struct VUNPyControllerKind {
  const char* option;     // what scripts name it by: "visualization", "vrml", "pmb"
  const char* className;  // its Python class
  const char* component;  // the controller component, instantiated by name
  const char* interfaceName;
  const char* repository;  // the store's repository behind it
  std::span<const VUNPyAttribute> attributes;
};

std::span<const VUNPyControllerKind> VUNPyControllerKinds();
// The kind of that option, or null.
const VUNPyControllerKind* VUNPyFindControllerKind(std::string_view option);
// The attribute of that name, or null.
const VUNPyAttribute* VUNPyFindAttribute(const VUNPyControllerKind& kind, std::string_view name);
// "bool", "int", "float" or "(r, g, b)".
const char* VUNPyTypeName(VUNPyType type);
// The options page's title ("Performance"), empty for NoPage.
const char* VUNPyPageTitle(VUNSettingPage page);
