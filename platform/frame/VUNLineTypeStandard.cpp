/*
 * Reads a line type file into memory, lets a viewer edit a copy of its values, and writes the
 * changes back into the user's own text. A loaded standard holds three things that belong
 * together: the file's text, the values read from it and the edited values. Load fills all three,
 * and Save compares the two sets of values to decide which lines of the text to replace. The text
 * and the saved values move forward only after a successful write. The two functions at the end
 * tie a standard to a 2D viewer: one hands it the edited values, the other collects them and
 * saves.
 */
#include "VUNLineTypeStandard.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "VUN2DViewer.h"
#include "VUNFileOperations.h"
#include "VUNLinetypeDefinition.h"
#include "VUNMsgCatalog.h"

namespace fs = std::filesystem;

namespace {
constexpr std::size_t kMaxBytes = 1u << 20;
// The catalogue of a standard file's problems.
constexpr const char* kWords = "VUNLineTypeStandard";

// Splits at spaces and tabs and yields no empty word, so callers may read w[0][0] once they know
// the list is not empty. Signs need blanks around them: "1=kind" is a single word, which the
// parser refuses.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number: "12x" fails because conversion stops before the end.
// Hexadecimal needs its prefix, which std::from_chars does not accept and which is therefore
// stepped over first; "0x" alone is too short.
bool Integer(const std::string& word, int base, int& value) {
  const char* begin = word.data();
  if (base == 16) {
    if (word.size() < 3 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X')) return false;
    begin += 2;
  }
  auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value, base);
  return ec == std::errc() && end == word.data() + word.size();
}

// std::from_chars also reads "inf" and "nan", hence the finiteness test.
bool Real(const std::string& word, float& value) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// Copies through the setters into the existing object, so the address of the target stays the
// same; VUNSetStandardFromViewer relies on comparing that address.
void Copy(const VUNVizDisplayContext& from, VUNVizDisplayContext& to) {
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) {
    const VUNLinetypeDefinition d = from.GetDefinition(k);
    to.SetLinetype(k, d.pattern, d.ratio, d.kind);
    to.SetLinetypeSegments(k, static_cast<int>(d.segments.size()),
                           d.segments.empty() ? nullptr : d.segments.data());
    to.SetLineTypeVisibility(k, from.GetLineTypeVisibility(k));
  }
}

// One "K = ..." line into `values`; false with the reason.
bool ParseLineType(const std::vector<std::string>& w, VUNVizDisplayContext& values, std::string& why) {
  int k = 0;
  if (!Integer(w[0], 10, k) || k < 1 || k > VUNLinetypeDefinition::kCount) {
    why = VUNMsgCatalog::Text(kWords, "Standard.NotALineType", {w[0]});
    return false;
  }
  if (w.size() < 4 || w[1] != "=" || w[2] != "kind") {
    why = VUNMsgCatalog::Text(kWords, "Standard.ExpectedKind", {w[0]});
    return false;
  }
  int kind = 0, pattern = 0, ratio = 0;
  std::size_t i = 4;
  if (w[3] == "1") {
    // The size test comes first because the later conditions index up to w[7].
    if (w.size() < 8 || w[4] != "pattern" || !Integer(w[5], 16, pattern) || pattern > 0xFFFF ||
        w[6] != "ratio" || !Integer(w[7], 10, ratio) || ratio < 1 || ratio > 255) {
      why = VUNMsgCatalog::Text(kWords, "Standard.Kind1");
      return false;
    }
    kind = 1;
    i = 8;
  } else if (w[3] == "2") {
    if (w.size() < 6 || w[4] != "glyph" || !Integer(w[5], 10, pattern) || pattern < 1 || pattern > 254) {
      why = VUNMsgCatalog::Text(kWords, "Standard.Kind2");
      return false;
    }
    kind = 2;
    i = 6;
  } else {
    why = VUNMsgCatalog::Text(kWords, "Standard.UnknownKind", {w[3]});
    return false;
  }
  std::vector<float> print;
  int visible = 1;
  // Options may come in either order. A run of print lengths ends only at "hidden" or at the end
  // of the line, so any other word inside it is reported as a bad length.
  while (i < w.size()) {
    if (w[i] == "hidden") {
      visible = 0;
      ++i;
    } else if (w[i] == "print") {
      for (++i; i < w.size() && w[i] != "hidden"; ++i) {
        float v = 0;
        if (!Real(w[i], v)) {
          why = VUNMsgCatalog::Text(kWords, "Standard.BadPrintLength", {w[i]});
          return false;
        }
        print.push_back(v);
      }
      // Counts the lengths of the whole line, since a "print" after "hidden" adds to the same
      // list.
      if (print.size() > static_cast<std::size_t>(VUNLinetypeDefinition::kMaxSegments)) {
        why = VUNMsgCatalog::Text(kWords, "Standard.TooManyPrintLengths",
                                  {std::to_string(VUNLinetypeDefinition::kMaxSegments)});
        return false;
      }
    } else {
      why = VUNMsgCatalog::Text(kWords, "Standard.Unexpected", {w[i]});
      return false;
    }
  }
  const auto u = [](int v) { return static_cast<unsigned short>(v); };
  // A glyph number travels in the pattern argument, with ratio 0 because kind 2 has none. The
  // setter may still refuse a definition that is well formed.
  if (FAILED(values.SetLinetype(k, u(pattern), u(kind == 2 ? 0 : ratio), u(kind)))) {
    why = VUNMsgCatalog::Text(kWords, "Standard.CannotDraw", {w[0]});
    return false;
  }
  // Set even when the line names neither option, so that a second line for the same K replaces
  // these settings too instead of inheriting them.
  values.SetLinetypeSegments(k, static_cast<int>(print.size()), print.empty() ? nullptr : print.data());
  values.SetLineTypeVisibility(k, visible);
  return true;
}
}  // namespace

// Stops at the first bad line and reports it as "file:line: reason"; the lines before it have
// already been stored in `values`. When an entry is repeated the last one wins, and an empty text
// is valid.
bool VUNLineTypeStandard::Parse(const std::string& text, const std::string& fileName,
                                VUNVizDisplayContext& values, bool& readOnly, std::string& error) {
  readOnly = false;
  std::size_t begin = 0;
  int number = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    // Blank and comment lines count too, so the number matches what a text editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    std::string why;
    if (w[0] == "read-only") {
      if (w.size() == 3 && w[1] == "=" && (w[2] == "yes" || w[2] == "no")) {
        readOnly = w[2] == "yes";
        continue;
      }
      why = VUNMsgCatalog::Text(kWords, "Standard.ExpectedReadOnly");
    } else if (ParseLineType(w, values, why)) {
      continue;
    }
    error = fileName + ":" + std::to_string(number) + ": " + why;
    return false;
  }
  return true;
}

// Writes the form that ParseLineType reads, so the two must change together. Pattern 0xFF with
// ratio 3 on line type 1 gives "1 = kind 1 pattern 0x00FF ratio 3".
std::string VUNLineTypeStandard::FormatLineType(const VUNVizDisplayContext& values, int k) {
  const VUNLinetypeDefinition d = values.GetDefinition(k);
  char buffer[96];
  if (d.kind == 2)
    std::snprintf(buffer, sizeof buffer, "%d = kind 2 glyph %u", k, static_cast<unsigned>(d.pattern));
  else
    std::snprintf(buffer, sizeof buffer, "%d = kind %u pattern 0x%04X ratio %u", k,
                  static_cast<unsigned>(d.kind), static_cast<unsigned>(d.pattern),
                  static_cast<unsigned>(d.ratio));
  std::string line = buffer;
  if (!d.segments.empty()) {
    line += " print";
    for (float v : d.segments) {
      // The shortest text that reads back as the same float.
      std::snprintf(buffer, sizeof buffer, " %g", static_cast<double>(v));
      // %g gives six digits and nine are enough for any float. 0.1f stops at " 0.1", while one
      // third fails with six and seven digits and ends as " 0.33333334".
      for (int digits = 7; digits <= 9 && std::strtof(buffer, nullptr) != v; ++digits)
        std::snprintf(buffer, sizeof buffer, " %.*g", digits, static_cast<double>(v));
      line += buffer;
    }
  }
  if (!values.GetLineTypeVisibility(k)) line += " hidden";
  return line;
}

std::string VUNLineTypeStandard::Format(const VUNVizDisplayContext& values, bool readOnly) {
  std::string text =
      "# Line types of a standard: K = kind 1 pattern 0x.... ratio N, or K = kind 2 glyph G,\n"
      "# then print lengths and \"hidden\".\n";
  text += std::string("read-only = ") + (readOnly ? "yes" : "no") + "\n";
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) text += FormatLineType(values, k) + "\n";
  return text;
}

// Works on lines, replacing only the content of those whose line type differs between `before` and
// `after`. If line type 1 becomes hidden in "# mine", "1 = kind 1 pattern 0xFFFF ratio 1", the
// result is "# mine", "read-only = no", "1 = kind 1 pattern 0xFFFF ratio 1 hidden". `text` must be
// the one `before` was read from, or the wrong lines are compared.
std::string VUNLineTypeStandard::Edit(const std::string& text, const VUNVizDisplayContext& before,
                                      const VUNVizDisplayContext& after) {
  struct Line {
    std::string content;  // without its line ending
    std::string ending;   // "\n", "\r\n" or "" for a last line without one
  };
  std::vector<Line> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    Line line;
    if (end == std::string::npos) {
      line.content = text.substr(begin);
      begin = text.size();
    } else {
      line.content = text.substr(begin, end - begin);
      line.ending = "\n";
      begin = end + 1;
    }
    // The carriage return belongs to the ending, so new content keeps the line's own style.
    if (!line.content.empty() && line.content.back() == '\r') {
      line.content.pop_back();
      line.ending = "\r" + line.ending;
    }
    lines.push_back(std::move(line));
  }
  // Added lines follow the style of the first line, even in a file with mixed endings.
  const std::string eol = !lines.empty() && lines.front().ending == "\r\n" ? "\r\n" : "\n";

  // The line that gives each line type (the last one naming it), where the read-only line is
  // and the first line that is neither blank nor a comment.
  std::array<std::size_t, VUNLinetypeDefinition::kCount + 1> defining;
  defining.fill(std::string::npos);
  bool hasReadOnly = false;
  // The value lines.size() stands for "no entry at all" and is tested again after the output loop.
  std::size_t firstEntry = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Splits and skips lines as Parse does, and lets a later line win, so the line rewritten is
    // the one whose values are in force.
    const std::vector<std::string> w = Words(lines[i].content);
    if (w.empty() || w[0][0] == '#') continue;
    firstEntry = std::min(firstEntry, i);
    int k = 0;
    if (w[0] == "read-only")
      hasReadOnly = true;
    else if (Integer(w[0], 10, k) && k >= 1 && k <= VUNLinetypeDefinition::kCount)
      defining[static_cast<std::size_t>(k)] = i;
  }

  std::vector<std::string> appended;
  bool changed = false;
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) {
    if (before.GetDefinition(k) == after.GetDefinition(k) &&
        before.GetLineTypeVisibility(k) == after.GetLineTypeVisibility(k))
      continue;
    changed = true;
    const std::size_t at = defining[static_cast<std::size_t>(k)];
    if (at == std::string::npos)
      appended.push_back(FormatLineType(after, k));
    else
      lines[at].content = FormatLineType(after, k);
  }
  // Without a change the text comes back as it was, with no read-only line added.
  if (!changed) return text;

  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A written standard says that it may be edited, before its first line type.
    if (i == firstEntry && !hasReadOnly) out += "read-only = no" + eol;
    out += lines[i].content + lines[i].ending;
  }
  // Closes an unterminated last line, which would otherwise run together with whatever is
  // appended.
  if (!lines.empty() && lines.back().ending.empty()) out += eol;
  // A file of blank lines and comments never reaches firstEntry in the loop, so its read-only line
  // goes here, ahead of the added line types.
  if (firstEntry == lines.size() && !hasReadOnly) out += "read-only = no" + eol;
  for (const std::string& line : appended) out += line + eol;
  return out;
}

std::unique_ptr<VUNLineTypeStandard> VUNLineTypeStandard::Load(const fs::path& path, std::string& error) {
  std::string text, why;
  VUNFileIdentity identity;
  switch (VUNReadFileLimited(path, kMaxBytes, text, identity, why)) {
    case VUNReadStatus::Ok:
      break;
    case VUNReadStatus::Missing:
      error = path.string() + ": " + VUNMsgCatalog::Text(kWords, "Standard.NoSuchFile");
      return nullptr;
    case VUNReadStatus::Failed:
      error = path.string() + ": " + why;
      return nullptr;
  }
  std::unique_ptr<VUNLineTypeStandard> standard(new VUNLineTypeStandard);
  standard->path_ = path;
  standard->text_ = text;
  // Parse resets the flag, so the file permission can only be added after it.
  if (!Parse(text, path.string(), standard->values_, standard->readOnly_, error)) return nullptr;
  // A file the user may not write is a read-only standard as well.
  standard->readOnly_ = standard->readOnly_ || ::access(path.c_str(), W_OK) != 0;
  // Both sets start equal, so a Save without edits finds nothing to change.
  Copy(standard->values_, standard->edited_);
  return standard;
}

// A failure leaves text_ and values_ alone, so the edits still count as changes and the next Save
// tries them again.
bool VUNLineTypeStandard::Save(std::string& error) {
  if (readOnly_) {
    error = path_.string() + ": " + VUNMsgCatalog::Text(kWords, "Standard.ReadOnly");
    lastSaveError_ = error;
    return false;
  }
  // Only the lines of the line types that changed are rewritten (or added): the user's
  // comments, blank lines, order and line endings stay as they were.
  const std::string text = Edit(text_, values_, edited_);
  if (!VUNWriteFileAtomically(path_, text, {}, error)) {
    error = path_.string() + ": " + error;
    lastSaveError_ = error;
    return false;
  }
  lastSaveError_.clear();
  // These two must advance together: the next Edit looks for differences from values_ in the lines
  // of text_.
  text_ = text;
  Copy(edited_, values_);
  ++saves_;
  return true;
}

// Edits not yet saved are dropped, because the saved values overwrite them before the viewer gets
// them.
HRESULT VUNSetLineTypeStandard(VUNLineTypeStandard* standard, const VUNUnicodeString& /*name*/,
                               VUN2DViewer* viewer) {
  if (!standard || !viewer) return E_FAIL;
  Copy(standard->GetValues(), standard->GetEditedValues());
  viewer->SetDisplayContext(&standard->GetEditedValues());
  return S_OK;
}

HRESULT VUNSetStandardFromViewer(VUNLineTypeStandard* standard, const VUNUnicodeString& /*name*/,
                                 VUN2DViewer* viewer) {
  if (!standard || !viewer || !viewer->GetDisplayContext()) return E_FAIL;
  // A viewer working on the edited values themselves has already made its changes there; only
  // another context needs copying.
  if (viewer->GetDisplayContext() != &standard->GetEditedValues())
    Copy(*viewer->GetDisplayContext(), standard->GetEditedValues());
  std::string error;
  // The caller gets only the result code; the reason stays in lastSaveError_.
  return standard->Save(error) ? S_OK : E_FAIL;
}
