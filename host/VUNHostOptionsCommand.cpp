#include "VUNHostOptionsCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "VUN2DViewer.h"
#include "VUNChangeJournal.h"
#include "VUNComboColor.h"
#include "VUNComboIndex.h"
#include "VUNDialog.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgDialog.h"
#include "VUNDlgEditor.h"
#include "VUNDlgFile.h"
#include "VUNDlgFrame.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSelectorList.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNEventLoop.h"
#include "VUNHostOutput.h"
#include "VUNHostPresentation.h"
#include "VUNHostValidators.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsSearch.h"
#include "VUNSession.h"
#include "VUNStandardRepositories.h"

namespace {
struct Action {
  std::string key;
  std::string value;
};

enum class Press { kOK, kCancel, kReset };

// A refused input: the message alone, the usage would hide it.
int Refuse(const std::string& problem) {
  std::fprintf(stderr, "vunhost options: %s; nothing was committed\n", problem.c_str());
  return 2;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(text.c_str(), &end);
  if (*end != '\0' || !std::isfinite(d) || std::fabs(d) > 3.0e38) return std::nullopt;
  return static_cast<float>(d);
}

// Keys of a qualified key: "A/B/KEY" gives A, B, KEY. Empty when a part is empty.
std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = key.find('/', start);
    parts.push_back(key.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (parts.back().empty()) return {};
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

// The keys from just below `root` down to `widget`, joined with '/'.
std::string PathOf(const VUNDialog* root, const VUNDialog* widget) {
  std::string path;
  for (const VUNDialog* w = widget; w && w != root; w = w->GetParent())
    path = path.empty() ? w->GetKey().str() : w->GetKey().str() + "/" + path;
  return path;
}

// Whether the ancestor keys, top down, appear in order among the ancestors of `widget`
// below and including `root`.
bool HasAncestors(const VUNDialog* root, const VUNDialog* widget, const std::vector<std::string>& parts) {
  std::vector<const VUNDialog*> chain;  // bottom up
  for (const VUNDialog* w = widget->GetParent(); w; w = w->GetParent()) {
    chain.push_back(w);
    if (w == root) break;
  }
  size_t next = 0;  // the next ancestor key to find, top down
  for (auto it = chain.rbegin(); it != chain.rend() && next + 1 < parts.size(); ++it)
    if ((*it)->GetKey().str() == parts[next]) ++next;
  return next + 1 == parts.size();
}

void Collect(const VUNDialog* root, const VUNDialog* node, const std::vector<std::string>& parts,
             std::vector<VUNDialog*>& found) {
  for (VUNDialog* child : node->GetChildren()) {
    // A dialog closed by the input before is gone for the user, whenever the event loop runs.
    if (child->IsDestructionRequested()) continue;
    if (child->GetKey().str() == parts.back() && HasAncestors(root, child, parts)) found.push_back(child);
    Collect(root, child, parts, found);
  }
}

// The one widget of the page that `key` names, or null with the reason in `problem`.
VUNDialog* Resolve(const VUNDialog* page, const std::string& key, std::string& problem) {
  const std::vector<std::string> parts = SplitKey(key);
  if (parts.empty()) {
    problem = "malformed key \"" + key + "\" (an empty part between slashes)";
    return nullptr;
  }
  std::vector<VUNDialog*> found;
  Collect(page, page, parts, found);
  if (found.empty()) {
    problem = "unknown key " + key + " on this page";
    return nullptr;
  }
  if (found.size() > 1) {
    problem = "ambiguous key " + key + " (" + std::to_string(found.size()) + " widgets:";
    for (const VUNDialog* w : found) problem += " " + PathOf(page, w);
    problem += "); qualify it with a parent key";
    return nullptr;
  }
  return found.front();
}

// "R,G,B", each component an integer 0 to 255.
std::optional<std::array<unsigned int, 3>> ParseColor(std::string_view text) {
  std::array<unsigned int, 3> rgb{};
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    const std::size_t comma = i + 1 < rgb.size() ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const std::optional<int> component = ParseInt(text.substr(0, comma));
    if (!component || *component < 0 || *component > 255) return std::nullopt;
    rgb[i] = static_cast<unsigned int>(*component);
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return rgb;
}

bool ParseOnOff(const std::string& value, bool& on) {
  if (value != "on" && value != "off") return false;
  on = value == "on";
  return true;
}

// The other radio buttons of the button's group (the radio buttons of the same parent), as
// keys that name them on the page: qualified with their path where the key alone does not.
std::string OtherButtons(const VUNDialog* page, const VUNDlgRadioButton* button) {
  std::vector<std::string> names;
  for (const VUNDialog* sibling : button->GetParent()->GetChildren()) {
    if (sibling == button || !dynamic_cast<const VUNDlgRadioButton*>(sibling)) continue;
    std::vector<VUNDialog*> same;
    Collect(page, page, {sibling->GetKey().str()}, same);
    names.push_back(same.size() == 1 ? sibling->GetKey().str() : PathOf(page, sibling));
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

// --- Cells of multi-column lists ----------------------------------------------------------
// "ROW,COLUMN,TEXT": the cell at row ROW and column COLUMN (both from 0) gets TEXT typed into
// it; TEXT is the rest of the value and may hold commas.
struct CellInput {
  int row = -1, column = -1;
  std::string text;
};

std::optional<CellInput> ParseCell(const std::string& value) {
  const std::size_t first = value.find(',');
  const std::size_t second = first == std::string::npos ? first : value.find(',', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::optional<int> row = ParseInt(std::string_view(value).substr(0, first));
  const std::optional<int> column = ParseInt(std::string_view(value).substr(first + 1, second - first - 1));
  if (!row || !column || *row < 0 || *column < 0) return std::nullopt;
  return CellInput{*row, *column, value.substr(second + 1)};
}

bool IsThicknessList(const std::string& key) {
  const std::size_t slash = key.rfind('/');
  return key.substr(slash == std::string::npos ? 0 : slash + 1) == "ThicknessList";
}

// The Thickness tab's list takes a size in pixels (column 1, an integer) or in millimetres
// (column 2) for thickness ROW + 1. Checked before any input is played, so that a bad value
// anywhere in the run writes nothing; the page itself would silently show the old size again.
bool CheckThicknessCell(const Action& action, std::string& problem) {
  if (!IsThicknessList(action.key)) return true;
  auto bad = [&](const std::string& expected) {
    problem = "bad value \"" + action.value + "\" for " + action.key + ": expected " + expected;
    return false;
  };
  const std::optional<CellInput> cell = ParseCell(action.value);
  if (!cell) return bad("ROW,COLUMN,TEXT");
  if (cell->row >= VUNThicknessCount)
    return bad("a row from 0 to " + std::to_string(VUNThicknessCount - 1) + " (thickness ROW + 1)");
  if (cell->column == 1) {
    const std::optional<int> pixels = ParseInt(cell->text);
    if (!pixels || *pixels < VUNThicknessMinPixels || *pixels > VUNThicknessMaxPixels)
      return bad("a size in pixels from " + std::to_string(VUNThicknessMinPixels) + " to " +
                 std::to_string(VUNThicknessMaxPixels) + " in column 1");
    return true;
  }
  if (cell->column == 2) {
    const std::optional<float> mm = ParseNumber(cell->text);
    if (!mm || *mm < VUNThicknessMinMM || *mm > VUNThicknessMaxMM)
      return bad("a size in mm from 0 to 999.99 in column 2");
    return true;
  }
  return bad("column 1 (pixels) or 2 (mm); column 0 is not editable");
}

// --- The viewers of the Linetype tab -----------------------------------------------------
// Their rows and cells are at the model coordinates the page documents: line type k and
// glyph g at y = -8 (k - 1), the samples from x 120 to 245, the glyph labels from x 105; the
// dash cells 16 units wide from x 0; the drawing grid in font units.
enum class LinetypeViewer { kNone, kLineTypes, kGlyphs, kCells, kDrawing };

LinetypeViewer LinetypeViewerOf(const std::string& key) {
  const std::string last = key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
  if (last == "LineViewer") return LinetypeViewer::kLineTypes;
  if (last == "BiLineViewer") return LinetypeViewer::kGlyphs;
  if (last == "MonoDimViewer") return LinetypeViewer::kCells;
  if (last == "BiDimViewer") return LinetypeViewer::kDrawing;
  return LinetypeViewer::kNone;
}

// A mouse action of the drawing viewer at a grid point.
struct DrawingInput {
  std::string action;  // move, click, double, end
  float x = 0, y = 0;
};

std::optional<DrawingInput> ParseDrawing(const std::string& value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string::npos) return std::nullopt;
  DrawingInput in{value.substr(0, colon)};
  if (in.action != "move" && in.action != "click" && in.action != "double" && in.action != "end")
    return std::nullopt;
  const std::string point = value.substr(colon + 1);
  const std::size_t comma = point.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::optional<float> x = ParseNumber(point.substr(0, comma)),
                             y = ParseNumber(point.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  in.x = *x;
  in.y = *y;
  return in;
}

// The glyph of "G" (select) or "open:G" (open the drawing editor on it).
std::optional<int> ParseGlyph(const std::string& value, bool& open) {
  open = value.rfind("open:", 0) == 0;
  const std::optional<int> g = ParseInt(open ? std::string_view(value).substr(5) : std::string_view(value));
  if (!g || *g < 1 || *g > 254) return std::nullopt;
  return g;
}

// Checks the value of an input on a Linetype viewer before anything is played, so that a bad
// value anywhere in the run writes nothing. True for the inputs of other widgets.
bool CheckLinetypeValue(const Action& action, std::string& problem) {
  auto bad = [&](const char* expected) {
    problem = "bad value \"" + action.value + "\" for " + action.key + ": expected " + expected;
    return false;
  };
  bool open = false;
  switch (LinetypeViewerOf(action.key)) {
    case LinetypeViewer::kLineTypes: {
      const std::optional<int> k = ParseInt(action.value);
      return (k && *k >= 1 && *k <= 63) || bad("a line type from 1 to 63");
    }
    case LinetypeViewer::kGlyphs:
      return ParseGlyph(action.value, open).has_value() || bad("a glyph from 1 to 254, or open:G");
    case LinetypeViewer::kCells: {
      const std::optional<int> c = ParseInt(action.value);
      return (c && *c >= 0 && *c <= 15) || bad("a cell from 0 to 15");
    }
    case LinetypeViewer::kDrawing:
      return ParseDrawing(action.value).has_value() ||
             bad("move:X,Y, click:X,Y, double:X,Y or end:X,Y in font units");
    case LinetypeViewer::kNone:
      break;
  }
  return true;
}

// Pans `viewer` (its scale kept) so that the model point is in view, as a user scrolls: only
// along the axes where it is out of view, so a vertical scroll keeps the row labels in place.
void ScrollTo(VUN2DViewer& viewer, float x, float y) {
  std::array<float, 4> r = viewer.GetReframe();
  const bool inX = x >= r[0] && x <= r[1], inY = y >= r[2] && y <= r[3];
  if (inX && inY) return;
  const float w = (r[1] - r[0]) / 2, h = (r[3] - r[2]) / 2;
  if (!inX) r[0] = x - w, r[1] = x + w;
  if (!inY) r[2] = y - h, r[3] = y + h;
  viewer.ReframeOn(r[0], r[1], r[2], r[3]);
}

// The input on a viewer of the Linetype tab; the value was checked.
std::function<bool()> LinetypeInput(VUN2DViewer* viewer, const Action& action) {
  bool open = false;
  switch (LinetypeViewerOf(action.key)) {
    case LinetypeViewer::kLineTypes: {
      const float y = -8.0f * static_cast<float>(*ParseInt(action.value) - 1);
      return [=] {
        ScrollTo(*viewer, 180, y);
        return viewer->UserMouseDoubleClick(180, y);
      };
    }
    case LinetypeViewer::kGlyphs: {
      const int g = *ParseGlyph(action.value, open);
      const float y = -8.0f * static_cast<float>(g - 1);
      return [=] {
        ScrollTo(*viewer, 110, y);
        return open ? viewer->UserMouseDoubleClick(110, y) : viewer->UserMouseClick(110, y);
      };
    }
    case LinetypeViewer::kCells: {
      const float x = 16.0f * static_cast<float>(*ParseInt(action.value)) + 8;
      return [=] { return viewer->UserMouseClick(x, 8); };
    }
    case LinetypeViewer::kDrawing: {
      const DrawingInput in = *ParseDrawing(action.value);
      return [=] {
        ScrollTo(*viewer, in.x, in.y);
        if (in.action == "move") return viewer->UserMouseMove(in.x, in.y);
        if (in.action == "click") return viewer->UserMouseClick(in.x, in.y);
        if (in.action == "double") return viewer->UserMouseDoubleClick(in.x, in.y);
        return viewer->UserMouseContext(in.x, in.y);
      };
    }
    case LinetypeViewer::kNone:
      break;
  }
  return {};
}

// The open panel (a dialog of the page) of key `key`, or null.
VUNDlgDialog* FindPanel(const VUNDialog* page, const std::string& key) {
  std::vector<VUNDialog*> found;
  const std::vector<std::string> parts = SplitKey(key);
  if (parts.empty()) return nullptr;
  Collect(page, page, parts, found);
  for (VUNDialog* w : found)
    if (auto* panel = dynamic_cast<VUNDlgDialog*>(w); panel && !panel->IsDestructionRequested()) return panel;
  return nullptr;
}

// OK or Cancel on an open panel of the page. A panel that stays open after its OK refused to
// close: the reason is the message it showed.
bool PressPanel(const VUNDialog* page, const Action& action, std::string& problem) {
  VUNDlgDialog* panel = FindPanel(page, action.key);
  if (!panel) {
    problem = "no open panel " + action.key;
    return false;
  }
  VUNDlgNotify::ClearRecords();
  const bool ok = action.value == "ok";
  if (!(ok ? panel->UserPressOK() : panel->UserPressCancel())) {
    problem = "the panel " + action.key + " refused " + action.value;
    return false;
  }
  if (ok && FindPanel(page, action.key) == panel) {
    problem = "the panel " + action.key + " stayed open";
    if (!VUNDlgNotify::Records().empty()) problem += ": " + VUNDlgNotify::Records().back().text;
    return false;
  }
  return true;
}

// Plays one input on the widget the way a user's change would arrive. Returns false with the
// reason in `problem`.
bool Play(const VUNDialog* page, VUNDialog* widget, const Action& action, std::string& problem) {
  const std::string name = action.key + " (" + widget->IsA() + ")";
  auto badValue = [&](const char* expected) {
    problem = "bad value \"" + action.value + "\" for " + name + ": expected " + expected;
    return false;
  };
  // Check the value first: a wrong kind of value is reported as such even on a grey widget.
  std::function<bool()> input;
  bool on = false;
  if (auto* check = dynamic_cast<VUNDlgCheckButton*>(widget)) {
    if (!ParseOnOff(action.value, on)) return badValue("on or off");
    input = [=] { return check->UserSetState(on ? VUNDlgChecked : VUNDlgUnchecked); };
  } else if (auto* radio = dynamic_cast<VUNDlgRadioButton*>(widget)) {
    if (!ParseOnOff(action.value, on)) return badValue("on or off");
    if (!on) {
      // A user switches a radio button off only by choosing another one of its group.
      const std::string others = OtherButtons(page, radio);
      problem = name + " cannot be switched off" +
                (others.empty() ? std::string(": it is the only button of its group")
                                : ": choose " + others + " instead");
      return false;
    }
    input = [=] { return radio->UserClick(); };
  } else if (auto* slider = dynamic_cast<VUNDlgSlider*>(widget)) {
    const std::optional<float> v = ParseNumber(action.value);
    if (!v) return badValue("a number");
    input = [=] { return slider->UserRelease(*v); };
  } else if (auto* spinner = dynamic_cast<VUNDlgSpinner*>(widget)) {
    const std::optional<float> v = ParseNumber(action.value);
    if (!v) return badValue("a number");
    input = [=] { return spinner->UserType(*v); };
  } else if (auto* color = dynamic_cast<VUNComboColor*>(widget)) {
    const auto rgb = ParseColor(action.value);
    if (!rgb) return badValue("R,G,B with each component from 0 to 255");
    input = [=] { return color->UserSelectColor((*rgb)[0], (*rgb)[1], (*rgb)[2]); };
  } else if (auto* indexCombo = dynamic_cast<VUNComboIndex*>(widget)) {
    const std::optional<int> index = ParseInt(action.value);
    const int first = indexCombo->GetFirstIndex(), last = indexCombo->GetLastIndex();
    if (!index || *index < first || *index > last)
      return badValue(("an index from " + std::to_string(first) + " to " + std::to_string(last)).c_str());
    input = [=] { return indexCombo->UserSelectValue(static_cast<unsigned int>(*index)); };
  } else if (auto* combo = dynamic_cast<VUNDlgCombo*>(widget)) {
    const std::optional<int> index = ParseInt(action.value);
    if (!index || *index < 0 || *index >= combo->GetLineCount())
      return badValue(("a line index from 0 to " + std::to_string(combo->GetLineCount() - 1)).c_str());
    input = [=] { return combo->UserSelect(*index); };
  } else if (auto* editor = dynamic_cast<VUNDlgEditor*>(widget)) {
    const VUNUnicodeString text(action.value);
    // A numeric field would refuse the text at the end of the input: say why before typing.
    if (!editor->AcceptsText(text)) return badValue(editor->IsInteger() ? "a whole number" : "a number");
    input = [=] { return editor->UserType(text); };
  } else if (auto* button = dynamic_cast<VUNDlgPushButton*>(widget)) {
    if (action.value != "click") return badValue("click");
    input = [=] { return button->UserPush(); };
  } else if (auto* list = dynamic_cast<VUNDlgMultiList*>(widget)) {
    const std::optional<CellInput> cell = ParseCell(action.value);
    if (!cell) return badValue("ROW,COLUMN,TEXT");
    if (cell->row >= list->GetLineCount())
      return badValue(("a row from 0 to " + std::to_string(list->GetLineCount() - 1)).c_str());
    if (!list->GetColumnEditable(cell->column)) {
      std::string editable;
      for (int c = 0; c < list->GetColumnCount(); ++c)
        if (list->GetColumnEditable(c)) editable += (editable.empty() ? "" : " or ") + std::to_string(c);
      return badValue(editable.empty() ? "a list with editable cells"
                                       : ("an editable column: " + editable).c_str());
    }
    input = [=] { return list->UserEditCell(cell->row, cell->column, cell->text); };
  } else if (auto* list = dynamic_cast<VUNDlgSelectorList*>(widget)) {
    // "N" or "N,M,...": a click on line N (with more lines, those lines selected together);
    // "activate:N": a double click on line N.
    const bool activate = action.value.rfind("activate:", 0) == 0;
    std::vector<int> lines;
    std::string_view rest = std::string_view(action.value).substr(activate ? 9 : 0);
    while (true) {
      const std::size_t comma = rest.find(',');
      const std::optional<int> line = ParseInt(rest.substr(0, comma));
      if (!line || *line < 0 || *line >= list->GetLineCount()) {
        lines.clear();
        break;
      }
      lines.push_back(*line);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (lines.empty() || (activate && lines.size() > 1))
      return badValue(("a line index from 0 to " + std::to_string(list->GetLineCount() - 1) +
                       ", several separated by commas, or activate:N")
                          .c_str());
    input = [=] {
      if (activate) return list->UserActivate(lines.front());
      if (lines.size() == 1) return list->UserSelect(lines.front());
      // Several lines, as with the control key held: one selection change.
      if (!list->AcceptsUserInput()) return false;
      list->SetSelect(lines.data(), static_cast<int>(lines.size()), 1);
      return true;
    };
  } else if (auto* file = dynamic_cast<VUNDlgFile*>(widget)) {
    // The file the user picks in the file dialog; it must exist, as a file chooser shows only
    // what is there.
    std::error_code ec;
    if (action.value.empty() || !std::filesystem::is_regular_file(action.value, ec))
      return badValue("the path of an existing file");
    if (!file->MatchesFilter(action.value)) {
      std::string patterns;
      for (const VUNDlgFile::Filter& f : file->GetFilters())
        patterns += (patterns.empty() ? "" : " or ") + f.pattern.str();
      return badValue(("a file matching " + patterns).c_str());
    }
    input = [=] {
      return file->UserChoose(std::filesystem::absolute(action.value).lexically_normal().string());
    };
  } else if (auto* viewer = dynamic_cast<VUN2DViewer*>(widget); viewer && LinetypeInput(viewer, action)) {
    input = LinetypeInput(viewer, action);
  } else {
    problem = name + " takes no input";
    return false;
  }
  if (!widget->IsEffectivelySensitive()) {
    problem = name + " is insensitive";
    return false;
  }
  if (!widget->IsEffectivelyVisible()) {
    problem = name + " is hidden";
    return false;
  }
  if (!input()) {
    problem = name + " refused the input " + action.value;
    return false;
  }
  return true;
}

void PrintTab(const VUNOptionsDialog& dialog, int index) {
  std::fputs(VUNHostTabText(dialog, index).c_str(), stdout);
}

std::string TabTitles(const VUNOptionsDialog& dialog) {
  std::string titles;
  for (int i = 0; i < dialog.GetTabCount(); ++i)
    titles += (i ? ", \"" : "\"") + dialog.GetTabTitle(i).str() + "\"";
  return titles;
}

// Presses a button of the dialog as a user would.
bool PressButton(VUNOptionsDialog& dialog, Press press) {
  switch (press) {
    case Press::kOK:
      return dialog.GetDialog()->UserPressOK();
    case Press::kCancel:
      return dialog.GetDialog()->UserPressCancel();
    case Press::kReset:
      return dialog.GetResetButton()->UserPush();
  }
  return false;
}

// Refuses the run: the dialog is cancelled, which rolls every page back.
int Abort(VUNSession& session, VUNOptionsDialog& dialog, const std::string& problem);

// One picture per tab (or of the one asked for), drawn without a display.
int RenderPictures(VUNSession& session, VUNOptionsDialog& dialog, const std::string& folder, int tab) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!VUNQtEnsureApplication())
    return Abort(session, dialog, "--png needs the Qt presentation: " + VUNHostPresentation::Problem());
  const int written = VUNQtRenderOptionsDialogToPng(dialog, folder, tab);
  if (dialog.IsOpen()) dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
  if (written < 0) {
    std::fprintf(stderr, "vunhost options: cannot write the pictures into %s\n", folder.c_str());
    return 1;
  }
  std::printf("%d picture%s written into %s\n", written, written == 1 ? "" : "s", folder.c_str());
  return 0;
}

// The dialog in a real window until the user closes it; false when there is no display.
bool ShowInWindow(VUNSession& session, VUNOptionsDialog& dialog) {
  if (!VUNQtHasDisplay() || !VUNQtEnsureApplication()) return false;
  const int ok = VUNQtRunOptionsDialog(dialog);
  if (ok < 0) return false;
  session.RunEventLoop();
  std::printf("options dialog closed (%s)\n", ok == 1 ? "OK" : "Cancel");
  VUNPrintSessionChanges(session);
  return true;
}

int Abort(VUNSession& session, VUNOptionsDialog& dialog, const std::string& problem) {
  if (dialog.IsOpen()) dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
  return Refuse(problem);
}

// One line per match, its fields separated by tabs: the tab, the widget's path of keys below
// the tab (a KEY for --do), the text it shows (quoted) and the settings it carries (comma
// separated); "-" for a field that has nothing. A tab whose title matches has a line of its
// own with the path "-". The dialog is cancelled: a search reads the pages, it changes nothing.
int PrintMatches(VUNSession& session, VUNOptionsDialog& dialog, const std::string& text, int onlyTab) {
  std::vector<VUNOptionsSearch::Tab> tabs = VUNOptionsSearch::Find(dialog, text);
  if (onlyTab >= 0) std::erase_if(tabs, [&](const VUNOptionsSearch::Tab& t) { return t.index != onlyTab; });
  int lines = 0;
  for (const VUNOptionsSearch::Tab& tab : tabs) {
    const std::string& title = tab.title.str();
    if (tab.titleMatches) {
      std::printf("%s\t-\t%s\t-\n", title.c_str(), VUNDialogPrinter::Quote(title).c_str());
      ++lines;
    }
    for (const VUNDialogSearch::Match& match : tab.widgets) {
      std::string settings;
      for (const std::string& name : match.settings) settings += (settings.empty() ? "" : ",") + name;
      std::printf("%s\t%s\t%s\t%s\n", title.c_str(), match.path.c_str(),
                  match.text.empty() ? "-" : VUNDialogPrinter::Quote(match.text).c_str(),
                  settings.empty() ? "-" : settings.c_str());
      ++lines;
    }
  }
  if (lines == 0) {
    std::fprintf(stderr, "vunhost options: nothing matches \"%s\"%s\n", text.c_str(),
                 onlyTab >= 0 ? (" on the page \"" + dialog.GetTabTitle(onlyTab).str() + "\"").c_str() : "");
  }
  dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
  return lines > 0 ? 0 : 1;
}
}  // namespace

void VUNHostOptionsCommand::Define(CLI::App& app) {
  app.footer(
      "Without --page, opens the options dialog in a window when there is a display, else (or\n"
      "with --text) prints each tab with its widget tree and the values it loaded. With --page,\n"
      "prints that tab, or plays user input on it: each --do changes one widget, in order, then\n"
      "each --press presses a button of the dialog, in order (ok and cancel close the dialog, so\n"
      "they come last; reset reloads the page with the administrator values); then prints the\n"
      "page if the dialog is still open, and one line per change made to a viewer, a window or\n"
      "the representations.\n"
      "KEY is a widget key, qualified by ancestor keys as A/B/KEY where it is not unique on the\n"
      "page. VALUE: on or off for check buttons, on for radio buttons (a radio button is switched\n"
      "off by choosing another of its group), a number for sliders and spinners, a line index for\n"
      "combos, R,G,B (each 0 to 255) for colour combos, the line type or thickness itself for\n"
      "dashed and weight combos, a text for editors (a number for numeric ones, typed as a user\n"
      "types it), click for push buttons, ROW,COLUMN,TEXT (both from 0) to type TEXT into a\n"
      "cell of a list.\n"
      "On the Thickness tab: ThicknessList=ROW,COLUMN,TEXT sets a size of thickness ROW + 1 (ROW 0\n"
      "to 54): column 1 in pixels (1 to 16), column 2 in mm (0 to 999.99); SystemFonts=on|off.\n"
      "Messages the page shows (the restart notice) are printed.\n"
      "On the Linetype tab: LineViewer=K opens the editor panel of line type K (9 to 63);\n"
      "MonoDimButton=click turns it into the dash editor, MonoDimViewer=C (0 to 15) switches a\n"
      "cell, MonoDimRatioSpinner=R the ratio, MonoDimPrintEditor=TEXT the print dashes;\n"
      "BiLineViewer=G selects glyph G (1 to 254) of the line font, BiLineViewer=open:G opens the\n"
      "drawing editor on it, BiDimViewer=move:X,Y, click:X,Y, double:X,Y (ends the stroke there)\n"
      "or end:X,Y (the context button) at a grid point in font units; Reset, Delete and Reframe\n"
      "take click; LinetypeEditor, MonoDimEditor and BiDimEditor take ok or cancel (the panel's\n"
      "buttons). The run prints the line types that changed and, after BiDimEditor=ok, the line\n"
      "font file written and its record.\n"
      "On the VR tab: ManageConfigBtn=click opens the configuration manager, where AddBtn=click\n"
      "opens the file dialog and FileDialog=PATH picks an existing .xml file (FileDialog=cancel\n"
      "closes it); SelectorList=N selects line N (N,M,... several lines, activate:N double-clicks\n"
      "it), SelectBtn=click and RemoveBtn=click act on the selected lines, and\n"
      "VUNVRManageConfigDlg=ok or cancel closes the manager. --cluster STATE shows a cluster\n"
      "engine's state beside the cluster overrides.\n"
      "Exit status 2 for an unknown or ambiguous key, a wrong kind of value (a colour component\n"
      "outside 0 to 255, or a thickness size outside its range, too) or an insensitive widget: the\n"
      "dialog is cancelled and nothing is committed.\n"
      "--find TEXT lists what the window's search field finds, on every tab (or the one of\n"
      "--page) at the look level of --look: the tabs and widgets where each word of TEXT, in any\n"
      "order and any case, begins a word of the text the widget shows, of its key or of a\n"
      "setting it carries (StaticLOD has the words Static and LOD). One line per match, its\n"
      "fields separated by tabs: the tab, the widget's path of keys below it (a KEY for --do),\n"
      "the text it shows (quoted, - for none) and its settings (- for none). Nothing is\n"
      "changed. Exit status 0 with matches, 1 when nothing matches, 2 for an empty TEXT.");
  CLI::Option* page = app.add_option("--page", page_, "the tab titled TITLE: print it, or play input on it")
                          ->type_name("TITLE");
  lookOption_ = app.add_option("--look", look_, "the look level (default 2; below 2 the smaller layouts)")
                    ->type_name("N")
                    ->check(VUNInteger());
  app.add_flag("--text", text_, "print the tabs as text even when a window could be shown");
  pngOption_ = app.add_option("--png", pngFolder_,
                              "draw each tab (or the one of --page, after its --do input) into "
                              "DIR/<title>.png, and each panel\n"
                              "it has open into DIR/<title>-<panel>.png; no display needed")
                   ->type_name("DIR");
  app.add_option("--do", actions_, "change a widget as a user would")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->check(VUNKeyValue())
      ->needs(page);
  CLI::Option* presses =
      app.add_option("--press", presses_, "press a button of the dialog, after the changes")
          ->type_name("ok|cancel|reset")
          ->allow_extra_args(false)
          ->check(VUNOneOf({"ok", "cancel", "reset"}))
          ->needs(page);
  pngOption_->excludes(presses);
  findOption_ = app.add_option("--find", find_, "list the tabs and widgets matching every word of TEXT")
                    ->type_name("TEXT")
                    ->allow_extra_args(false);
  findOption_->excludes(pngOption_)->excludes(presses)->excludes("--do");
  pageOption_ = page;
  clusterOption_ = app.add_option("--cluster", cluster_,
                                  "run the session on a cluster engine in this state (the VR tab shows\n"
                                  "it): frustum=on|off,pixel=1..3,lod=1..5,master=on|off,mouse=on|off,\n"
                                  "overlay=on|off, any of them, the others as a default cluster")
                       ->type_name("STATE");
}

int VUNHostOptionsCommand::Check() {
  if (findOption_->count() > 0 && VUNDialogSearch(find_).IsEmpty())
    return VUNHostUsageError("options", "--find needs a text to look for");
  std::string problem;
  if (clusterOption_->count() > 0 && !VUNClusterEngineState::Parse(cluster_, clusterState_, problem))
    return VUNHostUsageError("options", "--cluster: " + problem);
  for (std::size_t i = 0; i + 1 < presses_.size(); ++i)
    if (presses_[i] != "reset")
      return VUNHostUsageError("options",
                               "nothing can be pressed after " + presses_[i] + ": it closes the dialog");
  return 0;
}

bool VUNHostPlayInput(VUNSession& session, const VUNDialog* page, const std::vector<std::string>& input,
                      std::string& problem) {
  std::vector<Action> actions;
  for (const std::string& a : input) {
    const std::size_t eq = a.find('=');
    actions.push_back({a.substr(0, eq), eq == std::string::npos ? std::string() : a.substr(eq + 1)});
  }
  for (const Action& action : actions)
    if (!CheckLinetypeValue(action, problem) || !CheckThicknessCell(action, problem)) return false;
  for (const Action& action : actions) {
    // OK and Cancel of a panel the page opened (the line type panels).
    if ((action.value == "ok" || action.value == "cancel") && FindPanel(page, action.key)) {
      if (!PressPanel(page, action, problem)) return false;
      session.RunEventLoop();
      continue;
    }
    VUNDialog* widget = Resolve(page, action.key, problem);
    if (!widget || !Play(page, widget, action, problem)) return false;
  }
  return true;
}

int VUNHostOptionsCommand::Run(VUNSession& session) {
  const bool hasActions = !actions_.empty();
  std::vector<Press> presses;
  for (const std::string& p : presses_)
    presses.push_back(p == "ok" ? Press::kOK : p == "cancel" ? Press::kCancel : Press::kReset);
  const bool hasPage = pageOption_->count() > 0;
  if (lookOption_->count() > 0) session.SetVisLook(look_);
  if (clusterOption_->count() > 0) session.SetClusterEngine(&clusterState_);

  VUNOptionsDialog dialog;
  if (dialog.Open() == 0) {
    std::fprintf(stderr, "vunhost options: the plug-in offers no options page\n");
    return 1;
  }
  const int tab = hasPage ? dialog.FindTab(page_) : -1;
  if (hasPage && tab < 0)
    return Abort(session, dialog, "no page titled \"" + page_ + "\" (" + TabTitles(dialog) + ")");
  if (findOption_->count() > 0) return PrintMatches(session, dialog, find_, tab);
  const bool pictures = pngOption_->count() > 0;
  if (pictures && !hasActions) return RenderPictures(session, dialog, pngFolder_, tab);
  if (!hasPage) {
    // A person at a display gets the dialog in a window; otherwise, or with --text, the tree.
    if (!text_ && ShowInWindow(session, dialog)) return 0;
    for (int i = 0; i < dialog.GetTabCount(); ++i) PrintTab(dialog, i);
    return 0;
  }
  dialog.SetCurrentTab(tab);

  // Only what the input and the presses change is reported.
  session.Journal().Clear();
  VUNDlgNotify::ClearRecords();
  std::string problem;
  if (!VUNHostPlayInput(session, dialog.GetTabFrame(dialog.GetCurrentTab()), actions_, problem))
    return Abort(session, dialog, problem);
  // The messages a user would have had to acknowledge.
  for (const VUNDlgNotifyRecord& r : VUNDlgNotify::Records())
    if (r.blocked) std::printf("message \"%s\": %s\n", r.title.c_str(), r.text.c_str());
  // The page after the input, with the panels it opened, and nothing committed.
  if (pictures) {
    session.RunEventLoop();
    return RenderPictures(session, dialog, pngFolder_, tab);
  }
  for (Press press : presses)
    if (!PressButton(dialog, press)) return Abort(session, dialog, "the dialog refused a press");
  session.RunEventLoop();

  if (dialog.IsOpen()) {
    PrintTab(dialog, dialog.GetCurrentTab());
  } else {
    std::printf("options dialog closed (%s)\n",
                dialog.GetLastClosing() == VUNOptionsDialog::Closing::kOK ? "OK" : "Cancel");
  }
  VUNPrintSessionChanges(session);
  return 0;
}

bool VUNHostPressDialogButton(VUNOptionsDialog& dialog, const std::string& button) {
  if (button == "ok") return PressButton(dialog, Press::kOK);
  if (button == "cancel") return PressButton(dialog, Press::kCancel);
  if (button == "reset") return PressButton(dialog, Press::kReset);
  return false;
}

std::string VUNHostTabText(const VUNOptionsDialog& dialog, int index) {
  std::string text =
      "tab \"" + dialog.GetTabTitle(index).str() + "\" (" + dialog.GetTabEditorName(index) + ")\n";
  VUNDialogPrinter::Print(dialog.GetTabFrame(index), text);
  return text;
}
