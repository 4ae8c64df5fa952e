/*
 * Keeps a private line type table, visibility flags and line font for each context. The
 * constructor copies the kernel's definitions, so later edits here do not reach that table.
 * Callers use indexes from 1, and each access to the arrays is checked by ValidIndex before Slot
 * turns the index into an array position. Setters check first, then store, then journal the new
 * state under the context's number.
 */
#include "VUNVizDisplayContext.h"

#include <cstddef>

#include "VUNChangeJournal.h"
#include "VUNLinetypeTable.h"

namespace {
int nextId = 1;
bool ValidIndex(int index) {
  return index >= 1 && index <= VUNLinetypeDefinition::kCount;
}
// Line type 1 is at position 0 and line type 12 at 11. An index of 0 would wrap to a huge unsigned
// value, so ValidIndex has to come first.
std::size_t Slot(int index) {
  return static_cast<std::size_t>(index - 1);
}
}  // namespace

VUNString VUNVizDisplayContext::currentLineTypeFont = "LINE.font";

VUNVizDisplayContext::VUNVizDisplayContext() : id_(nextId++) {
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) table_[Slot(k)] = VUNGetLinetypeDefinition(k);
  visible_.fill(1);
}

std::string VUNVizDisplayContext::JournalName() const {
  return VUNChangeJournal::Words("Context.Name", {std::to_string(id_)});
}

// Any output pointer may be null, so a caller can ask for just one of the values.
HRESULT VUNVizDisplayContext::GetLinetype(int index, unsigned short* pattern, unsigned short* ratio,
                                          unsigned short* kind) const {
  if (!ValidIndex(index)) return E_INVALIDARG;
  const VUNLinetypeDefinition& d = table_[Slot(index)];
  if (pattern) *pattern = d.pattern;
  if (ratio) *ratio = d.ratio;
  if (kind) *kind = d.kind;
  return S_OK;
}

HRESULT VUNVizDisplayContext::SetLinetype(int index, unsigned short pattern, unsigned short ratio,
                                          unsigned short kind) {
  // Both checks run before the first write, so a refused call leaves the entry as it was.
  if (!ValidIndex(index) || VUNLinetypeDefinition::Check(pattern, ratio, kind) != S_OK) return E_INVALIDARG;
  VUNLinetypeDefinition& d = table_[Slot(index)];
  d.pattern = pattern;
  d.ratio = ratio;
  d.kind = kind;
  VUNChangeJournal::Record([&] {
    // Works on a copy so that clearing the segments affects the journal text and not the table;
    // segments have their own journal entries.
    VUNLinetypeDefinition shown = d;
    shown.segments.clear();
    return VUNChangeJournal::Words("Viewer.LineType",
                                   {JournalName(), std::to_string(index), shown.Describe()});
  });
  return S_OK;
}

HRESULT VUNVizDisplayContext::GetLinetypeSegments(int index, int* count, const float** values) const {
  // The outputs are reset before the index check, so a failed call still leaves a count of 0 and a
  // null pointer.
  if (count) *count = 0;
  if (values) *values = nullptr;
  if (!ValidIndex(index)) return E_INVALIDARG;
  const std::vector<float>& s = table_[Slot(index)].segments;
  if (count) *count = static_cast<int>(s.size());
  if (values) *values = s.empty() ? nullptr : s.data();
  return S_OK;
}

HRESULT VUNVizDisplayContext::SetLinetypeSegments(int index, int count, const float* values) {
  if (!ValidIndex(index) || VUNLinetypeDefinition::CheckSegments(count, values) != S_OK) return E_INVALIDARG;
  std::vector<float>& s = table_[Slot(index)].segments;
  // This may reallocate the vector, which ends the validity of pointers handed out earlier by
  // GetLinetypeSegments.
  s.assign(values, values + count);
  VUNChangeJournal::Record([&] {
    if (s.empty())
      return VUNChangeJournal::Words("Viewer.LineTypeNoPrint", {JournalName(), std::to_string(index)});
    std::string values;
    for (float v : s) values += (values.empty() ? "" : " ") + VUNChangeJournal::Number(v);
    return VUNChangeJournal::Words("Viewer.LineTypePrint", {JournalName(), std::to_string(index), values});
  });
  return S_OK;
}

VUNLinetypeDefinition VUNVizDisplayContext::GetDefinition(int index) const {
  return ValidIndex(index) ? table_[Slot(index)] : VUNLinetypeDefinition::Default(index);
}

int VUNVizDisplayContext::GetLineTypeVisibility(int k) const {
  return ValidIndex(k) ? visible_[Slot(k)] : 0;
}

HRESULT VUNVizDisplayContext::SetLineTypeVisibility(int k, int visible) {
  if (!ValidIndex(k)) return E_INVALIDARG;
  // Any nonzero value is stored as 1, so setting 5 reads back as 1.
  visible_[Slot(k)] = visible ? 1 : 0;
  VUNChangeJournal::Record([&] {
    return visible ? VUNChangeJournal::Words("Viewer.LineTypeShown", {JournalName(), std::to_string(k)})
                   : VUNChangeJournal::Words("Viewer.LineTypeHidden", {JournalName(), std::to_string(k)});
  });
  return S_OK;
}

void VUNVizDisplayContext::GetLineTypeFontName(VUNString& name, VUNString& folder) const {
  name = fontName_;
  folder = fontFolder_;
}

void VUNVizDisplayContext::SetLineTypeFontName(const VUNString& name, const VUNString& folder) {
  fontName_ = name;
  fontFolder_ = folder;
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words("Viewer.LineFont",
                                   {JournalName(), folder.str() + (folder.IsNull() ? "" : "/") + name.str()});
  });
}
