/*
 * Collects edits against byte offsets of the original settings text and applies them in one pass
 * at the end. Drops, replacements and insertions queue in one list, while the begins of dropped or
 * replaced spans are remembered so that a taken statement is not chosen again. The text and the
 * parsed data are referred to, not copied, so both must outlive the object and stay unchanged
 * until the final call assembles the output.
 */
#include "VUNSettingFileEditor.h"

#include <algorithm>

VUNSettingFileEditor::VUNSettingFileEditor(std::string_view text, const VUNSettingFileData& data,
                                           std::string_view headerComment)
    : text_(text), data_(data) {
  if (!text.empty()) return;
  header_ = "# ";
  // A line break would end the '#' line and leave the rest as a statement, so it becomes a blank.
  for (const char c : headerComment) header_ += (c == '\n' || c == '\r') ? ' ' : c;
  header_ += '\n';
}

bool VUNSettingFileEditor::Dropped(const VUNSettingFileSpan& span) const {
  return dropped_.count(span.begin) != 0;
}

void VUNSettingFileEditor::Drop(VUNSettingFileSpan span) {
  if (!dropped_.insert(span.begin).second) {
    // Dropped already from the same place (a damaged table header, then its whole table): the
    // longer span goes, so no statement of the longer one is left behind.
    for (Edit& edit : edits_)
      if (edit.begin == span.begin && edit.text.empty() && edit.end < span.end) edit.end = span.end;
    return;
  }
  edits_.push_back({span.begin, span.end, {}, 1});
}

void VUNSettingFileEditor::Replace(const VUNSettingFileSpan& span, std::size_t trailing, std::string line) {
  dropped_.insert(span.begin);
  // The blanks and comment after the old value stay, and so does its line ending.
  if (trailing >= span.begin && trailing <= span.end)
    line.append(text_.substr(trailing, span.end - trailing));
  edits_.push_back({span.begin, span.end, std::move(line), 1});
}

void VUNSettingFileEditor::Insert(std::size_t at, std::string text) {
  // After a last line without an ending, as in "a = 1" with at = 5, the new statement would be
  // glued to that line.
  if (at > 0 && at <= text_.size() && text_[at - 1] != '\n') text.insert(text.begin(), '\n');
  edits_.push_back({at, at, std::move(text), 0});
}

void VUNSettingFileEditor::SetValue(std::string_view key, std::string_view valueText) {
  std::string line = VUNFormatTomlKey(key) + " = " + std::string(valueText);
  for (const VUNSettingFileItem& item : data_.items) {
    if (item.key != key || Dropped(item.span) || !item.problem.empty()) continue;
    Replace(item.span, item.trailing, std::move(line));
    return;
  }
  // In TOML a key after a table header belongs to that table, so a new root key goes to the root
  // position, not to the end.
  Insert(data_.rootInsert, line + '\n');
}

void VUNSettingFileEditor::RemoveValue(std::string_view key) {
  for (const VUNSettingFileItem& item : data_.items)
    if (item.key == key) Drop(item.span);
}

void VUNSettingFileEditor::SetLock(std::string_view key, bool locked) {
  if (!locked) {
    for (const VUNSettingFileLock& lock : data_.locks)
      if (lock.key == key) Drop(lock.span);
    return;
  }
  std::string line = VUNFormatTomlKey(key) + " = true";
  for (const VUNSettingFileLock& lock : data_.locks) {
    if (lock.key != key || Dropped(lock.span)) continue;
    Replace(lock.span, lock.trailing, std::move(line));
    return;
  }
  if (data_.locksInsert != std::string::npos) {
    Insert(data_.locksInsert, line + '\n');
  } else {
    // Gathered here so that several new locks share the one [locks] header Finish writes.
    newLocks_ += line;
    newLocks_ += '\n';
  }
}

std::string VUNSettingFileEditor::Finish() {
  // Order 0 puts an insertion before a drop or replacement at the same offset; the stable sort
  // keeps several insertions there in call order.
  std::stable_sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) {
    return a.begin != b.begin ? a.begin < b.begin : a.order < b.order;
  });
  std::string out = header_;
  out.reserve(text_.size() + 256);
  std::size_t pos = 0;
  for (const Edit& edit : edits_) {
    if (edit.begin < pos) {
      // Inside a span already removed or replaced; a removal reaching further removes the rest.
      if (edit.text.empty() && edit.end > pos) pos = edit.end;
      continue;
    }
    out.append(text_.substr(pos, edit.begin - pos));
    out += edit.text;
    pos = edit.end;
  }
  out.append(text_.substr(pos));
  if (!newLocks_.empty()) {
    if (!out.empty() && out.back() != '\n') out += '\n';
    out += "\n[locks]\n";
    out += newLocks_;
  }
  return out;
}
