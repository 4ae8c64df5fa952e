/*
 * Splits a typed text into lower-case words once, then walks a widget tree depth first and
 * collects the widgets in which each word begins a word of some search text. Find starts the walk
 * and Collect recurses: for a child it first asks whether the search may enter it, then whether it
 * is a candidate, then compares its texts, and calls the caller's filter last. The search object
 * holds nothing but its words and the walk is const, so one object can serve several trees. The
 * results point into the tree and own no widget, so they are usable only while those widgets live.
 */
#include "VUNDialogSearch.h"

#include <algorithm>

#include "VUNDialog.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgNotify.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgToolsOptionsFrame.h"

namespace {

// ASCII only: the catalogues' texts are English, and other UTF-8 bytes compare as they are.
std::string Lower(std::string_view text) {
  // One byte in gives one byte out, so an offset found in the lowered copy is valid in the
  // original text too. Matches depends on this.
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Skips null and empty names. The linear lookup keeps the order of first appearance, and a setting
// reached through several locks is listed once.
void AddSettings(const VUNDlgLock& lock, std::vector<std::string>& settings) {
  for (const VUNSettingInfo& info : lock.GetSettingInfos()) {
    if (!info.GetName() || !*info.GetName()) continue;
    std::string name = info.GetName();
    if (std::find(settings.begin(), settings.end(), name) == settings.end())
      settings.push_back(std::move(name));
  }
}

// The filter behind the Find without one, so that both go through the same Collect.
bool KeepAll(const VUNDialog&) {
  return true;
}

}  // namespace

VUNDialogSearch::VUNDialogSearch(std::string_view text) {
  const std::string lower = Lower(text);
  std::size_t start = 0;
  while (start < lower.size()) {
    // For " x axis" the first blank is at 0, so end equals start and no word is stored; the next
    // round takes "x" from 1 to 2. After the last word start becomes size + 1, which ends the
    // loop.
    const std::size_t blank = lower.find_first_of(" \t\r\n", start);
    const std::size_t end = blank == std::string::npos ? lower.size() : blank;
    if (end > start) words_.push_back(lower.substr(start, end - start));
    start = end + 1;
  }
}

bool VUNDialogSearch::Matches(const std::vector<std::string>& texts) const {
  // Without this test all_of would answer true for an empty list of words.
  if (words_.empty()) return false;
  std::vector<std::string> lower;
  lower.reserve(texts.size());
  for (const std::string& t : texts) lower.push_back(Lower(t));
  return std::all_of(words_.begin(), words_.end(), [&](const std::string& word) {
    // Finds in the lowered copy but judges word starts in the original, where the capitals still
    // exist. Every occurrence is tried, since the first may lie inside a word: "x" in
    // "GravityAxisX" is found at 8, which begins no word, and then at 11, which does.
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t at = lower[i].find(word); at != std::string::npos; at = lower[i].find(word, at + 1))
        if (StartsWord(texts[i], at)) return true;
    return false;
  });
}

bool VUNDialogSearch::StartsWord(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  if (at >= text.size()) return false;
  auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  auto lowerCase = [](char c) { return c >= 'a' && c <= 'z'; };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // Bytes from 0x80 up count as word characters, so the bytes of one UTF-8 character are not taken
  // for punctuation that splits a word.
  auto alnum = [&](char c) {
    return upper(c) || lowerCase(c) || digit(c) || static_cast<unsigned char>(c) >= 0x80;
  };
  // The rules run in order and the first that holds decides. In "Viz3DAccuracy" words start at 0,
  // at 3 (letter to digit), at 4 (digit to letter) and at 5 (a capital followed by a small
  // letter), so "3d", "d" and "accuracy" all match.
  const char before = text[at - 1], here = text[at];
  if (!alnum(before)) return true;                    // "Gravity along", "Low (faster)", "x_y"
  if (!alnum(here)) return true;                      // punctuation is a word of its own
  if (lowerCase(before) && upper(here)) return true;  // "GravityAxis"
  if (digit(before) != digit(here)) return true;      // "Viz3DAccuracy", "3D"
  // "LODFrame": the last capital of a run begins the next word.
  return upper(before) && upper(here) && at + 1 < text.size() && lowerCase(text[at + 1]);
}

std::string VUNDialogSearch::ShownText(const VUNDialog& widget) {
  // A lock is a check button that shows an icon, not its title.
  const bool shows =
      (dynamic_cast<const VUNDlgCheckButton*>(&widget) && !dynamic_cast<const VUNDlgLock*>(&widget)) ||
      dynamic_cast<const VUNDlgRadioButton*>(&widget) || dynamic_cast<const VUNDlgLabel*>(&widget) ||
      dynamic_cast<const VUNDlgPushButton*>(&widget) || dynamic_cast<const VUNDlgToolsOptionsFrame*>(&widget);
  // An empty result covers both a kind that shows no title and a title that is empty; SearchTexts
  // adds neither.
  return shows ? widget.GetDisplayedTitle().str() : std::string();
}

std::vector<std::string> VUNDialogSearch::CarriedSettings(const VUNDialog& widget) {
  std::vector<std::string> settings;
  if (const auto* lock = dynamic_cast<const VUNDlgLock*>(&widget)) AddSettings(*lock, settings);
  // Climbs to the top of the tree, not just to the root of the search, so a lock associated with
  // an ancestor above that root counts as well. The nearest widget's locks come first.
  for (const VUNDialog* w = &widget; w; w = w->GetParent())
    for (const VUNDlgLock* lock : w->GetAssociatedLocks()) AddSettings(*lock, settings);
  return settings;
}

std::vector<std::string> VUNDialogSearch::SearchTexts(const VUNDialog& widget) {
  std::vector<std::string> texts = CarriedSettings(widget);
  texts.push_back(widget.GetKey().str());
  if (std::string shown = ShownText(widget); !shown.empty()) texts.push_back(std::move(shown));
  return texts;
}

bool VUNDialogSearch::IsCandidate(const VUNDialog& widget) {
  // An options box is accepted before the frame test and whatever its visibility; in Collect,
  // IsSearchedInto has already been asked by then.
  if (dynamic_cast<const VUNDlgToolsOptionsFrame*>(&widget)) return true;
  return !dynamic_cast<const VUNDlgFrame*>(&widget) && IsSearchedInto(widget);
}

// Looks at the widget's own visibility only. What lies below a hidden widget is left out because
// Collect does not descend there.
bool VUNDialogSearch::IsSearchedInto(const VUNDialog& widget) {
  return widget.GetVisibility() != VUNDlgHidden && !dynamic_cast<const VUNDlgDialog*>(&widget) &&
         !dynamic_cast<const VUNDlgNotify*>(&widget);
}

std::vector<VUNDialogSearch::Match> VUNDialogSearch::Find(const VUNDialog& root) const {
  std::vector<Match> found;
  // Collect takes an empty word list as "every candidate", so a blank text has to be stopped here
  // to find nothing.
  if (!words_.empty()) Collect(root, root, KeepAll, found);
  return found;
}

std::vector<VUNDialogSearch::Match> VUNDialogSearch::Find(
    const VUNDialog& root, const std::function<bool(const VUNDialog&)>& keep) const {
  std::vector<Match> found;
  // No test for words here, so that the filter alone can choose. It must hold a callable, as an
  // empty std::function throws when called.
  Collect(root, root, keep, found);
  return found;
}

void VUNDialogSearch::Collect(const VUNDialog& root, const VUNDialog& node,
                              const std::function<bool(const VUNDialog&)>& keep,
                              std::vector<Match>& found) const {
  for (const VUNDialog* child : node.GetChildren()) {
    if (!IsSearchedInto(*child)) continue;
    if (IsCandidate(*child) && (words_.empty() || Matches(*child)) && keep(*child)) {
      Match match{child, {}, ShownText(*child), CarriedSettings(*child)};
      // Builds the path from the widget upwards, putting each parent's key in front: "KEY", then
      // "B/KEY", then "A/B/KEY". The root's key is left out.
      for (const VUNDialog* w = child; w && w != &root; w = w->GetParent())
        match.path = match.path.empty() ? w->GetKey().str() : w->GetKey().str() + "/" + match.path;
      found.push_back(std::move(match));
    }
    // Descends whether or not the child matched, so a match can lie below another match or below a
    // plain frame. A parent comes before its children in the result.
    Collect(root, *child, keep, found);
  }
}
