// The host's file dialog: the user picks a file, filtered by patterns, and presses OK, or
// cancels. OK and Cancel raise the notifications of VUNDlgDialog. Headless, the chosen path
// comes from simulated input (UserChoose); a presentation shows a real file chooser and
// hands the user's choice back the same way.
//
// Input as text (PlayInput): the path of an existing file that matches a filter, picked in
// the chooser; "ok" and "cancel" press the dialog's buttons (see VUNDlgDialog).
#pragma once

#include <string>
#include <vector>

#include "VUNDlgDialog.h"

class VUNDlgFile : public VUNDlgDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgFile(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgFile() override;
  // The input this widget takes, in a few words (the grammar above).
  std::string InputForm() const override;

  struct Filter {
    VUNUnicodeString description;  // "VR Configuration"
    VUNUnicodeString pattern;      // "*.xml"; several patterns separated by ';'
  };
  // Sets the filters: `count` descriptions and patterns, in order.
  void SetFilterStrings(const VUNUnicodeString* descriptions, const VUNUnicodeString* patterns, int count);
  const std::vector<Filter>& GetFilters() const { return filters_; }
  // Whether the file name of `path` matches a pattern of the filters (any file without filters).
  bool MatchesFilter(const VUNUnicodeString& path) const;

  // The path the user chose; empty before OK.
  void GetSelection(VUNUnicodeString& path) const { path = selection_; }

  // The user picks `path` and presses OK. Refused (false) for an empty path, a path no
  // filter takes, or a dialog that takes no input (hidden, insensitive).
  bool UserChoose(const VUNUnicodeString& path);

  void DescribeState(std::string& out) const override;

 protected:
  VUNInputResult ReadInput(std::string_view text, const VUNDialog* scope, InputAction& play) override;

 private:
  std::vector<Filter> filters_;
  VUNUnicodeString selection_;
};
