/*
 * Reads and writes line thicknesses held as two parallel settings, pixels and millimetres, in the
 * thickness repository. Every value passes through arrays of double; a getter narrows it to its
 * own type, and a setter checks its arguments, then reads the whole table, replaces one element
 * and writes the table back. No copy is cached here, so each call sees what the repository holds
 * at that moment. The setters and the lock switch add a journal entry only after the repository
 * has accepted the change.
 */
#include "VUNThicknessTable.h"

#include <array>
#include <cmath>
#include <string>
#include <type_traits>

#include "VUNChangeJournal.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingInfo.h"
#include "VUNSettingRepository.h"

namespace {
// Indices count from 1 and the arrays from 0. ReadOne and WriteOne subtract 1 without checking, so
// their callers must test the index first.
bool ValidIndex(int index) {
  return index >= 1 && index <= VUNThicknessCount;
}

// Thickness `index`'s value of a size, read through the setting's slot (the page reads the whole
// table at every load).
bool ReadOne(const char* setting, int index, double& value) {
  VUNSettingRepository* rep = VUNGetThicknessRepository();
  if (!rep) return false;
  std::array<double, VUNThicknessCount> values;
  // Only the first `index` values are asked for: thickness 3 reads three values and takes
  // values[2]. The result must be exactly S_OK; other success codes count as no value.
  if (rep->ReadAt(rep->IndexOf(setting), values.data(), index) != S_OK) return false;
  value = values[static_cast<std::size_t>(index - 1)];
  return true;
}

// T is the element type handed to WriteSetting, int for pixels and double for millimetres; reading
// uses double for both. The setting is written as a whole, so the other sizes have to be read
// first, and a failed read ends the call before anything is written.
template <class T>
HRESULT WriteOne(const char* setting, int index, double value) {
  VUNSettingRepository* rep = VUNGetThicknessRepository();
  if (!rep) return E_FAIL;
  std::array<double, VUNThicknessCount> values{};
  HRESULT hr = rep->ReadSetting(setting, values.data(), VUNThicknessCount);
  if (FAILED(hr)) return hr;
  values[static_cast<std::size_t>(index - 1)] = value;
  if constexpr (std::is_same_v<T, int>) {
    std::array<int, VUNThicknessCount> ints{};
    for (std::size_t i = 0; i < ints.size(); ++i) ints[i] = static_cast<int>(values[i]);
    hr = rep->WriteSetting(setting, ints.data(), VUNThicknessCount);
  } else {
    hr = rep->WriteSetting(setting, values.data(), VUNThicknessCount);
  }
  return hr;
}

bool Locked(const char* setting) {
  VUNSettingRepository* rep = VUNGetThicknessRepository();
  VUNSettingInfo info;
  return rep && SUCCEEDED(rep->GetInfo(setting, info)) && info.IsLocked();
}
}  // namespace

int VUNGetPixelThickness(int index, int /*table*/) {
  double value = 0;
  if (!ValidIndex(index) || !ReadOne(VUNThicknessPixelSetting, index, value)) return 0;
  return static_cast<int>(value);
}

float VUNGetMMThickness(int index, int /*table*/) {
  double value = 0;
  if (!ValidIndex(index) || !ReadOne(VUNThicknessMMSetting, index, value)) return 0;
  return static_cast<float>(value);
}

void VUNGetThicknesses(std::array<int, VUNThicknessCount>& pixels,
                       std::array<float, VUNThicknessCount>& millimetres, int table) {
  // Both settings are read into local arrays first, so the caller's arrays are filled from this
  // path only when both reads gave the whole table.
  std::array<double, VUNThicknessCount> p{}, mm{};
  VUNSettingRepository* rep = VUNGetThicknessRepository();
  if (rep && rep->ReadAt(rep->IndexOf(VUNThicknessPixelSetting), p.data(), VUNThicknessCount) == S_OK &&
      rep->ReadAt(rep->IndexOf(VUNThicknessMMSetting), mm.data(), VUNThicknessCount) == S_OK) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      pixels[i] = static_cast<int>(p[i]);
      millimetres[i] = static_cast<float>(mm[i]);
    }
    return;
  }
  // A table shorter than the 55 sizes (a damaged file): each index as its getter reads it.
  for (int index = 1; index <= VUNThicknessCount; ++index) {
    pixels[static_cast<std::size_t>(index - 1)] = VUNGetPixelThickness(index, table);
    millimetres[static_cast<std::size_t>(index - 1)] = VUNGetMMThickness(index, table);
  }
}

HRESULT VUNSetPixelThickness(int index, int pixels) {
  if (!ValidIndex(index) || pixels < VUNThicknessMinPixels || pixels > VUNThicknessMaxPixels)
    return E_INVALIDARG;
  double before = 0;
  // The old value has to be read before the write replaces it. An unreadable old value counts as
  // different, so the write is then recorded.
  const bool held = ReadOne(VUNThicknessPixelSetting, index, before) && before == pixels;
  // The write is made even when the value is the same, so that an error it returns still reaches
  // the caller.
  const HRESULT hr = WriteOne<int>(VUNThicknessPixelSetting, index, pixels);
  if (FAILED(hr)) return hr;
  if (held) return S_OK;  // the value it had: nothing changed
  VUNChangeJournal::Record([&] {
    const std::string i = std::to_string(index), n = std::to_string(pixels);
    // One pixel has its own message, for the singular.
    return pixels == 1 ? VUNChangeJournal::Words("Thickness.Pixel", {i, n})
                       : VUNChangeJournal::Words("Thickness.Pixels", {i, n});
  });
  return S_OK;
}

HRESULT VUNSetMMThickness(int index, float millimetres) {
  // The float is widened once, and the checks, the comparison and the stored value all use that
  // double. 0.35f becomes about 0.34999999, which differs from a stored 0.35 and so counts as a
  // change.
  const double mm = millimetres;
  // NaN compares false with both limits and would pass the range tests alone; isfinite stops it.
  if (!ValidIndex(index) || !std::isfinite(mm) || mm < VUNThicknessMinMM || mm > VUNThicknessMaxMM)
    return E_INVALIDARG;
  double before = 0;
  const bool held = ReadOne(VUNThicknessMMSetting, index, before) && before == mm;
  const HRESULT hr = WriteOne<double>(VUNThicknessMMSetting, index, mm);
  if (FAILED(hr)) return hr;
  if (held) return S_OK;  // the value it had: nothing changed
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Thickness.Millimetres",
                                   {std::to_string(index), VUNChangeJournal::Number(mm)});
  });
  return S_OK;
}

char VUNGetLockThickness() {
  // One locked setting is enough to report the whole table as locked. Without a repository, or
  // when its info cannot be read, a setting counts as unlocked.
  return Locked(VUNThicknessPixelSetting) || Locked(VUNThicknessMMSetting) ? 'L' : 'V';
}

HRESULT VUNSetLockThickness(int lock) {
  VUNSettingRepository* rep = VUNGetThicknessRepository();
  if (!rep) return E_FAIL;
  for (const char* setting : {VUNThicknessPixelSetting, VUNThicknessMMSetting}) {
    const HRESULT hr = rep->SetLock(setting, lock != 0);
    if (FAILED(hr)) return hr;
  }
  VUNChangeJournal::Record([&] { return VUNChangeJournal::Words("Thickness.Lock", {lock ? "1" : "0"}); });
  return S_OK;
}
