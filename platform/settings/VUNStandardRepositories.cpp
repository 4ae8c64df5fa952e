#include "VUNStandardRepositories.h"

#include <algorithm>
#include <string>

#include "VUNSettingRepository.h"

namespace {
VUNSettingType TypeOf(const char* type) {
  const std::string_view t(type);
  if (t == "Bool") return VUNSettingType::Bool;
  if (t == "Real") return VUNSettingType::Real;
  if (t == "Color") return VUNSettingType::Color;
  return VUNSettingType::Int;  // Int and the back-face culling integer
}

VUNSettingSchemaEntry Row(const char* name, const char* type, double def, double min, double max) {
  VUNSettingSchemaEntry e;
  e.name = name;
  e.type = TypeOf(type);
  if (e.type == VUNSettingType::Color) {
    const auto packed = static_cast<unsigned>(def);
    e.count = 3;
    e.defaults = {double((packed >> 16) & 0xFF), double((packed >> 8) & 0xFF), double(packed & 0xFF)};
    e.min = 0;
    e.max = 255;
  } else {
    e.defaults = {def};
    e.min = min;
    e.max = max;
  }
  return e;
}

VUNSettingSchema Closed(std::vector<VUNSettingSchemaEntry> rows) {
  VUNSettingSchema s;
  s.entries = std::move(rows);
  return s;
}

// The attributes of the controllers: their reals are floats, and their files say so.
VUNSettingSchema Attributes(std::vector<VUNSettingSchemaEntry> rows) {
  for (VUNSettingSchemaEntry& e : rows) e.single = e.type == VUNSettingType::Real;
  return Closed(std::move(rows));
}

// A setting of `count` values of one type and range.
VUNSettingSchemaEntry Table(const char* name, VUNSettingType type, std::vector<double> defaults, double min,
                            double max) {
  VUNSettingSchemaEntry e;
  e.name = name;
  e.type = type;
  e.count = static_cast<int>(defaults.size());
  e.defaults = std::move(defaults);
  e.min = min;
  e.max = max;
  e.single = type == VUNSettingType::Real;
  return e;
}

// The starting thickness table: the eight pen widths of technical drawing (0.13 to 2 mm),
// then wider lines in steps of 0.5 mm, their pixel sizes growing with them up to 16.
VUNSettingSchema ThicknessTable() {
  constexpr double kPens[] = {0.13, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
  constexpr int kPenPixels[] = {1, 1, 2, 2, 3, 4, 5, 6};
  std::vector<double> pixels, mm;
  for (int k = 1; k <= VUNThicknessCount; ++k) {
    if (k <= 8) {
      pixels.push_back(kPenPixels[k - 1]);
      mm.push_back(static_cast<float>(kPens[k - 1]));
    } else {
      pixels.push_back(std::min(VUNThicknessMaxPixels, 6 + (k - 5) / 4));
      mm.push_back(2.0 + 0.5 * (k - 8));
    }
  }
  return Closed({Table(VUNThicknessPixelSetting, VUNSettingType::Int, std::move(pixels),
                       VUNThicknessMinPixels, VUNThicknessMaxPixels),
                 Table(VUNThicknessMMSetting, VUNSettingType::Real, std::move(mm), VUNThicknessMinMM,
                       VUNThicknessMaxMM)});
}

VUNSettingSchema Open() {
  VUNSettingSchema s;
  s.open = true;
  return s;
}
// Each repository's schema, made when the repository is first opened: a session opens one
// or two of them, a settings command often one.
VUNSettingSchema VisualizationSchema() {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) Row(#Name, #Type, Default, Min, Max),
  return Attributes({
#include "VUNVisualizationAttributes.def"
  });
}

VUNSettingSchema VrmlSchema() {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) Row(#Name, #Type, Default, Min, Max),
  return Attributes({
#include "VUNVrmlAttributes.def"
  });
}

VUNSettingSchema PMBAdhesionSchema() {
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) Row(#Name, #Type, Default, Min, Max),
  return Attributes({
#include "VUNPMBAdhesionAttributes.def"
  });
}

// "SystemFonts" is read and written as an integer, 1 (the default) to use the system's fonts.
VUNSettingSchema FrameGeneralSchema() {
  return Closed({Row("SystemFonts", "Int", 1, 0, 1)});
}

VUNSettingSchema NamedViewsSchema() {
  return Closed({Row("X_FirstAxis", "Real", 1, -1, 1), Row("Y_FirstAxis", "Real", 0, -1, 1),
                 Row("Z_FirstAxis", "Real", 0, -1, 1), Row("X_SecondAxis", "Real", 0, -1, 1),
                 Row("Y_SecondAxis", "Real", 1, -1, 1), Row("Z_SecondAxis", "Real", 0, -1, 1)});
}

// The cluster overrides: 0 leaves an option to the cluster, the VR page's combo lines
// override it. No range: a value the cluster kernel stores beyond the page's lines is kept
// as it is (the page shows it as its default line). Earlier versions stored them without
// the "Cluster" prefix; their files are read, and rewritten under the names by a save.
VUNSettingSchema ClusterSchema() {
  VUNSettingSchema cluster;
  for (const char* option : {"FrustumCulling", "LODMode", "MasterRendering", "PixelCulling",
                             "StartupMouseMode", "StartupOverlayMode"}) {
    VUNSettingSchemaEntry e = Row((std::string("Cluster") + option).c_str(), "Int", 0, 0, 0);
    e.formerNames = {option};
    cluster.entries.push_back(std::move(e));
  }
  return cluster;
}

// The VR settings of the VR page; besides them, each daemon's automatic start under the
// daemon's name and the configuration texts (VUNVRKernelSettings.h) are open settings.
VUNSettingSchema VirtualRealitySchema() {
  VUNSettingSchema virtualReality =
      Closed({Row("MaxFrequency", "Int", 0, 0, 2147483647), Row("CompassWithVR", "Bool", 0, 0, 1),
              Row("VRCursorLook", "Bool", 0, 0, 1)});
  virtualReality.open = true;
  return virtualReality;
}
}  // namespace

void VUNDefineStandardRepositories(VUNSettingStore& store) {
  store.Define(VUNRepVisualization, &VisualizationSchema);
  store.Define(VUNRepVrml, &VrmlSchema);
  store.Define(VUNRepPMBAdhesion, &PMBAdhesionSchema);
  store.Define(VUNRepFrameGeneral, &FrameGeneralSchema);
  store.Define(VUNRepNamedViews, &NamedViewsSchema);
  store.Define(VUNRepCluster, &ClusterSchema);
  // The line type and VR command tables grow with the pages that edit them.
  store.Define(VUNRepLinetype, &Open);
  store.Define(VUNRepThickness, &ThicknessTable);
  store.Define(VUNRepVirtual, &VirtualRealitySchema);
  store.Define(VUNRepVRCommands, &Open);
}
