#include "VUNComboColor.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "VUNInputText.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNComboColor, VUNKindImplementation, VUNDlgCombo, "VUNNull")

namespace {
// `text` repeats `rgb` as the line's label, so the two must be changed together.
struct PaletteEntry {
  std::array<unsigned int, 3> rgb;
  const char* text;
};

// The sixteen colours of the classic desktop palette.
constexpr PaletteEntry kPalette[VUNComboColor::kPaletteSize] = {
    {{0, 0, 0}, "0,0,0"},
    {{255, 255, 255}, "255,255,255"},
    {{255, 0, 0}, "255,0,0"},
    {{0, 255, 0}, "0,255,0"},
    {{0, 0, 255}, "0,0,255"},
    {{255, 255, 0}, "255,255,0"},
    {{255, 0, 255}, "255,0,255"},
    {{0, 255, 255}, "0,255,255"},
    {{128, 0, 0}, "128,0,0"},
    {{0, 128, 0}, "0,128,0"},
    {{0, 0, 128}, "0,0,128"},
    {{128, 128, 0}, "128,128,0"},
    {{128, 0, 128}, "128,0,128"},
    {{0, 128, 128}, "0,128,128"},
    {{128, 128, 128}, "128,128,128"},
    {{192, 192, 192}, "192,192,192"},
};

const std::vector<VUNUnicodeString>& PaletteLines() {
  static const std::vector<VUNUnicodeString> lines = [] {
    std::vector<VUNUnicodeString> texts;
    for (const PaletteEntry& entry : kPalette) texts.emplace_back(entry.text);
    return texts;
  }();
  return lines;
}

// Returns the line whose colour matches exactly, or -1; there is no nearest match, so 254,0,0 does
// not find the red line.
int PaletteLine(const std::array<unsigned int, 3>& rgb) {
  for (int i = 0; i < VUNComboColor::kPaletteSize; ++i)
    if (kPalette[i].rgb == rgb) return i;
  return -1;
}
}  // namespace

VUNComboColor::VUNComboColor(VUNDialog* parent, const VUNString& key, unsigned long long style,
                             unsigned int r, unsigned int g, unsigned int b, int firstOption,
                             int secondOption, int lastOption)
    : VUNDlgCombo(parent, key, style), options_{firstOption, secondOption, lastOption} {
  // The lines come first, because SetSelectedColor selects one of them by number.
  ShareLines(PaletteLines());
  SetSelectedColor(r, g, b);
}

VUNComboColor::~VUNComboColor() = default;

void VUNComboColor::GetSelectedColor(unsigned int* r, unsigned int* g, unsigned int* b) const {
  const int line = GetSelect();
  // A line picked through the toolkit combo does not update `color_`, so the line has to be looked
  // at first.
  const std::array<unsigned int, 3> rgb = line >= 0 && line < kPaletteSize ? kPalette[line].rgb : color_;
  if (r) *r = rgb[0];
  if (g) *g = rgb[1];
  if (b) *b = rgb[2];
}

void VUNComboColor::SetSelectedColor(unsigned int r, unsigned int g, unsigned int b) {
  const std::array<unsigned int, 3> rgb = {std::min(r, 255u), std::min(g, 255u), std::min(b, 255u)};
  unsigned int shown[3];
  GetSelectedColor(&shown[0], &shown[1], &shown[2]);
  // Compared with the colour shown, not with `color_`, which may be out of date after a line was
  // picked.
  const bool changed = rgb != std::array<unsigned int, 3>{shown[0], shown[1], shown[2]};
  // Stored before the selection changes, so that an observer reading the colour after a change to
  // no line gets the new one.
  color_ = rgb;
  const int line = PaletteLine(rgb);
  if (line != GetSelect())
    SetSelect(line, 0);  // tells the observer
  else if (changed)
    NotifyObserver(VUNDialogChange::kValue);
}

bool VUNComboColor::GetPaletteColor(int index, unsigned int& r, unsigned int& g, unsigned int& b) {
  if (index < 0 || index >= kPaletteSize) return false;
  r = kPalette[index].rgb[0];
  g = kPalette[index].rgb[1];
  b = kPalette[index].rgb[2];
  return true;
}

bool VUNComboColor::UserSelectColor(unsigned int r, unsigned int g, unsigned int b) {
  // Components are checked here because SetSelectedColor would cut them to 255 instead of refusing
  // them.
  if (!AcceptsUserInput() || r > 255 || g > 255 || b > 255) return false;
  SetSelectedColor(r, g, b);
  RaiseNotification(GetComboSelectNotification());
  return true;
}

void VUNComboColor::DescribeState(std::string& out) const {
  unsigned int r = 0, g = 0, b = 0;
  GetSelectedColor(&r, &g, &b);
  out += " color=" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

VUNInputResult VUNComboColor::ReadInput(std::string_view text, const VUNDialog*, InputAction& play) {
  const std::vector<std::string_view> parts = VUNInputText::Split(text, ',');
  std::array<unsigned int, 3> rgb{};
  bool good = parts.size() == rgb.size();
  for (std::size_t i = 0; good && i < rgb.size(); ++i) {
    const std::optional<int> component = VUNInputText::Int(parts[i]);
    good = component && *component >= 0 && *component <= 255;
    if (good) rgb[i] = static_cast<unsigned int>(*component);
  }
  if (!good) return VUNInputResult::BadValue(VUNMsgCatalog::Text("VUNDialogInput", "Expected.Colour"));
  play = [this, rgb, text] { return VUNInputResult::Of(UserSelectColor(rgb[0], rgb[1], rgb[2]), text); };
  return VUNInputResult::Played();
}

std::string VUNComboColor::InputForm() const {
  return "R,G,B, each 0 to 255";
}
