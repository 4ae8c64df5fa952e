// The Thickness tab through the Thickness editor as the options dialog gets it (its factory,
// the user-settings interface): the page shows the kernel's table, a cell typed by the user
// goes into the kernel when the page accepts it and shows the kernel's value again when it
// does not; the "SystemFonts" switch writes the general settings and shows the restart notice;
// commit, rollback and reset cover the table and exactly "SystemFonts" of the general settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUNApplicationFrame.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgDialog.h"
#include "VUNDlgLock.h"
#include "VUNDlgMultiList.h"
#include "VUNDlgNotify.h"
#include "VUNEditorTestSupport.h"
#include "VUNEventLoop.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNRepositoryFunctions.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNSysCheckFailure.h"
#include "VUNThicknessTable.h"
#include "VUNThicknessToolsFrame.h"
#include "VUNViewer.h"
#include "VUNVizDisplayContext.h"

namespace {
namespace fs = std::filesystem;
using Frame = VUNThicknessToolsFrame;

// A folder removed with everything in it.
struct TempFolder {
  fs::path path;
  TempFolder() {
    // mkdtemp replaces the six X characters in place with a unique ending and creates the folder.
    // It needs a writable buffer, hence the string variable and its data().
    std::string pattern = (fs::temp_directory_path() / "vun-thickness-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The starting size of thickness `index` in the table's schema.
double Default(const char* setting, int index) {
  // Thicknesses count from 1 and the schema's defaults from 0. at() throws for an index outside
  // the table instead of reading past it.
  for (const VUNSettingSchemaEntry& e : VUNGetThicknessRepository()->Schema().entries)
    if (e.name == setting) return e.defaults.at(static_cast<std::size_t>(index - 1));
  // Tells that the schema has no such setting; as a size it would be outside the range the table
  // accepts.
  return -1;
}
int DefaultPixels(int index) {
  return static_cast<int>(Default(VUNThicknessPixelSetting, index));
}
// Narrowed to float like the table's own values, so that the tests can compare with == and need no
// tolerance.
float DefaultMM(int index) {
  return static_cast<float>(Default(VUNThicknessMMSetting, index));
}

// The text the page is expected to show for a millimetre size: two decimals, padded on the left to
// at least six characters. 0.126 gives "  0.13" and 100 gives "100.00".
std::string Fixed2(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%6.2f", static_cast<double>(value));
  return text;
}

class ThicknessTabTest : public ::testing::Test {
 protected:
  // Derived fixtures pass their own options, since administrator mode, folders and repositories
  // have to be known when session_ is built.
  explicit ThicknessTabTest(VUNSessionOptions options = Options()) : session_(options) {
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
    dialog_->SetVisibility(VUNDlgShown);
    // Notices and check failures are recorded in static lists that outlive a test, so both start
    // empty here, before the editor is created. The previous echo setting is kept for the
    // destructor to put back.
    VUNDlgNotify::ClearRecords();
    VUNSysClearCheckFailures();
    echo_ = VUNSysSetCheckFailureEcho(false);
  }
  // The editor is released before the dialog that contains its page. Pending events are processed
  // while the session still exists, and the echo setting is restored last so that this teardown
  // stays quiet.
  ~ThicknessTabTest() override {
    editor_.reset();
    dialog_.reset();
    VUNEventLoop::ProcessPending();
    VUNSysSetCheckFailureEcho(echo_);
  }
  // Static because it is called for the base constructor's argument, before any part of the
  // fixture exists. The derived fixtures start from it and add what they need.
  static VUNSessionOptions Options() {
    VUNSessionOptions o;
    o.journal = false;
    return o;
  }

  // The editor from its factory, its page built and loaded.
  VUNIUserSettings* Open() {
    editor_ = VUNNewOptionsEditor("VUNThicknessToolsEditor");
    if (!editor_) return nullptr;
    editor_->CreateEditorFrame(dialog_.get());
    // Creating the frame builds the page and refreshing it loads the values, in that order.
    editor_->RefreshEditorFrame(nullptr);
    page_ = dynamic_cast<Frame*>(dialog_->FindChild("VUNThicknessToolsEditor"));
    // Null also when the editor exists but its page was not found, so a single ASSERT_TRUE(Open())
    // covers both.
    return page_ ? editor_.get() : nullptr;
  }
  VUNDlgMultiList* List() const { return page_ ? page_->GetList() : nullptr; }
  std::string Cell(int row, int column) const {
    VUNUnicodeString text;
    return List() && List()->GetColumnItem(column, text, row) ? text.str() : "<none>";
  }
  VUNDlgCheckButton* SystemFonts() const { return page_ ? page_->GetSystemFontsButton() : nullptr; }
  // Null in a session without general settings, so callers that can run in such a session have to
  // check it.
  static VUNSettingRepository* General() {
    return VUNSettingRepository::GetRepository(VUNRepFrameGeneral, 0, 0);
  }
  // -1 stands for nothing read; the setting itself is 0 or 1.
  static int StoredSystemFonts() {
    int value = -1;
    if (VUNSettingRepository* general = General()) general->ReadSetting("SystemFonts", &value, 1);
    return value;
  }
  // The notices shown in a blocked way, the restart notice's kind.
  static std::vector<VUNDlgNotifyRecord> BlockedNotices() {
    std::vector<VUNDlgNotifyRecord> out;
    // Filters the records of the whole test, including notices that were closed in the meantime.
    // Counts therefore grow until ClearRecords is called.
    for (const VUNDlgNotifyRecord& r : VUNDlgNotify::Records())
      if (r.blocked) out.push_back(r);
    return out;
  }

  // First member, so it outlives the dialog, the editor and the page below it.
  VUNSession session_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNRef<VUNIUserSettings> editor_;
  // Not owning; it points to the child of the dialog that Open() found.
  Frame* page_ = nullptr;
  bool echo_ = true;
};

TEST_F(ThicknessTabTest, ThePageShowsTheKernelsTableWithTheCatalogueTitles) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(List());
  EXPECT_EQ(VUNOptionsDialog::EditorTitle(editor_.get(), ""), "Thickness");
  EXPECT_EQ(List()->GetLineCount(), 55);
  // First, third and last row. Row r shows thickness r + 1, so row 54 shows number 55.
  for (int row : {0, 2, 54}) {
    EXPECT_EQ(Cell(row, 0), std::to_string(row + 1));
    EXPECT_EQ(Cell(row, 1), std::to_string(VUNGetPixelThickness(row + 1, 1)));
    EXPECT_EQ(Cell(row, 2), Fixed2(VUNGetMMThickness(row + 1, 1)));
  }
  EXPECT_EQ(List()->GetColumnEditable(0), 0);
  EXPECT_EQ(List()->GetColumnEditable(1), 1);
  EXPECT_EQ(List()->GetColumnEditable(2), 1);
  EXPECT_EQ(List()->GetVisibleLineCount(), 8);
  EXPECT_EQ(List()->GetVisibleColumnCount(), 3);
  for (int c = 0; c < 3; ++c) {
    VUNUnicodeString title;
    ASSERT_TRUE(List()->GetColumnTitle(c, title));
    // A title without a text in the catalogue would show its key, which contains ".Title".
    EXPECT_EQ(title.str().find(".Title"), std::string::npos) << "a bare key: " << title.str();
    EXPECT_EQ(List()->GetColumnTextWidth(c), 10);
  }
  ASSERT_TRUE(SystemFonts());
  EXPECT_TRUE(SystemFonts()->IsChecked()) << "SystemFonts starts at 1";
  EXPECT_TRUE(SystemFonts()->IsEffectivelyVisible()) << "the switch can be seen";
  EXPECT_EQ(page_->FindDescendant("WarningLabel1"), nullptr) << "no document window";
  EXPECT_STREQ(page_->GetResourceFilename(0), "VUNThicknessToolsFrame");
  EXPECT_STREQ(page_->GetResourceFilename(1), "VUNDlgFrame");
}

TEST_F(ThicknessTabTest, WithoutItsCatalogueTheColumnsHaveTheirEnglishTitles) {
  TempFolder empty;
  const std::string previous = VUNMsgCatalog::SetResourceFolder(empty.path.string());
  const bool opened = Open() != nullptr;
  // The folder is a global setting, so it is put back before the assertion, which could otherwise
  // leave the test with the empty folder still in use.
  VUNMsgCatalog::SetResourceFolder(previous);
  ASSERT_TRUE(opened);
  const char* expected[] = {"Index", "Size in pixel", "Size in mm"};
  for (int c = 0; c < 3; ++c) {
    VUNUnicodeString title;
    ASSERT_TRUE(List()->GetColumnTitle(c, title));
    EXPECT_EQ(title, expected[c]);
  }
  EXPECT_EQ(VUNOptionsDialog::EditorTitle(editor_.get(), ""), "Thickness");
}

TEST_F(ThicknessTabTest, WithADocumentWindowThePageWarnsThatOpenDocumentsKeepTheirTable) {
  VUNVizDisplayContext context;
  VUNViewer* viewer = session_.Layout().GetCurrentWindow()->GetViewer();
  // The warning depends on a document window whose viewer has a display context. The context has
  // to be there when the page is built, and it is taken away again before the assertion because it
  // is a local object.
  viewer->SetDisplayContext(&context);
  const bool opened = Open() != nullptr;
  viewer->SetDisplayContext(nullptr);
  ASSERT_TRUE(opened);
  for (const char* key : {"WarningLabel1", "WarningLabel2", "WarningLabel3"}) {
    VUNDialog* label = page_->FindDescendant(key);
    ASSERT_TRUE(label) << key;
    // A label without a catalogue text would show its own key.
    EXPECT_NE(label->GetDisplayedTitle(), key) << "a text from the catalogue";
  }
}

// One user's cell edit: what the cell shows afterwards and what the kernel holds.
struct CellCase {
  const char* name;
  // Both count from 0: row 2 is thickness 3, column 1 holds pixels and column 2 millimetres.
  int row, column;
  const char* typed;
  bool accepted;
  double kernel;  // the kernel's value afterwards when accepted
};

// googletest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) {
  *os << c.name;
}

class ThicknessCellTest : public ThicknessTabTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ThicknessCellTest, TheCellShowsTheKernelsValueAfterTheEdit) {
  const CellCase& c = GetParam();
  ASSERT_TRUE(Open());
  const int index = c.row + 1;
  const int pixelsBefore = VUNGetPixelThickness(index, 1);
  const float mmBefore = VUNGetMMThickness(index, 1);
  // True means that the cell could be edited, not that the value was taken. It is expected for
  // refused texts as well, and the kernel's value decides which of the two happened.
  ASSERT_TRUE(List()->UserEditCell(c.row, c.column, c.typed));
  if (c.column == Frame::kPixelColumn) {
    // A refused text must leave the kernel at its earlier value, and the cell must go back to
    // showing that value, not the typed text.
    EXPECT_EQ(VUNGetPixelThickness(index, 1), c.accepted ? static_cast<int>(c.kernel) : pixelsBefore);
    EXPECT_EQ(Cell(c.row, c.column), std::to_string(VUNGetPixelThickness(index, 1)));
  } else {
    // An exact comparison is possible because the expected value is rounded to float in the same
    // way, for example 999.99.
    EXPECT_EQ(VUNGetMMThickness(index, 1), c.accepted ? static_cast<float>(c.kernel) : mmBefore);
    const std::string shown = Cell(c.row, c.column);
    EXPECT_EQ(shown, Fixed2(VUNGetMMThickness(index, 1)));
    EXPECT_GE(shown.size(), 6u);
    // With two decimals the point is the third character from the end. "1e2" is shown as "100.00",
    // where that is position 3.
    EXPECT_EQ(shown.substr(shown.size() - 3, 1), ".") << "two decimals";
  }
  // Other sizes are untouched.
  const int other = index % VUNThicknessCount + 1;
  EXPECT_EQ(VUNGetPixelThickness(other, 1), DefaultPixels(other));
  EXPECT_EQ(VUNGetMMThickness(other, 1), DefaultMM(other));
}

// Pixels are whole numbers from 1 to 16, so 0 and 17 lie just outside. Blanks around the number
// are accepted, while a fraction, trailing text and a number too large for an int are not.
// Millimetres run from 0, which is allowed, to below 1000; "nan" is refused although number
// parsers commonly accept it.
const CellCase kCells[] = {
    {"Pixel17Refused", 2, 1, "17", false, 0},
    {"Pixel16Set", 2, 1, "16", true, 16},
    {"Pixel1Set", 2, 1, "1", true, 1},
    {"Pixel0Refused", 2, 1, "0", false, 0},
    {"PixelWithBlanksSet", 4, 1, " 7 ", true, 7},
    {"PixelFractionRefused", 2, 1, "3.5", false, 0},
    {"PixelTrailingTextRefused", 2, 1, "12px", false, 0},
    {"PixelHugeRefused", 2, 1, "99999999999999999999", false, 0},
    {"MMTextRestored", 2, 2, "abc", false, 0},
    {"MMEmptyRestored", 2, 2, "", false, 0},
    {"MM999_99Accepted", 2, 2, "999.99", true, 999.99},
    {"MM1000Refused", 2, 2, "1000", false, 0},
    {"MMZeroAccepted", 10, 2, "0", true, 0},
    {"MMNegativeRefused", 2, 2, "-0.01", false, 0},
    {"MMTrailingTextRefused", 2, 2, "12abc", false, 0},
    {"MMNotANumberRefused", 2, 2, "nan", false, 0},
    {"MMExponentShownInTheColumnsFormat", 54, 2, "1e2", true, 100},
};

INSTANTIATE_TEST_SUITE_P(Cells, ThicknessCellTest, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThicknessTabTest, TheIndexColumnCannotBeEdited) {
  ASSERT_TRUE(Open());
  // False here because the column cannot be edited at all, unlike a refused value in an editable
  // column.
  EXPECT_FALSE(List()->UserEditCell(2, 0, "9"));
  EXPECT_EQ(Cell(2, 0), "3");
}

TEST_F(ThicknessTabTest, SystemFontsOffWritesZeroAndAsksForARestart) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(SystemFonts()->UserSetState(VUNDlgUnchecked));
  // The switch writes to the general settings at once and does not wait for a commit.
  EXPECT_EQ(StoredSystemFonts(), 0);
  const std::vector<VUNDlgNotifyRecord> notices = BlockedNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].key, "NotifyMode");
  EXPECT_EQ(notices[0].title, "Restart needed");
  VUNString name;
  session_.Frame().GetApplicationName(name);
  // The application's name is asked from the frame and inserted, so the test does not depend on
  // what it is.
  EXPECT_EQ(notices[0].text, "Restart " + name.str() + " to take the modifications into account.");

  // The notice closes on OK and is destroyed; switching on again writes 1 and asks again.
  auto* notice = dynamic_cast<VUNDlgNotify*>(page_->FindChild("NotifyMode"));
  ASSERT_TRUE(notice);
  ASSERT_TRUE(notice->UserPressOK());
  // Runs the deferred destruction of the closed notice. Only afterwards is the key free of a
  // child, so that the next switch creates a new notice.
  session_.RunEventLoop();
  EXPECT_EQ(page_->FindChild("NotifyMode"), nullptr);
  ASSERT_TRUE(SystemFonts()->UserSetState(VUNDlgChecked));
  EXPECT_EQ(StoredSystemFonts(), 1);
  // Two because the first record stays in the list after its notice was closed.
  EXPECT_EQ(BlockedNotices().size(), 2u);
}

TEST_F(ThicknessTabTest, WithoutAnApplicationFrameTheNoticeNamesNoApplication) {
  ASSERT_TRUE(Open());
  // SetFrame hands back the previous frame, which is put in place again before the assertions can
  // leave the test.
  VUNApplicationFrame* frame = VUNApplicationFrame::SetFrame(nullptr);
  SystemFonts()->UserSetState(VUNDlgUnchecked);
  VUNApplicationFrame::SetFrame(frame);
  ASSERT_EQ(BlockedNotices().size(), 1u);
  EXPECT_EQ(BlockedNotices()[0].text, "Restart your application to take the modifications into account.");
}

TEST_F(ThicknessTabTest, LoadValuesShowsTheStoredTableAndSwitch) {
  ASSERT_TRUE(Open());
  const int off = 0;
  // These writes go past the page, directly into the settings and the table, so the page still
  // shows the old values until it is refreshed.
  ASSERT_EQ(General()->WriteSetting("SystemFonts", &off, 1), S_OK);
  ASSERT_EQ(VUNSetPixelThickness(7, 12), S_OK);
  ASSERT_EQ(VUNSetMMThickness(7, 0.126f), S_OK);
  // Makes sure that a notice found afterwards was caused by the refresh itself.
  VUNDlgNotify::ClearRecords();
  editor_->RefreshEditorFrame(nullptr);
  EXPECT_FALSE(SystemFonts()->IsChecked());
  EXPECT_TRUE(BlockedNotices().empty()) << "loading is no user change";
  EXPECT_EQ(Cell(6, 1), "12");
  // 0.126 is rounded for display only and padded to six characters.
  EXPECT_EQ(Cell(6, 2), "  0.13");
}

TEST_F(ThicknessTabTest, CommitSavesTheTableAndTheSwitchAndRollbackTakesBothBack) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(List()->UserEditCell(2, 1, "16"));
  ASSERT_TRUE(SystemFonts()->UserSetState(VUNDlgUnchecked));
  // One rollback has to reach two places, the thickness table and the general settings.
  editor_->RollbackEditorValues(nullptr);
  EXPECT_EQ(VUNGetPixelThickness(3, 1), DefaultPixels(3));
  EXPECT_EQ(StoredSystemFonts(), 1);
  // Rollback restores the stored values; the refresh then loads them into the cells and the switch
  // before these are compared.
  editor_->RefreshEditorFrame(nullptr);
  EXPECT_EQ(Cell(2, 1), std::to_string(VUNGetPixelThickness(3, 1)));
  EXPECT_TRUE(SystemFonts()->IsChecked());

  ASSERT_TRUE(List()->UserEditCell(2, 1, "16"));
  ASSERT_TRUE(SystemFonts()->UserSetState(VUNDlgUnchecked));
  editor_->CommitEditorValues(nullptr);
  editor_->RollbackEditorValues(nullptr);  // nothing left to roll back
  EXPECT_EQ(VUNGetPixelThickness(3, 1), 16);
  EXPECT_EQ(StoredSystemFonts(), 0);
  // The third value in the saved list is thickness 3. The two in front of it keep their starting
  // size of 1.
  EXPECT_NE(Slurp(VUNGetThicknessRepository()->FilePath()).find("Pixel = [1, 1, 16,"), std::string::npos);
  EXPECT_NE(Slurp(General()->FilePath()).find("SystemFonts = 0"), std::string::npos);
}

TEST_F(ThicknessTabTest, TheEditorStartsTheGeneralSettingsFromACommittedState) {
  const int off = 0;
  ASSERT_EQ(General()->WriteSetting("SystemFonts", &off, 1), S_OK);  // before the dialog opens
  ASSERT_TRUE(Open());
  // The setting was 0 and pending when the editor opened. Had the editor not committed it at its
  // start, the rollback would have gone past the 0 to the default of 1.
  ASSERT_TRUE(SystemFonts()->UserSetState(VUNDlgChecked));
  editor_->RollbackEditorValues(nullptr);
  EXPECT_EQ(StoredSystemFonts(), 0) << "back to what the page started from";
  EXPECT_TRUE(VUNSysCheckFailures().empty());
}

// The administrator folder, made before the session that reads it.
struct AdminFolder {
  // Held by a base class of its own that is listed before ThicknessTabTest. It is therefore
  // constructed before the options are made from it, and the folder is removed only after the
  // session has ended.
  TempFolder admin_;
};

// Reset with general settings that hold another setting beside "SystemFonts".
class ThicknessResetTest : private AdminFolder, public ThicknessTabTest {
 protected:
  ThicknessResetTest() : ThicknessTabTest(AdminOptions(admin_)) {}
  // Writes an administrator's value for both general settings but only pixels for the table, so a
  // reset has to take the millimetres from the schema's defaults. Each stream is closed at the end
  // of its statement, before a session reads the folder.
  static VUNSessionOptions AdminOptions(const TempFolder& admin) {
    std::ofstream(admin.path / "FrameGeneral.toml") << "SystemFonts = 1\nStartupWindow = 1\n";
    std::string pixels = "Pixel = [";
    // Builds "4, 4, 9, 4, ..." with one value for each thickness. The single 9 at the third place
    // shows that values are assigned to the right index.
    for (int k = 1; k <= VUNThicknessCount; ++k)
      pixels += std::string(k > 1 ? ", " : "") + (k == 3 ? "9" : "4");
    std::ofstream(admin.path / "Thickness.toml") << pixels << "]\n";
    VUNSessionOptions o = Options();
    o.adminDirs = {admin.path};
    return o;
  }
};

TEST_F(ThicknessResetTest, ResetRestoresTheTableAndExactlySystemFonts) {
  // General settings as a host with more of them has.
  VUNSettingSchemaEntry fonts{"SystemFonts", VUNSettingType::Int, 1, {1}, 0, 1};
  VUNSettingSchemaEntry window{"StartupWindow", VUNSettingType::Int, 1, {0}, 0, 9};
  VUNSettingSchema schema;
  schema.entries = {fonts, window};
  // The schema with the second setting has to be in place before the editor opens and before
  // StartupWindow is written.
  session_.Store().Define(VUNRepFrameGeneral, schema);
  ASSERT_TRUE(Open());
  const int five = 5;
  // 5 differs from the schema's default 0 and from the administrator's 1, so a reset of more than
  // "SystemFonts" would show either way.
  ASSERT_EQ(General()->WriteSetting("StartupWindow", &five, 1), S_OK);
  ASSERT_TRUE(SystemFonts()->UserSetState(VUNDlgUnchecked));
  ASSERT_TRUE(List()->UserEditCell(2, 1, "16"));
  ASSERT_TRUE(List()->UserEditCell(2, 2, "7.5"));

  editor_->ResetEditorToAdminValues();
  EXPECT_EQ(StoredSystemFonts(), 1);
  int startup = -1;
  General()->ReadSetting("StartupWindow", &startup, 1);
  EXPECT_EQ(startup, 5) << "only SystemFonts of the general settings is reset";
  EXPECT_EQ(VUNGetPixelThickness(3, 1), 9) << "the administrator's table";
  EXPECT_EQ(VUNGetPixelThickness(4, 1), 4);
  EXPECT_EQ(VUNGetMMThickness(3, 1), DefaultMM(3)) << "the default where no administrator value";
  editor_->RefreshEditorFrame(nullptr);
  EXPECT_EQ(Cell(2, 1), "9");
  EXPECT_TRUE(SystemFonts()->IsChecked());
}

// A host without general settings.
class ThicknessWithoutGeneralTest : public ThicknessTabTest {
 protected:
  ThicknessWithoutGeneralTest() : ThicknessTabTest(WithoutGeneral()) {}
  static VUNSessionOptions WithoutGeneral() {
    VUNSessionOptions o = Options();
    // The session is built without this repository, so asking for it gives null.
    o.absentRepositories = {VUNRepFrameGeneral};
    return o;
  }
};

TEST_F(ThicknessWithoutGeneralTest, TheEditorReportsTheFailedCheckOnceAndThePageStillWorks) {
  ASSERT_EQ(General(), nullptr);
  ASSERT_TRUE(Open());
  // The failure is recorded while the editor is created. The count is compared again at the end,
  // after an edit, a reset, a refresh and a commit, none of which may add another.
  ASSERT_EQ(VUNSysCheckFailures().size(), 1u);
  EXPECT_EQ(VUNSysCheckFailures()[0].expression, "ExpressionCheck:frameGeneral");
  EXPECT_EQ(VUNSysCheckFailures()[0].source, "VE0TOPT.m/src/VUNThicknessToolsEditor");
  EXPECT_EQ(VUNSysCheckFailures()[0].line, 39);

  EXPECT_TRUE(SystemFonts()->IsChecked()) << "shown checked without general settings";
  EXPECT_EQ(page_->GetSystemFontsLock(), nullptr);
  // Nothing can be stored, but the switch still behaves as usual for the user and shows its
  // notice.
  ASSERT_TRUE(SystemFonts()->UserSetState(VUNDlgUnchecked));  // writes nothing, still tells
  EXPECT_EQ(BlockedNotices().size(), 1u);
  ASSERT_TRUE(List()->UserEditCell(2, 1, "16"));
  editor_->ResetEditorToAdminValues();
  // The table has its own repository, so the reset works on it even when the general settings
  // cannot be reached.
  EXPECT_EQ(VUNGetPixelThickness(3, 1), DefaultPixels(3));
  editor_->RefreshEditorFrame(nullptr);
  EXPECT_TRUE(SystemFonts()->IsChecked());
  editor_->CommitEditorValues(nullptr);
  EXPECT_EQ(VUNSysCheckFailures().size(), 1u) << "reported at construction only";
}

// An administrator's session: the lock of the table locks both sizes, and the list follows it.
class ThicknessAdminTest : public ThicknessTabTest {
 protected:
  ThicknessAdminTest() : ThicknessTabTest(Admin()) {}
  // Only an administrator's session can set the lock, so the mode has to be part of the options
  // the session starts with.
  static VUNSessionOptions Admin() {
    VUNSessionOptions o = Options();
    o.adminMode = true;
    return o;
  }
};

TEST_F(ThicknessAdminTest, TheLockLocksBothSizesAndTheList) {
  ASSERT_TRUE(Open());
  VUNDlgLock* lock = page_->GetThicknessLock();
  ASSERT_TRUE(lock);
  // 'V' is the unlocked state and 'L' the locked one.
  EXPECT_EQ(VUNGetLockThickness(), 'V');
  ASSERT_TRUE(lock->UserClick());
  EXPECT_EQ(VUNGetLockThickness(), 'L');
  EXPECT_TRUE(lock->IsLocked());
  // The page makes the list insensitive, so the edit below is turned away at the list and returns
  // false.
  EXPECT_FALSE(List()->IsEffectivelySensitive());
  EXPECT_FALSE(List()->UserEditCell(2, 1, "16"));
  // Called on the table directly, past the page, to show that the lock is enforced there as well
  // and not just in the list.
  EXPECT_EQ(VUNSetMMThickness(3, 1.0f), E_ACCESSDENIED) << "the millimetres are locked too";
  ASSERT_TRUE(lock->UserClick());
  EXPECT_EQ(VUNGetLockThickness(), 'V');
  // After the second click the same edit that was turned away above goes through and reaches the
  // kernel.
  EXPECT_TRUE(List()->UserEditCell(2, 1, "16"));
  EXPECT_EQ(VUNGetPixelThickness(3, 1), 16);
}
}  // namespace
