/*
 * Maps typed getters and setters onto named settings of two repositories. Each call fetches its
 * repository from the store current at that moment, so nothing is cached here and a change of
 * store takes effect at once. Integer getters give 0 when nothing can be read, and setters give
 * E_FAIL when there is no repository.
 */
#include "VUNVRKernelSettings.h"

#include <string>
#include <vector>

#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"

namespace {
// Asks for creation, so null is left for a name the store refuses, such as one configured as
// absent.
VUNSettingRepository* Repository(const char* name) {
  return VUNSettingRepository::GetRepository(name, 0, 1, nullptr);
}

// A missing repository and a failed read both give the fallback, so a caller cannot tell them from
// a stored value equal to it.
int ReadInt(const char* repository, const char* name, int fallback = 0) {
  VUNSettingRepository* rep = Repository(repository);
  int value = fallback;
  if (!rep || FAILED(rep->ReadSetting(name, &value, 1))) return fallback;
  return value;
}

HRESULT WriteInt(const char* repository, const char* name, int value) {
  VUNSettingRepository* rep = Repository(repository);
  return rep ? rep->WriteSetting(name, &value, 1, 0) : E_FAIL;
}

// The texts of a text setting; none when it was never written (or holds no text).
std::vector<std::string> ReadTexts(const char* name) {
  std::vector<std::string> texts;
  if (VUNSettingRepository* rep = Repository(VUNRepVirtual)) rep->ReadTexts(name, texts);
  return texts;
}

HRESULT WriteTexts(const char* name, const std::vector<std::string>& texts) {
  VUNSettingRepository* rep = Repository(VUNRepVirtual);
  return rep ? rep->WriteTexts(name, texts) : E_FAIL;
}
}  // namespace

// Returns S_OK with an empty name when no text is stored; of several texts, the first counts.
HRESULT VUNGetActiveVRConfig(VUNUnicodeString& name) {
  const std::vector<std::string> texts = ReadTexts(VUNVRSettingActiveConfig);
  name = texts.empty() ? VUNUnicodeString() : VUNUnicodeString(texts.front());
  return S_OK;
}

HRESULT VUNSetActiveVRConfig(const VUNUnicodeString& name) {
  return WriteTexts(VUNVRSettingActiveConfig, {name.str()});
}

HRESULT VUNGetVRConfigs(VUNListValVUNUnicodeString& configs) {
  configs.RemoveAll();
  // Skipping empty texts turns the single empty text that VUNSetVRConfigs writes for an empty list
  // back into an empty list.
  for (const std::string& config : ReadTexts(VUNVRSettingConfigs))
    if (!config.empty()) configs.Append(config);
  return S_OK;
}

// The whole list is converted before anything is written, so a null string in it leaves the stored
// configurations untouched.
HRESULT VUNSetVRConfigs(const VUNListValVUNUnicodeString& configs) {
  std::vector<std::string> texts;
  for (const VUNUnicodeString& config : configs) {
    if (config.IsNull()) return E_INVALIDARG;
    texts.push_back(config.str());
  }
  // No configuration: one empty text, since a setting holds at least one.
  if (texts.empty()) texts.emplace_back();
  return WriteTexts(VUNVRSettingConfigs, texts);
}

int VUNGetAutoDaemon(const char* name) {
  if (!name || !*name) return 0;
  // Only a stored 1 counts as on: a stored 2 reads as 0.
  return ReadInt(VUNRepVirtual, name) == 1 ? 1 : 0;
}

HRESULT VUNSetAutoDaemon(const char* name, int automatic) {
  if (!name || !*name) return E_INVALIDARG;
  return WriteInt(VUNRepVirtual, name, automatic ? 1 : 0);
}

int VUNGetMaxFrequency() {
  return ReadInt(VUNRepVirtual, VUNVRSettingMaxFrequency);
}
HRESULT VUNSetMaxFrequency(int frequency) {
  // Passed on unchanged; the range, 0 to 2147483647, stands in the repository's schema.
  return WriteInt(VUNRepVirtual, VUNVRSettingMaxFrequency, frequency);
}
int VUNGetMoveCompassWithVR() {
  return ReadInt(VUNRepVirtual, VUNVRSettingCompass);
}
HRESULT VUNSetMoveCompassWithVR(int on) {
  // Any non-zero argument is stored as 1, so 5 reads back as 1.
  return WriteInt(VUNRepVirtual, VUNVRSettingCompass, on ? 1 : 0);
}
int VUNGetVRCursorLook() {
  return ReadInt(VUNRepVirtual, VUNVRSettingCursorLook);
}
HRESULT VUNSetVRCursorLook(int on) {
  return WriteInt(VUNRepVirtual, VUNVRSettingCursorLook, on ? 1 : 0);
}

// Stored as "Cluster" followed by the option's name, the name its lock key carries.
#define VUN_CLUSTER_OPTION(Option)                            \
  int VUNGetCluster##Option() {                               \
    return ReadInt(VUNRepCluster, "Cluster" #Option);         \
  }                                                           \
  HRESULT VUNSetCluster##Option(int value) {                  \
    return WriteInt(VUNRepCluster, "Cluster" #Option, value); \
  }
// Each line defines a getter and a setter: FrustumCulling gives VUNGetClusterFrustumCulling and
// VUNSetClusterFrustumCulling, both on "ClusterFrustumCulling". Values are not reduced to 0 or 1,
// since an option may have more choices. The names must match those ClusterSchema builds.
VUN_CLUSTER_OPTION(FrustumCulling)
VUN_CLUSTER_OPTION(PixelCulling)
VUN_CLUSTER_OPTION(LODMode)
VUN_CLUSTER_OPTION(MasterRendering)
VUN_CLUSTER_OPTION(StartupMouseMode)
VUN_CLUSTER_OPTION(StartupOverlayMode)
#undef VUN_CLUSTER_OPTION
