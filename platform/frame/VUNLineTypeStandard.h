// A line type standard of the host's standards editor: a file whose name ends in
// ".LineTypes", holding the 63 line types of a company standard and which of them it shows.
// The file is text, one line type a line; blank lines and lines beginning with "#" are
// ignored, line types not listed keep the kernel's starting definition:
//
//   read-only = yes                              (optional: the standard may not be edited)
//   12 = kind 1 pattern 0x00FF ratio 4 print 3 -1.5
//   40 = kind 2 glyph 7 hidden
//
// "kind 1" takes a pattern (hexadecimal, 0x0000 to 0xFFFF) and a ratio 1 to 255; "kind 2" a
// glyph 1 to 254 of the line font; "print" is followed by up to 120 print dash lengths and
// "hidden" hides the line type. A malformed file is refused with the file, the line and the
// reason; a read-only standard (or a file the user may not write) is never written.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "VUNTypes.h"
#include "VUNUnicodeString.h"
#include "VUNVizDisplayContext.h"

class VUN2DViewer;

class VUNLineTypeStandard {
 public:
  static constexpr const char* kSuffix = ".LineTypes";
  // The late type under which a plug-in registers the editor factory of these standards.
  static constexpr const char* kEditorLateType = "VUNStd_LinetypeEditor";

  // Reads the standard; null with `error` (naming the file and line) when it cannot.
  static std::unique_ptr<VUNLineTypeStandard> Load(const std::filesystem::path& path, std::string& error);
  // Reads standard text into `values`; false with `error` ("<file>:<line>: <reason>").
  static bool Parse(const std::string& text, const std::string& fileName, VUNVizDisplayContext& values,
                    bool& readOnly, std::string& error);
  // The text of a standard holding `values`.
  static std::string Format(const VUNVizDisplayContext& values, bool readOnly);
  // The line of line type k (1..63) of `values`: "12 = kind 1 pattern 0x00FF ratio 4".
  static std::string FormatLineType(const VUNVizDisplayContext& values, int k);
  // The standard's `text` (which reads as `before`) edited to hold `after`: the line that
  // gives a line type that changed is replaced, one not in the text is added at its end,
  // "read-only = no" comes before the first line type when the text has no read-only line;
  // every other line stays byte for byte. `text` itself when nothing changed.
  static std::string Edit(const std::string& text, const VUNVizDisplayContext& before,
                          const VUNVizDisplayContext& after);

  const std::filesystem::path& GetPath() const { return path_; }
  // The file name, "Company.LineTypes".
  VUNUnicodeString GetName() const { return path_.filename().string(); }
  bool IsReadOnly() const { return readOnly_; }
  const VUNVizDisplayContext& GetValues() const { return values_; }
  // The table the standards editor's page edits, shown by its viewer.
  VUNVizDisplayContext& GetEditedValues() { return edited_; }
  // Takes the edited table as the standard's and writes the file atomically (as Edit gives
  // it: the lines the user did not change are kept); refused for a read-only standard.
  bool Save(std::string& error);
  int GetSaveCount() const { return saves_; }
  // Why the last save failed (the file and the reason), empty after a save that succeeded:
  // callers that see only a result code can still tell the user why.
  const std::string& GetLastSaveError() const { return lastSaveError_; }

 private:
  VUNLineTypeStandard() = default;
  std::filesystem::path path_;
  std::string text_;  // the file as last read or written
  bool readOnly_ = false;
  VUNVizDisplayContext values_;
  VUNVizDisplayContext edited_;
  int saves_ = 0;
  std::string lastSaveError_;
};

// Loads the standard's line types into the display context the viewer draws with (the
// standard's edited table, which the viewer is given). `name` is the standard's name without
// its ".LineTypes". E_FAIL when an argument is missing.
HRESULT VUNSetLineTypeStandard(VUNLineTypeStandard* standard, const VUNUnicodeString& name,
                               VUN2DViewer* viewer);
// Stores the line types of the viewer's display context into the standard and saves it.
HRESULT VUNSetStandardFromViewer(VUNLineTypeStandard* standard, const VUNUnicodeString& name,
                                 VUN2DViewer* viewer);
