#include "VUNVRKernelSettings.h"

#include <algorithm>
#include <vector>

#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"

namespace {
VUNSettingRepository* Repository(const char* name) {
  return VUNSettingRepository::GetRepository(name, 0, 1, nullptr);
}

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

// The stored integers of a text setting; empty when it was never written. A read asks for
// the most values an open setting holds and gets those stored, the rest keeping the filler.
std::vector<int> ReadCodes(const char* name) {
  VUNSettingRepository* rep = Repository(VUNRepVirtual);
  if (!rep) return {};
  constexpr int kFiller = -1;
  std::vector<int> codes(1024, kFiller);
  rep->ReadSetting(name, codes.data(), static_cast<int>(codes.size()));
  const auto end = std::find(codes.begin(), codes.end(), kFiller);
  codes.erase(end, codes.end());
  return codes;
}

// The texts of `codes` from `first` on: UTF-8 bytes, each text ended by a 0. A byte outside
// 1..255 ends the read (a file edited by hand).
std::vector<std::string> Texts(const std::vector<int>& codes, std::size_t first) {
  std::vector<std::string> texts;
  std::string text;
  for (std::size_t i = first; i < codes.size(); ++i) {
    const int c = codes[i];
    if (c == 0) {
      texts.push_back(text);
      text.clear();
    } else if (c > 0 && c < 256) {
      text.push_back(static_cast<char>(c));
    } else {
      break;
    }
  }
  return texts;
}

void AppendText(std::vector<int>& codes, const std::string& text) {
  for (const char c : text) codes.push_back(static_cast<unsigned char>(c));
  codes.push_back(0);
}

HRESULT WriteCodes(const char* name, const std::vector<int>& codes) {
  VUNSettingRepository* rep = Repository(VUNRepVirtual);
  if (!rep) return E_FAIL;
  return rep->WriteSetting(name, codes.data(), static_cast<int>(codes.size()), 0);
}

bool HasNul(const std::string& text) {
  return text.find('\0') != std::string::npos;
}
}  // namespace

HRESULT VUNGetActiveVRConfig(VUNUnicodeString& name) {
  const std::vector<std::string> texts = Texts(ReadCodes(VUNVRSettingActiveConfig), 0);
  name = texts.empty() ? VUNUnicodeString() : VUNUnicodeString(texts.front());
  return S_OK;
}

HRESULT VUNSetActiveVRConfig(const VUNUnicodeString& name) {
  if (HasNul(name.str()) || name.GetLengthInChar() > VUNVRConfigsMaxBytes) return E_INVALIDARG;
  std::vector<int> codes;
  AppendText(codes, name.str());
  return WriteCodes(VUNVRSettingActiveConfig, codes);
}

HRESULT VUNGetVRConfigs(VUNListValVUNUnicodeString& configs) {
  configs.RemoveAll();
  const std::vector<int> codes = ReadCodes(VUNVRSettingConfigs);
  if (codes.empty()) return S_OK;
  const std::vector<std::string> texts = Texts(codes, 1);
  const std::size_t count = codes.front() > 0 ? static_cast<std::size_t>(codes.front()) : 0;
  for (std::size_t i = 0; i < texts.size() && i < count; ++i)
    if (!texts[i].empty()) configs.Append(texts[i]);
  return S_OK;
}

HRESULT VUNSetVRConfigs(const VUNListValVUNUnicodeString& configs) {
  std::vector<int> codes{configs.Size()};
  for (const VUNUnicodeString& config : configs) {
    if (config.IsNull() || HasNul(config.str())) return E_INVALIDARG;
    AppendText(codes, config.str());
  }
  if (static_cast<int>(codes.size()) > VUNVRConfigsMaxBytes + 1 + configs.Size()) return E_INVALIDARG;
  return WriteCodes(VUNVRSettingConfigs, codes);
}

int VUNGetAutoDaemon(const char* name) {
  if (!name || !*name) return 0;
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
  return WriteInt(VUNRepVirtual, VUNVRSettingMaxFrequency, frequency);
}
int VUNGetMoveCompassWithVR() {
  return ReadInt(VUNRepVirtual, VUNVRSettingCompass);
}
HRESULT VUNSetMoveCompassWithVR(int on) {
  return WriteInt(VUNRepVirtual, VUNVRSettingCompass, on ? 1 : 0);
}
int VUNGetVRCursorLook() {
  return ReadInt(VUNRepVirtual, VUNVRSettingCursorLook);
}
HRESULT VUNSetVRCursorLook(int on) {
  return WriteInt(VUNRepVirtual, VUNVRSettingCursorLook, on ? 1 : 0);
}

#define VUN_CLUSTER_OPTION(Option)                  \
  int VUNGetCluster##Option() {                     \
    return ReadInt(VUNRepCluster, #Option);         \
  }                                                 \
  HRESULT VUNSetCluster##Option(int value) {        \
    return WriteInt(VUNRepCluster, #Option, value); \
  }
VUN_CLUSTER_OPTION(FrustumCulling)
VUN_CLUSTER_OPTION(PixelCulling)
VUN_CLUSTER_OPTION(LODMode)
VUN_CLUSTER_OPTION(MasterRendering)
VUN_CLUSTER_OPTION(StartupMouseMode)
VUN_CLUSTER_OPTION(StartupOverlayMode)
#undef VUN_CLUSTER_OPTION
