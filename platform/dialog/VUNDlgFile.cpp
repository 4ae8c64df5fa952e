/*
 * Keeps a file chooser's filters and chosen path, and turns a typed path into a choice. ReadInput
 * checks the text first and hands back an action; running it calls UserChoose, which tests the
 * filter again, stores the path and presses OK. The selection is therefore in place before a
 * listener of the OK notification reads it.
 */
#include "VUNDlgFile.h"

#include <fnmatch.h>

#include <filesystem>
#include <string>

#include "VUNDialogPrinter.h"
#include "VUNMsgCatalog.h"

VUN_IMPLEMENT_CLASS(VUNDlgFile, VUNKindImplementation, VUNDlgDialog, "VUNNull")

VUNDlgFile::VUNDlgFile(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDlgDialog(parent, std::move(key), style) {}

VUNDlgFile::~VUNDlgFile() = default;

void VUNDlgFile::SetFilterStrings(const VUNUnicodeString* descriptions, const VUNUnicodeString* patterns,
                                  int count) {
  // Replaces the former filters. A null array or a count of zero leaves the list empty, and
  // MatchesFilter then takes any file.
  filters_.clear();
  for (int i = 0; descriptions && patterns && i < count; ++i)
    filters_.push_back({descriptions[i], patterns[i]});
  NotifyObserver(VUNDialogChange::kRange);
}

bool VUNDlgFile::MatchesFilter(const VUNUnicodeString& path) const {
  if (filters_.empty()) return true;
  const std::string& p = path.str();
  const std::string name = p.substr(p.find_last_of('/') == std::string::npos ? 0 : p.find_last_of('/') + 1);
  // Only the part after the last slash is compared, ignoring case. With the pattern "*.xml;*.cfg",
  // the path "/tmp/A.CFG" gives the name "A.CFG": "*.xml" fails, start moves to 6 and "*.cfg"
  // matches.
  for (const Filter& filter : filters_) {
    const std::string& patterns = filter.pattern.str();
    std::size_t start = 0;
    for (;;) {
      const std::size_t semicolon = patterns.find(';', start);
      const std::string pattern = patterns.substr(start, semicolon - start);
      if (!pattern.empty() && ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
      if (semicolon == std::string::npos) break;
      start = semicolon + 1;
    }
  }
  return false;
}

bool VUNDlgFile::UserChoose(const VUNUnicodeString& path) {
  if (path.IsNull() || !AcceptsUserInput() || !MatchesFilter(path)) return false;
  selection_ = path;
  NotifyObserver(VUNDialogChange::kValue);
  return UserPressOK();
}

void VUNDlgFile::DescribeState(std::string& out) const {
  for (const Filter& filter : filters_)
    out += " filter=" + VUNDialogPrinter::Quote(filter.description.str() + " (" + filter.pattern.str() + ")");
  if (!selection_.IsNull()) out += " selection=" + VUNDialogPrinter::Quote(selection_.str());
}

VUNInputResult VUNDlgFile::ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) {
  if (text == "ok" || text == "cancel") return VUNDlgDialog::ReadInput(text, scope, play);
  // The file must exist, as a file chooser shows only what is there.
  const std::filesystem::path path(text);
  // With an error_code, a failed lookup counts as no file instead of throwing.
  std::error_code ec;
  if (text.empty() || !std::filesystem::is_regular_file(path, ec))
    return VUNInputResult::BadValue(VUNMsgCatalog::Text("VUNDialogInput", "Expected.ExistingFile"));
  if (!MatchesFilter(VUNUnicodeString(std::string(text)))) {
    std::string patterns;
    // Joined pairwise: three patterns a, b and c give Or(Or(a, b), c).
    for (const Filter& f : GetFilters())
      patterns = patterns.empty() ? f.pattern.str()
                                  : VUNMsgCatalog::Text("VUNDialogInput", "Or", {patterns, f.pattern.str()});
    return VUNInputResult::BadValue(
        VUNMsgCatalog::Text("VUNDialogInput", "Expected.FileMatching", {patterns}));
  }
  // The path is made absolute here, not when the action runs, so a later change of working
  // directory cannot redirect it.
  play = [this, chosen = std::filesystem::absolute(path).lexically_normal().string(), text] {
    return VUNInputResult::Of(UserChoose(VUNUnicodeString(chosen)), text);
  };
  return VUNInputResult::Played();
}

std::string VUNDlgFile::InputForm() const {
  return "the path of a file, or ok|cancel";
}
