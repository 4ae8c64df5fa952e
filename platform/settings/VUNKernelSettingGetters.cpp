/*
 * Defines the getters by expanding the attribute tables, one function per row that names a getter.
 * Each call looks up the repository and reads the row's slot as doubles, which are then converted
 * to the getter's type; no value is cached here. The fly speed setters write to the same
 * repository, while the undo mode is a plain variable outside the store.
 */
#include "VUNKernelSettingGetters.h"

#include <cmath>

#include "VUNIVisVrmlSettingAtt.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"

namespace {
// A failed read leaves the zero values; the store always holds a value for schema rows.
void Read(const char* repository, int slot, double* values, int count) {
  if (VUNSettingRepository* rep = VUNSettingRepository::GetRepository(repository, 0, 1, nullptr))
    rep->ReadAt(slot, values, count);
}
int ReadInt(const char* repository, int slot) {
  double v = 0;
  Read(repository, slot, &v, 1);
  // Rounds to the nearest integer, where a plain cast would cut off: 2.9999 gives 3, not 2.
  return static_cast<int>(std::lround(v));
}
float ReadReal(const char* repository, int slot) {
  double v = 0;
  Read(repository, slot, &v, 1);
  return static_cast<float>(v);
}
void ReadColor(const char* repository, int slot, unsigned int& r, unsigned int& g, unsigned int& b) {
  double v[3] = {0, 0, 0};
  Read(repository, slot, v, 3);
  // Unlike ReadInt, these casts drop the fraction, so 254.9 becomes 254. Components must not be
  // negative.
  r = static_cast<unsigned int>(v[0]);
  g = static_cast<unsigned int>(v[1]);
  b = static_cast<unsigned int>(v[2]);
}

// Lives as long as the process and starts at 1 again in the next one.
int undoMode = 1;
}  // namespace

#define VUN_KERNEL_GETTER_DEF_Bool(Getter, Rep, Slot) \
  int Getter() {                                      \
    return ReadInt(Rep, Slot) != 0 ? 1 : 0;           \
  }
#define VUN_KERNEL_GETTER_DEF_Int(Getter, Rep, Slot) \
  int Getter() {                                     \
    return ReadInt(Rep, Slot);                       \
  }
// The culling getter returns the stored integer itself, not a 0 or 1 as for Bool.
#define VUN_KERNEL_GETTER_DEF_Culling VUN_KERNEL_GETTER_DEF_Int
#define VUN_KERNEL_GETTER_DEF_Real(Getter, Rep, Slot) \
  float Getter() {                                    \
    return ReadReal(Rep, Slot);                       \
  }
#define VUN_KERNEL_GETTER_DEF_Color(Getter, Rep, Slot)                      \
  void Getter(unsigned int& red, unsigned int& green, unsigned int& blue) { \
    ReadColor(Rep, Slot, red, green, blue);                                 \
  }

// Rows without a getter expand to nothing, so they add no function here.
#define VUN_ATTRIBUTE_NOGETTER(Name, Type, Default, Min, Max, Page)
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  VUN_KERNEL_GETTER_DEF_##Type(Getter, VUNRepVisualization, VUNVizSlot_##Name)
#include "VUNVisualizationAttributes.def"
#define VUN_ATTRIBUTE_NOGETTER(Name, Type, Default, Min, Max, Page)
// The same rows-to-functions step for the second table, now with the VRML repository and its slot
// prefix; slots of one repository mean nothing in the other.
#define VUN_ATTRIBUTE(Name, Type, Getter, Default, Min, Max, Page) \
  VUN_KERNEL_GETTER_DEF_##Type(Getter, VUNRepVrml, VUNVrmlSlot_##Name)
#include "VUNVrmlAttributes.def"

// Ratio, in degrees, between sharp and smooth edges of tessellated faces.
int VUNGetSharpeSmoothEdgesRatio() {
  return 30;
}
int VUNGetUndoMode() {
  return undoMode;
}
void VUNSetUndoMode(int mode) {
  undoMode = mode;
}

void VUNSetFlySpeed(int speed) {
  const double v = speed;
  // Writes the value without committing or saving it.
  if (VUNSettingRepository* rep = VUNSettingRepository::GetRepository(VUNRepVisualization, 0, 1, nullptr))
    rep->WriteAt(VUNVizSlot_FlySpeed, &v, 1);
}

void VUNSetFlySpeedMode(int mode) {
  const double v = mode;
  if (VUNSettingRepository* rep = VUNSettingRepository::GetRepository(VUNRepVisualization, 0, 1, nullptr))
    rep->WriteAt(VUNVizSlot_FlySpeedMode, &v, 1);
}
