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

std::string LineSetting(int index) {
  return kTableSetting + std::to_string(index);
}

// Kind, pattern and ratio of one line type, as the settings hold them.
using Triple = std::array<int, 3>;

bool Drawable(const int* v) {
  for (int k = 0; k < 3; ++k)
    if (v[k] < 0 || v[k] > 0xFFFF) return false;
  return VUNLinetypeDefinition::Check(static_cast<unsigned short>(v[1]), static_cast<unsigned short>(v[2]),
                                      static_cast<unsigned short>(v[0])) == S_OK;
}

Triple Starting(int index) {
  const VUNLinetypeDefinition d = VUNLinetypeDefinition::Default(index);
  return {d.kind, d.pattern, d.ratio};
}

// No repository, or a failed query, counts as not locked.
bool Locked(VUNSettingRepository* rep) {
  VUNSettingInfo info;
  return rep && SUCCEEDED(rep->GetInfo(kTableSetting, info)) && info.IsLocked();
}

// What the repository gives for one line type. A line type written on its own
// ("Linetype<k>") comes first, then its entry of the whole table ("Linetype", as older files
// and a lock keep it), then its starting definition; a stored triple the kernel cannot draw
// is passed over. A locked table holds every line type: the ones written on their own are
// folded into it when it is locked, so they are not read while it is.
class LineReader {
 public:
  explicit LineReader(VUNSettingRepository* rep) : rep_(rep), locked_(Locked(rep)) {}

  Triple Read(int index) {
    Triple one{};
    if (rep_ && !locked_ && rep_->ReadSetting(LineSetting(index).c_str(), one.data(), 3) == S_OK &&
        Drawable(one.data()))
      return one;
    if (!tableRead_) {
      tableRead_ = true;
      table_.resize(kValues);
      if (!rep_ || rep_->ReadSetting(kTableSetting, table_.data(), kValues) != S_OK) table_.clear();
    }
    if (!table_.empty()) {
      const int* v = &table_[static_cast<std::size_t>(3 * (index - 1))];
      if (Drawable(v)) return {v[0], v[1], v[2]};
    }
    return Starting(index);
  }

 private:
  VUNSettingRepository* rep_;
  bool locked_;
  bool tableRead_ = false;
  std::vector<int> table_;
};

// Every line type as the repository gives it, kind, pattern and ratio in turn.
std::vector<int> ReadTable(VUNSettingRepository* rep) {
  LineReader reader(rep);
  std::vector<int> values;
  values.reserve(kValues);
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) {
    const Triple t = reader.Read(k);
    values.insert(values.end(), t.begin(), t.end());
  }
  return values;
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
  const Triple v = LineReader(VUNGetLinetypeRepository()).Read(index);
  if (kind) *kind = static_cast<unsigned short>(v[0]);
  if (pattern) *pattern = static_cast<unsigned short>(v[1]);
  if (ratio) *ratio = static_cast<unsigned short>(v[2]);
  return S_OK;
}

// A line type is written on its own, and only where it differs from what the levels below the
// session's give (the administrator's table or the starting one): a line type set back to
// that value leaves the user's file, so that the administrator's later changes reach it.
HRESULT VUNSetLinetype(int index, unsigned short pattern, unsigned short ratio, unsigned short kind) {
  if (!ValidIndex(index) || VUNLinetypeDefinition::Check(pattern, ratio, kind) != S_OK) return E_INVALIDARG;
  VUNSettingRepository* rep = VUNGetLinetypeRepository();
  if (!rep) return E_FAIL;
  if (Locked(rep)) return E_ACCESSDENIED;
  const Triple wanted{kind, pattern, ratio};
  if (LineReader(rep).Read(index) == wanted) return S_OK;  // the value it holds: nothing changes
  const std::string name = LineSetting(index);
  const char* names[] = {name.c_str()};
  rep->ResetToAdminValues(names, 1);  // fails for a line type never written on its own
  if (LineReader(rep).Read(index) != wanted) {
    const HRESULT hr = rep->WriteSetting(name.c_str(), wanted.data(), 3);
    if (FAILED(hr)) return hr;
  }
  VUNChangeJournal::Record([&] {
    VUNLinetypeDefinition d;
    d.pattern = pattern;
    d.ratio = ratio;
    d.kind = kind;
    return VUNChangeJournal::Words("LineType.Definition", {std::to_string(index), d.Describe()});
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
  if (Locked(rep)) return E_ACCESSDENIED;
  const std::vector<float> wanted(values, values + count);
  if (ReadSegments(rep, index) == wanted) return S_OK;  // the segments it has: nothing changes
  // As a line type: written only where it differs from the levels below the session's.
  const std::string name = PrintSetting(index);
  const char* names[] = {name.c_str()};
  rep->ResetToAdminValues(names, 1);
  if (ReadSegments(rep, index) != wanted) {
    std::vector<double> stored{static_cast<double>(count)};
    for (int i = 0; i < count; ++i) stored.push_back(values[i]);
    const HRESULT hr = rep->WriteSetting(name.c_str(), stored.data(), static_cast<int>(stored.size()));
    if (FAILED(hr)) return hr;
  }
  VUNChangeJournal::Record([&] {
    if (count == 0) return VUNChangeJournal::Words("LineType.NoPrint", {std::to_string(index)});
    std::string shown;
    for (int i = 0; i < count; ++i) shown += (i ? " " : "") + VUNChangeJournal::Number(values[i]);
    return VUNChangeJournal::Words("LineType.Print", {std::to_string(index), shown});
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

// An administrator session locks the table through its setting, which must exist for its
// lock to be set and shown: there it holds the line types in force. A user session cannot
// lock, and its file gets no table.
static void EnsureAdministratorTable(VUNSettingRepository* rep) {
  VUNSettingInfo info;
  if (!rep || !VUNSettingStore::Current().Config().adminMode || SUCCEEDED(rep->GetInfo(kTableSetting, info)))
    return;
  const std::vector<int> values = ReadTable(rep);
  rep->WriteSetting(kTableSetting, values.data(), kValues);
}

char VUNGetLockLinetype() {
  VUNSettingRepository* rep = VUNGetLinetypeRepository();
  EnsureAdministratorTable(rep);
  return Locked(rep) ? 'L' : 'V';
}

// A lock holds the whole table: locking writes every line type in force into "Linetype" at
// the session's level, so that the lock fixes them all. Only an administrator session locks.
HRESULT VUNSetLockLinetype(int lock) {
  VUNSettingRepository* rep = VUNGetLinetypeRepository();
  if (!rep) return E_FAIL;
  if (!VUNSettingStore::Current().Config().adminMode) return E_ACCESSDENIED;
  VUNSettingInfo info;
  const bool exists = SUCCEEDED(rep->GetInfo(kTableSetting, info));
  HRESULT hr = S_OK;
  if (lock) {
    const std::vector<int> values = ReadTable(rep);
    hr = rep->WriteSetting(kTableSetting, values.data(), kValues);
    if (SUCCEEDED(hr)) hr = rep->SetLock(kTableSetting, true);
  } else if (exists) {
    hr = rep->SetLock(kTableSetting, false);
  }
  if (FAILED(hr)) return hr;
  VUNChangeJournal::Record([&] { return VUNChangeJournal::Words("LineType.Lock", {lock ? "1" : "0"}); });
  return S_OK;
}

void VUNSetModifyLineFont() {
  ++lineFontChanges;
  VUNChangeJournal::Record([] { return VUNChangeJournal::Words("LineFont.Modified"); });
}

int VUNGetModifyLineFontCount() {
  return lineFontChanges;
}
