// Value access of a settings repository: reads, writes, texts, slots and descriptions. See
// VUNSettingRepository.h for the contract and VUNSettingRepositoryImpl.h for where the
// levels, locks and saves live; the file format lives in VUNSettingFile.
#include "VUNSettingRepository.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <utility>

#include "VUNSettingFile.h"
#include "VUNSettingRepositoryImpl.h"

namespace fs = std::filesystem;

namespace {
using Row = VUNSettingRow;

// Rounds halves away from zero (2.5 gives 3, -2.5 gives -3) and clamps to the int range, so 3e9
// reads as INT_MAX. The bounds are tested before the cast because casting an out-of-range double
// to int is undefined.
int ToInt(double v) {
  const double r = std::round(v);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

template <class T>
T FromStored(double v) {
  // Only an int read rounds: a stored 2.7 reads as 3 through int, while float and double reads
  // keep the fraction.
  if constexpr (std::is_same_v<T, int>)
    return ToInt(v);
  else
    return static_cast<T>(v);
}

// A value written through the API, as the setting stores it; false when it is refused.
bool ConvertIn(const Row& row, double in, double& out) {
  // NaN has to go first: it compares false with both int bounds below and would pass that test,
  // and as a Bool it would become 1.
  if (!std::isfinite(in)) return false;
  switch (row.type) {
    case VUNSettingType::Bool:
      out = in != 0 ? 1.0 : 0.0;
      return true;
    case VUNSettingType::Color:
      // Rounding comes before the range test, so 255.4 is kept as 255 while 255.5 becomes 256 and
      // is refused.
      out = std::round(in);
      return out >= 0 && out <= 255;
    case VUNSettingType::Int:
      out = std::round(in);
      if (out < static_cast<double>(INT_MIN) || out > static_cast<double>(INT_MAX)) return false;
      return VUNSettingTakeInRange(row, out);
    case VUNSettingType::Real:
      out = in;
      return VUNSettingTakeInRange(row, out);
    case VUNSettingType::Text:
      out = std::round(in);
      // A text element is a byte, so a fraction such as 65.5 is refused rather than rounded into
      // another character.
      return out == in && out >= 0 && out <= 255;
  }
  return false;
}
}  // namespace

// ---------------------------------------------------------------------------------------
bool VUNSettingRepository::Impl::ValidOpenSettingName(std::string_view name) {
  if (name.empty() || name.size() > 256 || name == "locks") return false;
  for (const char c : name) {
    // Where char is signed, a byte from 0x80 up is negative and would count as a control
    // character; the cast leaves non-ASCII names to the UTF-8 check.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return VUNValidUtf8(name);
}

// Appends to rows and slots together, since one index addresses both. Either vector may
// reallocate, so a Row or slot reference taken earlier must not be used after this call.
int VUNSettingRepository::Impl::AddRow(Row row) {
  const int i = static_cast<int>(rows.size());
  // emplace leaves an existing entry alone: the first row of a name keeps it, and a later one is
  // stored but shadowed.
  if (!index.emplace(row.name, i).second) row.shadowed = true;
  // A row added under a repository-wide lock takes that level unless it brings a lock level of its
  // own.
  if (repositoryLockLevel > 0 && row.baseLockLevel == 0) row.baseLockLevel = repositoryLockLevel;
  VUNSettingSlot slot;
  slot.readable = !row.shadowed;
  rows.push_back(std::move(row));
  slots.push_back(std::move(slot));
  return i;
}

// A fixedCount of 0 marks an open setting: writes may change its number of values, up to
// MaxOpenCount for its type, and Describe lists it by name.
VUNSettingRow VUNSettingRepository::Impl::OpenRow(std::string_view key, VUNSettingType type) {
  Row row;
  row.name = std::string(key);
  row.type = type;
  row.fixedCount = 0;
  return row;
}

// Asking for more than is stored still fills what there is but fails: with 3 values stored, a
// count of 5 sets values[0] to values[2], leaves the other two untouched and returns E_INVALIDARG;
// a count of 2 returns S_OK. ReadAt in the header repeats these rules on the slots alone, so the
// two must change together.
template <class T>
HRESULT VUNSettingRepository::Impl::ReadValues(int i, T* values, int count) const {
  if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return E_INVALIDARG;
  if (!values) return E_POINTER;
  if (count <= 0) return E_INVALIDARG;
  const Row& row = rows[static_cast<std::size_t>(i)];
  const std::vector<double>& cur = slots[static_cast<std::size_t>(i)].cur;
  const int stored = static_cast<int>(cur.size());
  if (stored == 0 || row.shadowed) return E_INVALIDARG;  // an open setting without a value
  const int n = std::min(count, stored);
  for (int k = 0; k < n; ++k) values[k] = FromStored<T>(cur[static_cast<std::size_t>(k)]);
  return count <= stored ? S_OK : E_INVALIDARG;
}

// Works in two passes so that a write is all or nothing: the first only tries each conversion, the
// second stores. A refused third colour component therefore leaves the first two as they were.
template <class T>
HRESULT VUNSettingRepository::Impl::WriteValues(int i, const T* values, int count) {
  if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) return E_INVALIDARG;
  if (!values) return E_POINTER;
  if (count <= 0) return E_INVALIDARG;
  Row& row = rows[static_cast<std::size_t>(i)];
  if (row.shadowed) return E_INVALIDARG;
  // Tested before the count and the values, so a locked setting answers E_ACCESSDENIED even to a
  // malformed write.
  if (Locked(row)) return E_ACCESSDENIED;
  if (row.fixedCount != 0 ? count != row.fixedCount : count > MaxOpenCount(row.type)) return E_INVALIDARG;
  double converted = 0;
  for (int k = 0; k < count; ++k)
    if (!ConvertIn(row, static_cast<double>(values[k]), converted)) return E_INVALIDARG;
  std::vector<double>& cur = slots[static_cast<std::size_t>(i)].cur;
  if (cur.size() != static_cast<std::size_t>(count)) cur.resize(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k)
    ConvertIn(row, static_cast<double>(values[k]), cur[static_cast<std::size_t>(k)]);
  return S_OK;
}

// `newType` counts only when the name is new. A known setting converts to its own type, so a
// double 2.7 written to an Int is rounded to 3 before its range is checked.
template <class T>
HRESULT VUNSettingRepository::Impl::WriteByName(const char* key, const T* values, int count,
                                                VUNSettingType newType) {
  if (!key) return E_INVALIDARG;
  int i = Find(key);
  if (i < 0) {
    if (!schema.open || !ValidOpenSettingName(key) || rows.size() >= kMaxOpenSettings) return E_INVALIDARG;
    // No row exists yet whose lock could be tested, so the repository's lock has to refuse the new
    // name here.
    if (repositoryLockLevel > 0) return E_ACCESSDENIED;
    if (!values) return E_POINTER;
    if (count <= 0 || count > MaxOpenCount(newType)) return E_INVALIDARG;
    // The values are tried against a prototype row first, because a row added before a refusal
    // would stay behind as a setting without a value.
    const Row proto = OpenRow(key, newType);
    double converted = 0;
    for (int k = 0; k < count; ++k)
      if (!ConvertIn(proto, static_cast<double>(values[k]), converted)) return E_INVALIDARG;
    i = AddRow(proto);
  }
  return WriteValues(i, values, count);
}

VUNSettingDescription VUNSettingRepository::Impl::DescribeRow(std::size_t k) const {
  const Row& row = rows[k];
  VUNSettingDescription d;
  d.name = row.name;
  d.type = row.type;
  d.count = row.fixedCount;
  d.ranged = row.ranged;
  d.min = row.min;
  d.max = row.max;
  d.single = row.single;
  d.value = slots[k].cur;
  d.adminValue = row.base;
  d.locked = Locked(row);
  return d;
}

// The fixedCount test divides the rows between the two passes, so none is listed twice.
std::vector<VUNSettingDescription> VUNSettingRepository::Impl::Describe() const {
  std::vector<VUNSettingDescription> out;
  auto add = [&](std::size_t k) {
    if (!rows[k].shadowed) out.push_back(DescribeRow(k));
  };
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (rows[k].fixedCount != 0) add(k);
  for (const auto& [key, i] : index)  // by name: the order does not depend on how they arrived
    if (rows[static_cast<std::size_t>(i)].fixedCount == 0) add(static_cast<std::size_t>(i));
  return out;
}

// ---------------------------------------------------------------------------------------
VUNSettingRepository::VUNSettingRepository(std::unique_ptr<Impl> impl)
    : slots_(&impl->slots), impl_(std::move(impl)) {}
// Defined here, where Impl is a complete type: the header only declares it, and unique_ptr needs
// the full type to delete it.
VUNSettingRepository::~VUNSettingRepository() = default;

const char* VUNSettingRepository::GetName() const {
  return impl_->name.c_str();
}

HRESULT VUNSettingRepository::ReadSetting(const char* name, int* values, int count) {
  return name ? impl_->ReadValues(impl_->Find(name), values, count) : E_INVALIDARG;
}
HRESULT VUNSettingRepository::ReadSetting(const char* name, float* values, int count) {
  return name ? impl_->ReadValues(impl_->Find(name), values, count) : E_INVALIDARG;
}
HRESULT VUNSettingRepository::ReadSetting(const char* name, double* values, int count) {
  return name ? impl_->ReadValues(impl_->Find(name), values, count) : E_INVALIDARG;
}
HRESULT VUNSettingRepository::WriteSetting(const char* name, const int* values, int count, int /*flag*/) {
  return impl_->WriteByName(name, values, count, VUNSettingType::Int);
}
HRESULT VUNSettingRepository::WriteSetting(const char* name, const double* values, int count, int /*flag*/) {
  return impl_->WriteByName(name, values, count, VUNSettingType::Real);
}

// Flattens the texts into one run of byte values, each text closed by a 0: "ab" and "c" become 97
// 98 0 99 0. An empty list is refused, but a single empty text is stored as one 0.
HRESULT VUNSettingRepository::WriteTexts(const char* name, const std::vector<std::string>& texts) {
  std::vector<int> bytes;
  for (const std::string& text : texts) {
    // A 0 inside a text would be taken for its end by ReadTexts and split it in two.
    if (text.find('\0') != std::string::npos || !VUNValidUtf8(text)) return E_INVALIDARG;
    // The closing 0 counts towards the limit, so the longest text has 16383 bytes.
    if (text.size() >= static_cast<std::size_t>(VUNSettingTextMaxBytes)) return E_INVALIDARG;
    for (const char c : text) bytes.push_back(static_cast<unsigned char>(c));
    bytes.push_back(0);
  }
  if (bytes.empty() || static_cast<int>(bytes.size()) > VUNSettingTextsMaxBytes) return E_INVALIDARG;
  const int i = impl_->Find(name ? name : "");
  // WriteByName would convert the bytes to whatever type a known setting has, so a numeric setting
  // must be turned away here.
  if (i >= 0 && impl_->rows.at(static_cast<std::size_t>(i)).type != VUNSettingType::Text) return E_INVALIDARG;
  return impl_->WriteByName(name, bytes.data(), static_cast<int>(bytes.size()), VUNSettingType::Text);
}

// The output is cleared before any check, so a failed read leaves it empty rather than with old
// texts.
HRESULT VUNSettingRepository::ReadTexts(const char* name, std::vector<std::string>& texts) const {
  texts.clear();
  const int i = impl_->Find(name ? name : "");
  if (i < 0) return E_INVALIDARG;
  const VUNSettingRow& row = impl_->rows.at(static_cast<std::size_t>(i));
  const std::vector<double>& cur = impl_->slots[static_cast<std::size_t>(i)].cur;
  if (row.type != VUNSettingType::Text || row.shadowed || cur.empty()) return E_INVALIDARG;
  std::string text;
  for (const double v : cur) {
    if (v == 0) {
      texts.push_back(std::move(text));
      // A moved-from string has no guaranteed contents, so it is cleared before the next text is
      // gathered.
      text.clear();
    } else {
      text.push_back(static_cast<char>(static_cast<unsigned char>(v)));
    }
  }
  // Values written through WriteTypedSetting need not end in 0: 97 98 alone still reads as "ab".
  if (!text.empty()) texts.push_back(std::move(text));  // a last text without its end
  return S_OK;
}

int VUNSettingRepository::IndexOf(const char* name) const {
  if (!name) return -1;
  const int i = impl_->Find(name);
  return i >= 0 && impl_->rows[static_cast<std::size_t>(i)].shadowed ? -1 : i;
}

HRESULT VUNSettingRepository::WriteAt(int index, const double* values, int count) {
  return impl_->WriteValues(index, values, count);
}

std::vector<VUNSettingDescription> VUNSettingRepository::Describe() const {
  return impl_->Describe();
}

// The row's own name must equal the one asked for, whatever row Find gives.
std::optional<VUNSettingDescription> VUNSettingRepository::Describe(const char* name) const {
  const int i = name ? impl_->Find(name) : -1;
  if (i < 0) return std::nullopt;
  const auto k = static_cast<std::size_t>(i);
  if (impl_->rows[k].shadowed || impl_->rows[k].name != name) return std::nullopt;
  return impl_->DescribeRow(k);
}

HRESULT VUNSettingRepository::WriteTypedSetting(const char* name, VUNSettingType type, const double* values,
                                                int count) {
  return impl_->WriteByName(name, values, count, type);
}

HRESULT VUNSettingRepository::WriteFileItem(const VUNSettingFileItem& item) {
  std::string why;
  const HRESULT checked = impl_->CheckStatement(item, why);
  if (FAILED(checked)) return checked;
  // S_FALSE is a success code, so FAILED lets it through; the value is in force already, and
  // neither a write nor a notification follows.
  if (checked == S_FALSE) return S_OK;
  const HRESULT hr = impl_->WriteByName(item.key.c_str(), item.values.data(),
                                        static_cast<int>(item.values.size()), Impl::Infer(item.kind));
  // Asking Listened first avoids building the list of names when nobody listens.
  if (SUCCEEDED(hr) && Impl::Listened()) impl_->TellChanged(VUNSettingChange::Import, {item.key});
  return hr;
}

namespace {
// One listener serves the repositories of every store, which is why SetChangeListener hands back
// the previous one for the caller to restore.
VUNSettingChangeListener changeListener = nullptr;
}  // namespace

VUNSettingChangeListener VUNSettingRepository::SetChangeListener(VUNSettingChangeListener listener) {
  const VUNSettingChangeListener previous = changeListener;
  changeListener = listener;
  return previous;
}

bool VUNSettingRepository::Impl::Listened() {
  return changeListener != nullptr;
}

// The listener runs inside this call, and the name pointer it gets belongs to the repository.
void VUNSettingRepository::Impl::TellChanged(VUNSettingChange how,
                                             const std::vector<std::string>& names) const {
  if (changeListener && !names.empty()) changeListener(name.c_str(), how, names);
}

const VUNSettingSchema& VUNSettingRepository::Schema() const {
  return impl_->schema;
}
// Names come in row order, so open settings appear as they were added, unlike in Describe, which
// sorts them.
std::vector<std::string> VUNSettingRepository::SettingNames() const {
  std::vector<std::string> names;
  for (const VUNSettingRow& row : impl_->rows)
    if (!row.shadowed) names.push_back(row.name);
  return names;
}

fs::path VUNSettingRepository::FilePath() const {
  return impl_->filePath;
}
