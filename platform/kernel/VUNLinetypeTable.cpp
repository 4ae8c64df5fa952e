/*
 * Reads and writes the line types straight through the settings repository: no table is held in
 * memory, so a query rebuilds it from the stored setting, with starting definitions in place of
 * what is missing or invalid. The functions that write settings check their arguments first and
 * journal a change only once the write has succeeded. Print segments have a setting of their own
 * per line type but obey the lock on the table's setting, which is therefore created before that
 * lock is consulted or changed for them.
 */
#include "VUNLinetypeTable.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "VUNChangeJournal.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSettingInfo.h"
#include "VUNSettingRepository.h"

namespace {
constexpr const char* kTableSetting = "Linetype";
constexpr int kValues = 3 * VUNLinetypeDefinition::kCount;

bool ValidIndex(int index) {
  return index >= 1 && index <= VUNLinetypeDefinition::kCount;
}

std::string PrintSetting(int index) {
  return "LinetypePrint" + std::to_string(index);
}

// The stored kind, pattern and ratio of every line type; line types whose stored triple is
// not a valid definition (or all of them, when nothing is stored) get their starting one.
std::vector<int> ReadTable(VUNSettingRepository* rep) {
  // Each line type takes three consecutive integers in the order kind, pattern, ratio; line type
  // 12 starts at 3 * 11 = 33.
  std::vector<int> values(kValues);
  const bool stored = rep && rep->ReadSetting(kTableSetting, values.data(), kValues) == S_OK;
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) {
    int* v = &values[static_cast<std::size_t>(3 * (k - 1))];
    // The range test comes before the casts to unsigned short, since a stored 65537 would
    // otherwise wrap to 1 and could pass Check.
    const bool fits =
        stored && v[0] >= 0 && v[0] <= 0xFFFF && v[1] >= 0 && v[1] <= 0xFFFF && v[2] >= 0 && v[2] <= 0xFFFF;
    if (fits &&
        VUNLinetypeDefinition::Check(static_cast<unsigned short>(v[1]), static_cast<unsigned short>(v[2]),
                                     static_cast<unsigned short>(v[0])) == S_OK)
      continue;
    const VUNLinetypeDefinition d = VUNLinetypeDefinition::Default(k);
    v[0] = d.kind;
    v[1] = d.pattern;
    v[2] = d.ratio;
  }
  return values;
}

// Reading a single value is enough to tell whether the setting exists.
bool HasTable(VUNSettingRepository* rep) {
  int one = 0;
  return rep->ReadSetting(kTableSetting, &one, 1) == S_OK;
}

// The table's setting exists from the first use on, so that its lock can be set and shown.
void EnsureTable(VUNSettingRepository* rep) {
  // An existing table is left alone, so user edits are never overwritten with the starting
  // definitions.
  if (!rep || HasTable(rep)) return;
  // The null repository makes ReadTable return the starting definition of every line type.
  const std::vector<int> values = ReadTable(nullptr);
  rep->WriteSetting(kTableSetting, values.data(), kValues);
}

// No repository, or a failed query, counts as not locked.
bool Locked(VUNSettingRepository* rep) {
  VUNSettingInfo info;
  return rep && SUCCEEDED(rep->GetInfo(kTableSetting, info)) && info.IsLocked();
}

std::vector<float> ReadSegments(VUNSettingRepository* rep, int index) {
  if (!rep) return {};
  const std::string name = PrintSetting(index);
  double count = 0;
  if (rep->ReadSetting(name.c_str(), &count, 1) != S_OK) return {};
  // Written as a negated range so that NaN is refused too, and tested before the cast, which is
  // undefined for a double that does not fit an int.
  if (!(count >= 1 && count <= VUNLinetypeDefinition::kMaxSegments)) return {};
  const int n = static_cast<int>(count);
  // The count stands in front of the values: segments 4 and -2 are stored as 2, 4, -2, hence the
  // extra element, which is skipped on return.
  std::vector<double> stored(static_cast<std::size_t>(n) + 1);
  if (rep->ReadSetting(name.c_str(), stored.data(), n + 1) != S_OK) return {};
  return std::vector<float>(stored.begin() + 1, stored.end());
}

// The arrays handed out by VUNGetLinetypeSegments, one per line type.
std::array<std::vector<float>, VUNLinetypeDefinition::kCount + 1>& SegmentCache() {
  // Sized one larger than the number of line types so that the index is used directly; slot 0
  // stays unused.
  static std::array<std::vector<float>, VUNLinetypeDefinition::kCount + 1> cache;
  return cache;
}

// Held in memory only, so it starts from 0 in each process.
int lineFontChanges = 0;
}  // namespace

HRESULT VUNGetLinetype(int index, unsigned short* pattern, unsigned short* ratio, unsigned short* kind,
                       void* /*reserved*/) {
  if (!ValidIndex(index)) return E_INVALIDARG;
  const std::vector<int> values = ReadTable(VUNGetLinetypeRepository());
  const int* v = &values[static_cast<std::size_t>(3 * (index - 1))];
  if (kind) *kind = static_cast<unsigned short>(v[0]);
  if (pattern) *pattern = static_cast<unsigned short>(v[1]);
  if (ratio) *ratio = static_cast<unsigned short>(v[2]);
  return S_OK;
}

HRESULT VUNSetLinetype(int index, unsigned short pattern, unsigned short ratio, unsigned short kind) {
  if (!ValidIndex(index) || VUNLinetypeDefinition::Check(pattern, ratio, kind) != S_OK) return E_INVALIDARG;
  VUNSettingRepository* rep = VUNGetLinetypeRepository();
  if (!rep) return E_FAIL;
  // All line types share one setting, so changing one means reading the whole table and writing it
  // back; invalid stored entries are replaced by their starting definitions on the way.
  std::vector<int> values = ReadTable(rep);
  int* v = &values[static_cast<std::size_t>(3 * (index - 1))];
  v[0] = kind;
  v[1] = pattern;
  v[2] = ratio;
  const HRESULT hr = rep->WriteSetting(kTableSetting, values.data(), kValues);
  if (FAILED(hr)) return hr;
  VUNChangeJournal::Record([&] {
    VUNLinetypeDefinition d;
    d.pattern = pattern;
    d.ratio = ratio;
    d.kind = kind;
    return "line type " + std::to_string(index) + ": " + d.Describe();
  });
  return S_OK;
}

const float* VUNGetLinetypeSegments(int index, int* count) {
  if (count) *count = 0;
  if (!ValidIndex(index)) return nullptr;
  std::vector<float>& cached = SegmentCache()[static_cast<std::size_t>(index)];
  // Read again on every call, so that a change made in the repository itself is noticed.
  std::vector<float> now = ReadSegments(VUNGetLinetypeRepository(), index);
  if (now != cached) cached = std::move(now);  // the array changes only with the segments
  if (count) *count = static_cast<int>(cached.size());
  return cached.empty() ? nullptr : cached.data();
}

HRESULT VUNSetLinetypeSegments(int index, int count, const float* values) {
  if (!ValidIndex(index) || VUNLinetypeDefinition::CheckSegments(count, values) != S_OK) return E_INVALIDARG;
  VUNSettingRepository* rep = VUNGetLinetypeRepository();
  if (!rep) return E_FAIL;
  EnsureTable(rep);
  // The segments are written to another setting than the one carrying the lock, so the lock has to
  // be tested here.
  if (Locked(rep)) return E_ACCESSDENIED;
  // A count of 0 writes just that zero, which ReadSegments reads back as no segments.
  std::vector<double> stored{static_cast<double>(count)};
  for (int i = 0; i < count; ++i) stored.push_back(values[i]);
  const HRESULT hr =
      rep->WriteSetting(PrintSetting(index).c_str(), stored.data(), static_cast<int>(stored.size()));
  if (FAILED(hr)) return hr;
  VUNChangeJournal::Record([&] {
    std::string text = "line type " + std::to_string(index) + ": print";
    if (count == 0) text += " none";
    for (int i = 0; i < count; ++i) text += " " + VUNChangeJournal::Number(values[i]);
    return text;
  });
  return S_OK;
}

VUNLinetypeDefinition VUNGetLinetypeDefinition(int index) {
  VUNLinetypeDefinition d = VUNLinetypeDefinition::Default(index);
  if (!ValidIndex(index)) return d;
  VUNGetLinetype(index, &d.pattern, &d.ratio, &d.kind);
  int count = 0;
  const float* values = VUNGetLinetypeSegments(index, &count);
  // Without segments values is null and count 0, which gives an empty range and so an empty
  // vector.
  d.segments.assign(values, values + count);
  return d;
}

char VUNGetLockLinetype() {
  // Without a repository the answer is 'V', as both helpers accept null.
  VUNSettingRepository* rep = VUNGetLinetypeRepository();
  EnsureTable(rep);
  return Locked(rep) ? 'L' : 'V';
}

HRESULT VUNSetLockLinetype(int lock) {
  VUNSettingRepository* rep = VUNGetLinetypeRepository();
  if (!rep) return E_FAIL;
  // Creates the table's setting first, because the lock is attached to it.
  EnsureTable(rep);
  const HRESULT hr = rep->SetLock(kTableSetting, lock != 0);
  if (FAILED(hr)) return hr;
  VUNChangeJournal::Record([&] { return std::string("line types: lock ") + (lock ? "1" : "0"); });
  return S_OK;
}

void VUNSetModifyLineFont() {
  ++lineFontChanges;
  VUNChangeJournal::Record([] { return std::string("line font: modified"); });
}

int VUNGetModifyLineFontCount() {
  return lineFontChanges;
}
