#include "VUNComboIndex.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VUNInputText.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNComboIndex, VUNKindImplementation, VUNDlgCombo, "VUNNull")

VUNComboIndex::VUNComboIndex(VUNDialog* parent, const VUNString& key, unsigned long long style,
                             int firstIndex, int lastIndex, int firstOption, int secondOption)
    : VUNDlgCombo(parent, key, style),
      first_(firstIndex),
      last_(lastIndex),
      options_{firstOption, secondOption} {
  ShareLines(Lines(first_, last_));
}

const std::vector<VUNUnicodeString>& VUNComboIndex::Lines(int first, int last) {
  // One list per table, made once and never changed: every combo of a table shares it.
  static std::map<std::pair<int, int>, std::vector<VUNUnicodeString>> tables;
  // The first request for a range inserts an empty list, which is then filled. Map entries do not
  // move when others are added, so the returned reference stays valid.
  std::vector<VUNUnicodeString>& lines = tables[{first, last}];
  if (lines.empty())
    for (int index = first; index <= last; ++index) lines.emplace_back(std::to_string(index));
  return lines;
}

VUNComboIndex::~VUNComboIndex() = default;

int VUNComboIndex::LineOf(unsigned int index) const {
  if (index < static_cast<unsigned int>(first_) || index > static_cast<unsigned int>(last_)) return -1;
  return static_cast<int>(index) - first_;
}

int VUNComboIndex::GetSelect() const {
  const int line = VUNDlgCombo::GetSelect();
  return line < 0 ? -1 : first_ + line;
}

void VUNComboIndex::SetSelect(unsigned int index) {
  VUNDlgCombo::SetSelect(LineOf(index), 0);
}

bool VUNComboIndex::UserSelectValue(unsigned int index) {
  const int line = LineOf(index);
  // An index outside the table stops here and never reaches UserSelect.
  return line >= 0 && UserSelect(line);
}

void VUNComboIndex::DescribeState(std::string& out) const {
  out += " value=" + std::to_string(GetSelect());
  out += " values=" + std::to_string(first_) + ".." + std::to_string(last_);
}

VUNInputResult VUNComboIndex::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  const std::optional<int> index = VUNInputText::Int(text);
  if (!index || *index < first_ || *index > last_)
    return VUNInputResult::BadValue(VUNMsgCatalog::Text("VUNDialogInput", "Expected.Index",
                                                        {std::to_string(first_), std::to_string(last_)}));
  play = [this, i = static_cast<unsigned int>(*index), text] {
    return VUNInputResult::Of(UserSelectValue(i), text);
  };
  return VUNInputResult::Played();
}

std::string VUNComboIndex::InputForm() const {
  return "an index from " + std::to_string(GetFirstIndex()) + " to " + std::to_string(GetLastIndex());
}
