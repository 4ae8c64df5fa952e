// What every options editor does, whatever its page: it loads the saved values into its page,
// the page writes a user's edit at once, rollback restores the saved value, commit makes the
// edit persist, and reset gives the administrator's value, which the refresh then shows.
// Each editor is reached as the options dialog reaches it (its factory, the user-settings
// interface) with one setting its page shows. Another editor is one more row and one more
// INSTANTIATE_TEST_SUITE_P line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "VUN2DViewer.h"
#include "VUNComboIndex.h"
#include "VUNDialog.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgSlider.h"
#include "VUNDlgSpinner.h"
#include "VUNEditorTestSupport.h"
#include "VUNEventLoop.h"
#include "VUNIGenericFactory.h"
#include "VUNIUserSettings.h"
#include "VUNLinetypeEditorPanel.h"
#include "VUNLinetypeTable.h"
#include "VUNLinetypeToolsFrame.h"
#include "VUNMonoDimEditor.h"
#include "VUNMonoDimEditorPanel.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNThicknessTable.h"
#include "VUNUserSettingsManager.h"

namespace {
namespace fs = std::filesystem;

// One editor and one setting of its page, with the widget that shows it.
struct OptionsEditorCase {
  const char* editor;      // the name its factory supports
  const char* page;        // the key of its page frame under the dialog
  const char* repository;  // where the setting lives
  const char* setting;
  const char* adminLine;  // the administrator file's line for the setting
  double admin;           // the value of that line
  double saved;           // the user's saved value when the dialog opens
  double edited;          // the value the user's edit gives
  const char* widget;     // the widget's keys below the page, '/'-separated
  double (*shown)(VUNDialog* widget);
  bool (*edit)(VUNDialog* widget, double value);
  // For a value that is not a setting of its own (one field of a table): how to read and
  // write it in the store. Null: the setting itself, one value.
  double (*read)() = nullptr;
  bool (*write)(double value) = nullptr;
};
// Printed by its name in test lists.
void PrintTo(const OptionsEditorCase& c, std::ostream* os) {
  *os << c.editor << " " << c.setting;
}

double SliderValue(VUNDialog* widget) {
  auto* slider = dynamic_cast<VUNDlgSlider*>(widget);
  return slider ? slider->GetCurrentValue() : -1;
}
bool SliderDrag(VUNDialog* widget, double value) {
  auto* slider = dynamic_cast<VUNDlgSlider*>(widget);
  return slider && slider->UserDrag(static_cast<float>(value)) &&
         slider->UserRelease(static_cast<float>(value));
}

const OptionsEditorCase kPerformance{"VUNPerfoToolsEditor",
                                     "VUNPerfoToolsEditor",
                                     "Visualization",
                                     "StaticLOD",
                                     "StaticLOD = 7.5",
                                     7.5,
                                     2.5,
                                     12.5,
                                     "PerfoLOD/StaticSlider",
                                     SliderValue,
                                     SliderDrag};

double IndexValue(VUNDialog* widget) {
  auto* combo = dynamic_cast<VUNComboIndex*>(widget);
  return combo ? combo->GetSelect() : -1;
}
bool IndexSelect(VUNDialog* widget, double value) {
  auto* combo = dynamic_cast<VUNComboIndex*>(widget);
  return combo && combo->UserSelectValue(static_cast<unsigned int>(value));
}

const OptionsEditorCase kVisualization{"VUNVisualizationToolsEditor",
                                       "VUNVisualizationToolsEditor",
                                       "Visualization",
                                       "PreselectedElementLinetype",
                                       "PreselectedElementLinetype = 7",
                                       7,
                                       5,
                                       12,
                                       "ColFrame/DashedPreSelectedElement",
                                       IndexValue,
                                       IndexSelect};
const OptionsEditorCase kNavigation{"VUNNavigationToolsEditor",
                                    "VUNNavigationToolsEditor",
                                    "Visualization",
                                    "MouseSpeedValue",
                                    "MouseSpeedValue = 60",
                                    60,
                                    20,
                                    35,
                                    "MouseSpeedFrame/MouseSpeedSlider",
                                    SliderValue,
                                    SliderDrag};

// The ratio of line type 12, one field of the "Linetype" table, shown by its sample on the
// Linetype page and edited through the row's dash editor.
constexpr int kLineType = 12;
double LineTypeRatio() {
  unsigned short ratio = 0;
  VUNGetLinetype(kLineType, nullptr, &ratio, nullptr);
  return ratio;
}
bool WriteLineTypeRatio(double value) {
  const VUNLinetypeDefinition d = VUNGetLinetypeDefinition(kLineType);
  return VUNSetLinetype(kLineType, d.pattern, static_cast<unsigned short>(value), d.kind) == S_OK;
}
double ShownLineTypeRatio(VUNDialog* /*viewer*/) {
  return LineTypeRatio();
}
// A double click on the row's sample, the dash editor's button, the ratio typed, OK.
bool EditLineTypeRatio(VUNDialog* widget, double value) {
  auto* viewer = dynamic_cast<VUN2DViewer*>(widget);
  if (!viewer || !viewer->UserMouseDoubleClick(180, VUNLinetypeToolsFrame::RowY(kLineType))) return false;
  VUNLinetypeToolsFrame* page = nullptr;
  for (VUNDialog* at = widget; at && !page; at = at->GetParent())
    page = dynamic_cast<VUNLinetypeToolsFrame*>(at);
  if (!page || !page->GetLinetypeEditorPanel()) return false;
  auto* button =
      dynamic_cast<VUNDlgPushButton*>(page->GetLinetypeEditorPanel()->FindDescendant("MonoDimButton"));
  if (!button || !button->UserPush() || !page->GetMonoDimEditorPanel()) return false;
  VUNMonoDimEditorPanel* mono = page->GetMonoDimEditorPanel();
  return mono->GetEditor()->GetRatioSpinner()->UserType(static_cast<float>(value)) && mono->UserPressOK();
}
// The administrator's table: the starting one with ratio 7 for line type 12.
const std::string kLinetypeAdminLine = [] {
  std::string line = "Linetype = [";
  for (int k = 1; k <= VUNLinetypeDefinition::kCount; ++k) {
    const VUNLinetypeDefinition d = VUNLinetypeDefinition::Default(k);
    line += (k > 1 ? ", " : "") + std::to_string(d.kind) + ", " + std::to_string(d.pattern) + ", " +
            std::to_string(k == kLineType ? 7 : d.ratio);
  }
  return line + "]";
}();
const OptionsEditorCase kLinetype{"VUNLinetypeToolsEditor",
                                  "VUNLinetypeToolsEditor",
                                  "Linetype",
                                  "Linetype",
                                  kLinetypeAdminLine.c_str(),
                                  7,
                                  5,
                                  12,
                                  "LinetypeFrame/LineViewer",
                                  ShownLineTypeRatio,
                                  EditLineTypeRatio,
                                  LineTypeRatio,
                                  WriteLineTypeRatio};

// The pixel size of thickness 3, one field of the "Thickness" table, shown and typed in its
// row of the Thickness page's list.
constexpr int kThickness = 3;
double ShownPixels(VUNDialog* widget) {
  auto* list = dynamic_cast<VUNDlgMultiList*>(widget);
  VUNUnicodeString text;
  return list && list->GetColumnItem(1, text, kThickness - 1) ? std::stod(text.str()) : -1;
}
bool TypePixels(VUNDialog* widget, double value) {
  auto* list = dynamic_cast<VUNDlgMultiList*>(widget);
  return list && list->UserEditCell(kThickness - 1, 1, std::to_string(static_cast<int>(value)));
}
double Pixels() {
  return VUNGetPixelThickness(kThickness, 1);
}
bool WritePixels(double value) {
  return VUNSetPixelThickness(kThickness, static_cast<int>(value)) == S_OK;
}
const std::string kPixelAdminLine = [] {
  std::string line = "Pixel = [";
  for (int k = 1; k <= 55; ++k) line += std::string(k > 1 ? ", " : "") + (k == kThickness ? "9" : "4");
  return line + "]";
}();

const OptionsEditorCase kThicknessPixel{"VUNThicknessToolsEditor",
                                        "VUNThicknessToolsEditor",
                                        "Thickness",
                                        "Pixel",
                                        kPixelAdminLine.c_str(),
                                        9,
                                        5,
                                        12,
                                        "ThicknessFrame/ThicknessList",
                                        ShownPixels,
                                        TypePixels,
                                        Pixels,
                                        WritePixels};

double Checked(VUNDialog* widget) {
  auto* button = dynamic_cast<VUNDlgCheckButton*>(widget);
  return button ? (button->IsChecked() ? 1 : 0) : -1;
}
bool Check(VUNDialog* widget, double value) {
  auto* button = dynamic_cast<VUNDlgCheckButton*>(widget);
  return button && button->UserSetState(value != 0 ? VUNDlgChecked : VUNDlgUnchecked);
}

const OptionsEditorCase kSystemFonts{"VUNThicknessToolsEditor",
                                     "VUNThicknessToolsEditor",
                                     "FrameGeneral",
                                     "SystemFonts",
                                     "SystemFonts = 0",
                                     0,
                                     0,
                                     1,
                                     "SystemFontsFrame/SystemFonts",
                                     Checked,
                                     Check};

// A folder removed with everything in it.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vun-editor-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

class OptionsEditorSuite : public ::testing::TestWithParam<OptionsEditorCase> {
 protected:
  OptionsEditorSuite() : session_(Options(admin_, GetParam())) {
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
    dialog_->SetVisibility(VUNDlgShown);
    repository_ = VUNSettingRepository::GetRepository(GetParam().repository);
  }
  ~OptionsEditorSuite() override {
    editor_.reset();
    dialog_.reset();
    VUNEventLoop::ProcessPending();
  }
  static VUNSessionOptions Options(const TempFolder& admin, const OptionsEditorCase& c) {
    std::ofstream(admin.path / (std::string(c.repository) + ".toml")) << c.adminLine << "\n";
    VUNSessionOptions o;
    o.journal = false;
    o.adminDirs = {admin.path};
    return o;
  }

  // Saves the user's value, then opens the editor as the dialog does: page, then load.
  VUNIUserSettings* Open() {
    const double saved = GetParam().saved;
    const bool written = GetParam().write
                             ? GetParam().write(saved)
                             : repository_ && repository_->WriteSetting(GetParam().setting, &saved, 1) >= 0;
    if (!repository_ || !written || repository_->SaveRepository() < 0) return nullptr;
    editor_ = VUNNewOptionsEditor(GetParam().editor);
    if (!editor_) return nullptr;
    editor_->CreateEditorFrame(dialog_.get());
    editor_->RefreshEditorFrame(nullptr);
    return editor_.get();
  }
  VUNDialog* Widget() const {
    VUNDialog* at = dialog_->FindChild(GetParam().page);
    std::stringstream path(GetParam().widget);
    for (std::string key; at && std::getline(path, key, '/');) at = at->FindDescendant(key.c_str());
    return at;
  }
  double Shown() const { return Widget() ? GetParam().shown(Widget()) : -1; }
  bool Edit() const { return Widget() && GetParam().edit(Widget(), GetParam().edited); }
  double Stored() const { return StoredIn(repository_); }
  // The value a new session reads from the files: what was saved, not what this session holds.
  double Reloaded() const {
    VUNSettingStoreConfig config = VUNSettingStore::Current().Config();
    config.report = [](const std::string&) {};
    VUNSettingStore fresh(config);
    VUNSettingStore* previous = VUNSettingStore::SetCurrent(&fresh);
    const double value = StoredIn(fresh.Get(GetParam().repository, false));
    VUNSettingStore::SetCurrent(previous);
    return value;
  }
  double StoredIn(VUNSettingRepository* repository) const {
    if (GetParam().read) return GetParam().read();
    double value = -1;
    if (repository) repository->ReadSetting(GetParam().setting, &value, 1);
    return value;
  }

  TempFolder admin_;
  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNSettingRepository* repository_ = nullptr;
  VUNRef<VUNIUserSettings> editor_;
};

TEST_P(OptionsEditorSuite, LoadShowsTheSavedValue) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Widget());
  EXPECT_DOUBLE_EQ(Shown(), GetParam().saved);
}

TEST_P(OptionsEditorSuite, AnEditIsWrittenAtOnce) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Edit());
  EXPECT_DOUBLE_EQ(Stored(), GetParam().edited);
}

TEST_P(OptionsEditorSuite, RollbackRestoresTheSavedValue) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(Edit());
  editor->RollbackEditorValues(nullptr);
  EXPECT_DOUBLE_EQ(Stored(), GetParam().saved);
  editor->RefreshEditorFrame(nullptr);
  EXPECT_DOUBLE_EQ(Shown(), GetParam().saved);
}

TEST_P(OptionsEditorSuite, CommitPersistsTheEdit) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(Edit());
  editor->CommitEditorValues(nullptr);
  editor->RollbackEditorValues(nullptr);  // nothing left to roll back
  EXPECT_DOUBLE_EQ(Stored(), GetParam().edited);
  // The fixture saved the setting before the edit: only the file's value tells a save from a commit.
  EXPECT_DOUBLE_EQ(Reloaded(), GetParam().edited);
}

TEST_P(OptionsEditorSuite, ResetGivesTheAdministratorValue) {
  VUNIUserSettings* editor = Open();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(Edit());
  editor->ResetEditorToAdminValues();
  EXPECT_DOUBLE_EQ(Stored(), GetParam().admin);
  editor->RefreshEditorFrame(nullptr);
  EXPECT_DOUBLE_EQ(Shown(), GetParam().admin);
}

std::string CaseName(const ::testing::TestParamInfo<OptionsEditorCase>& info) {
  return info.param.setting;
}

INSTANTIATE_TEST_SUITE_P(Performance, OptionsEditorSuite, ::testing::Values(kPerformance), CaseName);
INSTANTIATE_TEST_SUITE_P(Visualization, OptionsEditorSuite, ::testing::Values(kVisualization), CaseName);
INSTANTIATE_TEST_SUITE_P(Navigation, OptionsEditorSuite, ::testing::Values(kNavigation), CaseName);
INSTANTIATE_TEST_SUITE_P(Linetype, OptionsEditorSuite, ::testing::Values(kLinetype), CaseName);
INSTANTIATE_TEST_SUITE_P(Thickness, OptionsEditorSuite, ::testing::Values(kThicknessPixel, kSystemFonts),
                         CaseName);

}  // namespace
