// Base of the host's settings controller components: one repository, typed access to its
// settings by slot, and the repository operations every controller offers.
#pragma once

#include <cmath>

#include "VUNAutomation.h"
#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"
#include "VUNSettingInfo.h"
#include "VUNSettingRepository.h"

class VUNSysSettingController : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  // The controller serves the named repository of the current store.
  explicit VUNSysSettingController(const char* repositoryName);
  ~VUNSysSettingController() override;

  VUNSettingRepository* Repository() const { return repository_; }

  HRESULT Commit();
  HRESULT Rollback();
  HRESULT ResetToAdminValues();
  HRESULT ResetToAdminValuesByName(const SAFEARRAY& names);
  HRESULT SaveRepository();

  // Typed slot access used by the core interfaces' ties. Booleans read as 0 or 1 and store
  // 1 for any non-zero value; reals are 32-bit on this side. The reads are inline: they sit
  // on every automation get.
  HRESULT ReadBool(int slot, unsigned char& value) const {
    double v = 0;
    if (!repository_) return E_FAIL;
    const HRESULT hr = repository_->ReadAt(slot, &v, 1);
    if (SUCCEEDED(hr)) value = v != 0 ? 1 : 0;
    return hr;
  }
  HRESULT WriteBool(int slot, unsigned char value);
  HRESULT ReadInt(int slot, int& value) const {
    double v = 0;
    if (!repository_) return E_FAIL;
    const HRESULT hr = repository_->ReadAt(slot, &v, 1);
    if (SUCCEEDED(hr)) value = static_cast<int>(std::lround(v));
    return hr;
  }
  HRESULT WriteInt(int slot, int value);
  HRESULT ReadReal(int slot, float& value) const {
    double v = 0;
    if (!repository_) return E_FAIL;
    const HRESULT hr = repository_->ReadAt(slot, &v, 1);
    if (SUCCEEDED(hr)) value = static_cast<float>(v);
    return hr;
  }
  HRESULT WriteReal(int slot, float value);
  HRESULT ReadColor(int slot, unsigned int& red, unsigned int& green, unsigned int& blue) const {
    double v[3] = {0, 0, 0};
    if (!repository_) return E_FAIL;
    const HRESULT hr = repository_->ReadAt(slot, v, 3);
    if (FAILED(hr)) return hr;
    red = static_cast<unsigned int>(v[0]);
    green = static_cast<unsigned int>(v[1]);
    blue = static_cast<unsigned int>(v[2]);
    return hr;
  }
  HRESULT WriteColor(int slot, unsigned int red, unsigned int green, unsigned int blue);
  // Back-face culling as a boolean over the stored 0 to 3: 1 and 2 read as true; a write keeps
  // the culling side (0/1 front, 2/3 back) and switches it on or off.
  HRESULT ReadCullingBool(int slot, unsigned char& value) const;
  HRESULT WriteCullingBool(int slot, unsigned char value);
  HRESULT InfoAt(int slot, VUNSettingInfo& info) const;
  HRESULT LockAt(int slot, unsigned char locked);

  // Texts of a setting info for scripts and lock widgets.
  static HRESULT MapLevel(const VUNSettingInfo& info, VUNUnicodeString& text);
  static HRESULT MapLock(const VUNSettingInfo& info, VUNUnicodeString& text);

 private:
  VUNSettingRepository* repository_ = nullptr;
};
