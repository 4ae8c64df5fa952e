// The VRML tab as the host reaches it: the editor from its factory as VUNIUserSettings, its page
// over the real toolkit, the VRML settings controller and the store. Loading, the export
// version greying the export options, the texture-file lock, the crease angle written only when
// it changes, the unit lines, OK, Cancel and Reset, and the page without catalogue or controller.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "VUNCallHooks.h"
#include "VUNComboColor.h"
#include "VUNComponentModel.h"
#include "VUNDialog.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgDialog.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSpinner.h"
#include "VUNEditorTestSupport.h"
#include "VUNEventLoop.h"
#include "VUNFrameTestSupport.h"
#include "VUNIAVrmlSettingAtt.h"
#include "VUNIVisVrmlSettingAtt.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMsgCatalog.h"
#include "VUNOptionsDialog.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNVrmlSettingsDialog.h"

namespace {
namespace fs = std::filesystem;

// mkdtemp replaces the six X's inside the buffer it is given, so the pattern has to be a writable
// string. The destructor removes the folder with everything in it, so users of its files must be
// gone first.
struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vun-vrml-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

// The administrator's VRML values: millimetres, a crease angle of 1.5, VRML 1, edges saved.
constexpr const char* kAdminValues =
    "ImportUnit = 1\nImportCreaseAngle = 1.5\nExportVersion = 1\nSaveEdges = true\n";

// Every widget the export version greys.
constexpr const char* kExportWidgets[] = {"SaveNormalsButton", "SaveEdgesButton",   "SaveTextureButton",
                                          "SaveTextureFileB1", "SaveTextureFileB2", "VrmlBackgroundColor",
                                          "VrmlBackground"};

// Each test calls Start once, sets stored values through Core(), and then calls Open to build and
// load the page. User actions go through the widgets, and the results are read back with the
// VUNGetVrml... getters, which do not pass through the page.
class VrmlSettingsTest : public ::testing::Test {
 protected:
  // Closing here rather than leaving it to the member destructors runs the pending events while
  // the session still exists.
  ~VrmlSettingsTest() override { Close(); }

  // A session whose administrator layer holds `adminFile` as the VRML repository's file.
  // With `schema`, the session's VRML repository has that schema instead of the standard one.
  void Start(const std::string& adminFile = kAdminValues, const VUNSettingSchema* schema = nullptr) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the session that reads it is built.
    std::ofstream(admin_.path / "VrmlFormat.toml") << adminFile;
    VUNSessionOptions o;
    o.adminDirs = {admin_.path};
    o.journal = false;
    session_.emplace(o);
    // The schema is replaced before the controller is created and before any page reads the
    // repository.
    if (schema) session_->Store().Define(VUNRepVrml, *schema);
    VUNInstantiateComponent("VUNVisVrmlSettingCtrl", IID_VUNIVisVrmlSettingAtt, core_.out());
    dialog_ = std::make_unique<VUNDlgDialog>(nullptr, "OptionsDialog", 0);
    dialog_->SetVisibility(VUNDlgShown);
  }
  // The order matters: editor and dialog go first, then the event loop runs what their destruction
  // left pending, and only then are the controller and the session released. A second call finds
  // the members empty, as happens when a test closes by itself and the destructor follows.
  void Close() {
    editor_.reset();
    dialog_.reset();
    VUNEventLoop::ProcessPending();
    core_.reset();
    session_.reset();
  }
  // The editor as the options dialog builds it: the page, then the values loaded.
  VUNIUserSettings* Open() {
    // Assigning editor_ releases the editor of an earlier Open. The pointer returned is not owned
    // by the caller and is null when the factory has no such editor.
    editor_ = VUNNewOptionsEditor("VUNVrmlSettings");
    if (!editor_) return nullptr;
    editor_->CreateEditorFrame(dialog_.get());
    editor_->RefreshEditorFrame(nullptr);
    return editor_.get();
  }
  VUNDialog* Page() const { return dialog_->FindChild("CompatibilityVrmlSettings"); }
  template <class T = VUNDialog>
  T* Widget(const char* key) const {
    // Null stands for three cases: no page, no widget with that key, or a widget of another type
    // than T.
    return Page() ? dynamic_cast<T*>(Page()->FindDescendant(key)) : nullptr;
  }
  // A missing widget counts as insensitive, so a false result alone does not show that the widget
  // exists.
  bool Sensitive(const char* key) const { return Widget(key) && Widget(key)->IsEffectivelySensitive(); }
  // Radio buttons and check buttons are separate types here, so both are tried. A key that is
  // neither gives false.
  bool Checked(const char* key) const {
    auto* radio = Widget<VUNDlgRadioButton>(key);
    if (radio) return radio->IsChecked();
    auto* check = Widget<VUNDlgCheckButton>(key);
    return check && check->IsChecked();
  }
  std::string Tree() const {
    std::string out;
    VUNDialogPrinter::Print(Page(), out);
    return out;
  }
  VUNIVisVrmlSettingAtt* Core() { return core_.get(); }
  fs::path SettingsFile() { return session_->Store().Config().userDirs.front() / "VrmlFormat.toml"; }
  // A file that cannot be opened gives an empty string.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Declared first and therefore destroyed last, so the folder outlives the session that was given
  // it as administrator directory.
  TempFolder admin_;
  std::optional<VUNSession> session_;
  VUNRef<VUNIVisVrmlSettingAtt> core_;
  std::unique_ptr<VUNDlgDialog> dialog_;
  VUNRef<VUNIUserSettings> editor_;
};

TEST_F(VrmlSettingsTest, TheStoredValuesAreLoadedWithoutAnyWrite) {
  // An empty administrator file leaves the defaults in force. That is why VRML 2 and the texture
  // switch are expected checked below although the test never sets them.
  Start("");
  Core()->SetImportUnit(1);
  Core()->SetImportCreaseAngle(2.25f);
  Core()->SetSaveNormals(0);
  Core()->SetSaveEdges(1);
  Core()->SetSaveTextureFile(1);
  Core()->SetBackgroundColor(10, 20, 30);
  // The journal scope opens after the values are prepared, so it counts only the calls made by
  // building and loading the page.
  VUNCallJournalScope calls;
  ASSERT_TRUE(Open());
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0) << "loading writes nothing";

  std::vector<std::string> boxes;
  for (const VUNDialog* child : Page()->GetChildren()) boxes.push_back(child->GetKey().str());
  EXPECT_EQ(boxes, (std::vector<std::string>{"ToolsExportVersion", "ToolsExportOptions", "ToolsImportOptions",
                                             "ToolsImport"}));
  EXPECT_EQ(Widget<VUNDlgCombo>("ImportUnit")->GetSelect(), 1);
  EXPECT_EQ(Widget<VUNDlgSpinner>("CreaseAngleSpinner")->GetDisplayedText(), " 2.25");
  EXPECT_TRUE(Checked("Vrml2Version"));
  EXPECT_FALSE(Checked("Vrml1Version"));
  EXPECT_FALSE(Checked("SaveNormalsButton"));
  EXPECT_TRUE(Checked("SaveEdgesButton"));
  EXPECT_TRUE(Checked("SaveTextureButton"));
  // The stored value 1 selects the second radio and 0 the first.
  EXPECT_TRUE(Checked("SaveTextureFileB2"));
  EXPECT_FALSE(Checked("SaveTextureFileB1"));
  unsigned int r = 0, g = 0, b = 0;
  Widget<VUNComboColor>("VrmlBackgroundColor")->GetSelectedColor(&r, &g, &b);
  EXPECT_EQ(VUNChangeJournal::Numbers(r, g, b), VUNChangeJournal::Numbers(10, 20, 30));
  for (const char* key : kExportWidgets) EXPECT_TRUE(Sensitive(key)) << key;
  // Boxes show their catalogue titles and icons; spacer labels show no key.
  EXPECT_EQ(Widget("ToolsExportVersion")->GetDisplayedTitle(), "Export Version");
  EXPECT_EQ(Widget("ToolsImport")->GetIconName(), "icon4");
  EXPECT_EQ(Tree().find("\"EmptyLabel1\"\n"), std::string::npos);
  EXPECT_EQ(Tree().find(" shown \"EmptyLabel"), std::string::npos) << Tree();

  // A second refresh with unchanged values must leave the whole printed page identical and still
  // write nothing, so loading can be repeated at will.
  const std::string first = Tree();
  editor_->RefreshEditorFrame(nullptr);
  EXPECT_EQ(Tree(), first);
  EXPECT_EQ(VUNCallJournalScope::CountAll(), 0);
}

TEST_F(VrmlSettingsTest, ExportVersionOneGreysEveryExportOption) {
  Start("");
  // Set before Open, so the greying is first checked as a result of loading and only afterwards as
  // a result of clicks.
  Core()->SetExportVersion(1);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Checked("Vrml1Version"));
  for (const char* key : kExportWidgets) EXPECT_FALSE(Sensitive(key)) << "at load: " << key;
  EXPECT_TRUE(Sensitive("ImportUnit"));
  EXPECT_TRUE(Sensitive("CreaseAngleSpinner"));

  ASSERT_TRUE(Widget<VUNDlgRadioButton>("Vrml2Version")->UserClick());
  // The getter already sees the new version, although nothing has been committed: a click writes
  // at once, and OK only saves.
  EXPECT_EQ(VUNGetVrmlExportVersion(), 2);
  for (const char* key : kExportWidgets) EXPECT_TRUE(Sensitive(key)) << "VRML 2: " << key;

  ASSERT_TRUE(Widget<VUNDlgRadioButton>("Vrml1Version")->UserClick());
  EXPECT_EQ(VUNGetVrmlExportVersion(), 1);
  for (const char* key : kExportWidgets) EXPECT_FALSE(Sensitive(key)) << "VRML 1 chosen: " << key;
}

TEST_F(VrmlSettingsTest, TheTextureFileChoiceFollowsTheTextureSwitch) {
  Start("");
  ASSERT_TRUE(Open());
  auto* texture = Widget<VUNDlgCheckButton>("SaveTextureButton");
  ASSERT_TRUE(texture->UserSetState(VUNDlgUnchecked));
  EXPECT_EQ(VUNGetVrmlSaveTexture(), 0);
  EXPECT_FALSE(Sensitive("SaveTextureFileB1"));
  EXPECT_FALSE(Sensitive("SaveTextureFileB2"));
  // Going through VRML 1 and back does not bring back a choice without textures.
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("Vrml1Version")->UserClick());
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("Vrml2Version")->UserClick());
  // The radios need both VRML 2 and the texture switch. Returning to VRML 2 has to look at the
  // switch again instead of simply making every export widget live.
  EXPECT_FALSE(Sensitive("SaveTextureFileB2"));
  ASSERT_TRUE(texture->UserSetState(VUNDlgChecked));
  EXPECT_EQ(VUNGetVrmlSaveTexture(), 1);
  EXPECT_TRUE(Sensitive("SaveTextureFileB2"));
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("SaveTextureFileB2")->UserClick());
  EXPECT_EQ(VUNGetVrmlSaveTextureFile(), 1);
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("SaveTextureFileB1")->UserClick());
  EXPECT_EQ(VUNGetVrmlSaveTextureFile(), 0);
}

TEST_F(VrmlSettingsTest, ALockedTextureFileKeepsBothRadiosGrey) {
  // Textures on and VRML 2 would make the radios live, so the lock is the only thing left that can
  // keep them grey. It covers SaveTextureFile alone, which is why the texture switch stays usable.
  Start("SaveTexture = true\nExportVersion = 2\n[locks]\nSaveTextureFile = true\n");
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Checked("SaveTextureButton"));
  EXPECT_TRUE(Sensitive("SaveTextureButton"));
  EXPECT_TRUE(Widget<VUNDlgLock>("ExportTextureFileLock")->IsLocked());
  // Asked on the widget directly, not through Sensitive, because that helper would also return
  // false for a missing radio.
  EXPECT_FALSE(Widget("SaveTextureFileB1")->IsEffectivelySensitive());
  EXPECT_FALSE(Widget("SaveTextureFileB2")->IsEffectivelySensitive());
  // Neither the texture switch nor the version makes them live.
  auto* texture = Widget<VUNDlgCheckButton>("SaveTextureButton");
  ASSERT_TRUE(texture->UserSetState(VUNDlgUnchecked));
  ASSERT_TRUE(texture->UserSetState(VUNDlgChecked));
  EXPECT_FALSE(Sensitive("SaveTextureFileB1"));
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("Vrml1Version")->UserClick());
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("Vrml2Version")->UserClick());
  EXPECT_FALSE(Sensitive("SaveTextureFileB2"));
  EXPECT_TRUE(Sensitive("SaveNormalsButton"));
  // The frame itself keeps them insensitive, not only the lock.
  EXPECT_EQ(Widget("SaveTextureFileB1")->GetSensitivity(), VUNDlgInsensitive);
}

TEST_F(VrmlSettingsTest, TheCreaseAngleIsWrittenOnlyWhenItDiffers) {
  Start("");
  Core()->SetImportCreaseAngle(2.0f);
  ASSERT_TRUE(Open());
  auto* spinner = Widget<VUNDlgSpinner>("CreaseAngleSpinner");
  VUNCallJournalScope calls;
  // The journal counts calls by number, and the number of the crease angle's setter follows that
  // of the attribute constant.
  const int put = VUNIAVrmlSettingAtt::kImportCreaseAngle + 1;
  ASSERT_TRUE(spinner->UserType(2.0f));
  EXPECT_EQ(VUNCallJournalScope::Count(put), 0) << "the value stored already";
  // One step up raises the modify and the button notification: one write.
  ASSERT_TRUE(spinner->UserUp());
  EXPECT_EQ(VUNCallJournalScope::Count(put), 1);
  // Compared with the spinner's own value and not with a literal, since 2.01 has no exact float
  // form.
  EXPECT_FLOAT_EQ(VUNGetVrmlImportCreaseAngle(), spinner->GetCurrentValue());
  EXPECT_EQ(spinner->GetDisplayedText(), " 2.01");
  ASSERT_TRUE(spinner->UserType(7.5f));
  EXPECT_EQ(VUNCallJournalScope::Count(put), 2);
  EXPECT_FLOAT_EQ(VUNGetVrmlImportCreaseAngle(), 7.5f);
  // The spinner's bounds are values the store holds.
  for (float bound :
       {VUNVrmlSettingsDialog::kMinimumCreaseAngle, VUNVrmlSettingsDialog::kMaximumCreaseAngle}) {
    // If the store accepted a narrower range than the spinner offers, the value read back would
    // differ from the bound typed.
    ASSERT_TRUE(spinner->UserType(bound));
    EXPECT_FLOAT_EQ(VUNGetVrmlImportCreaseAngle(), bound);
  }
}

TEST_F(VrmlSettingsTest, ChangesAreWrittenThroughTheController) {
  Start("");
  ASSERT_TRUE(Open());
  // Combo lines count from zero and equal the stored unit code, so the third line stores 2.
  ASSERT_TRUE(Widget<VUNDlgCombo>("ImportUnit")->UserSelect(2));
  EXPECT_EQ(VUNGetVrmlImportUnit(), 2);
  ASSERT_TRUE(Widget<VUNDlgCheckButton>("SaveNormalsButton")->UserSetState(VUNDlgUnchecked));
  EXPECT_EQ(VUNGetVrmlSaveNormals(), 0);
  ASSERT_TRUE(Widget<VUNDlgCheckButton>("SaveEdgesButton")->UserSetState(VUNDlgChecked));
  EXPECT_EQ(VUNGetVrmlSaveEdges(), 1);
  ASSERT_TRUE(Widget<VUNComboColor>("VrmlBackgroundColor")->UserSelectColor(1, 2, 3));
  unsigned int r = 0, g = 0, b = 0;
  VUNGetVrmlBackgroundColor(r, g, b);
  EXPECT_EQ(VUNChangeJournal::Numbers(r, g, b), VUNChangeJournal::Numbers(1, 2, 3));
}

// A store whose reader knows more unit codes than the page has lines (a newer host): every code
// from 2 up shows the third line.
TEST_F(VrmlSettingsTest, AnImportUnitBeyondTheLinesShowsTheThirdLine) {
  VUNSettingSchema wider;
  {
    // A throwaway store supplies the standard schema. It is copied into wider, which outlives the
    // block, so the probe is gone before the session starts.
    VUNSettingStore probe(VUNSettingStoreConfig{});
    wider = probe.Get(VUNRepVrml, false)->Schema();
  }
  // Only the upper limit of ImportUnit is raised, so that the store accepts the code 5 used below.
  for (VUNSettingSchemaEntry& e : wider.entries)
    if (e.name == "ImportUnit") e.max = 9;
  Start("", &wider);
  const struct {
    int stored;
    int line;
  } rows[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}};
  for (const auto& row : rows) {
    // A refused code would leave the previous one stored and make the row meaningless, so the
    // result is asserted first.
    ASSERT_EQ(Core()->SetImportUnit(row.stored), S_OK) << row.stored;
    ASSERT_TRUE(Open());
    EXPECT_EQ(Widget<VUNDlgCombo>("ImportUnit")->GetSelect(), row.line) << row.stored;
    EXPECT_EQ(VUNGetVrmlImportUnit(), row.stored) << "loading keeps the stored code";
    // The request only queues the destruction, and ProcessPending carries it out. Without both,
    // the next Open would add a second page with the same key and Page() could find the old one.
    Page()->RequestDelayedDestruction();
    VUNEventLoop::ProcessPending();
  }
}

TEST_F(VrmlSettingsTest, OkSavesCancelRollsBackResetGivesTheAdministratorValues) {
  Start();
  // OK, through the host's options dialog.
  {
    // This dialog builds its own editor and page, so the fixture's Page() and Widget() do not
    // reach them. The block ends it before Open creates the fixture's page.
    VUNOptionsDialog dialog({"VUNVrmlSettings"});
    ASSERT_EQ(dialog.Open(), 1);
    EXPECT_EQ(dialog.GetTabTitle(0), "VRML");
    VUNDialog* page = dialog.GetTabFrame(0);
    ASSERT_TRUE(dynamic_cast<VUNDlgRadioButton*>(page->FindDescendant("Vrml2Version"))->UserClick());
    ASSERT_TRUE(dynamic_cast<VUNDlgSpinner*>(page->FindDescendant("CreaseAngleSpinner"))->UserType(3.5f));
    ASSERT_TRUE(dialog.GetDialog()->UserPressOK());
    VUNEventLoop::ProcessPending();
  }
  const std::string saved = Slurp(SettingsFile());
  EXPECT_NE(saved.find("ExportVersion = 2"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ImportCreaseAngle = 3.5"), std::string::npos) << saved;

  // Cancel.
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("Vrml1Version")->UserClick());
  ASSERT_TRUE(Widget<VUNDlgCombo>("ImportUnit")->UserSelect(2));
  // Rollback returns to the values last saved: version 2 from the OK above, and unit 1, which
  // still comes from the administrator because OK never changed it.
  editor_->RollbackEditorValues(nullptr);
  EXPECT_EQ(VUNGetVrmlExportVersion(), 2);
  EXPECT_EQ(VUNGetVrmlImportUnit(), 1);
  EXPECT_EQ(Slurp(SettingsFile()), saved);

  // Reset, then the refresh the dialog makes: the administrator's values on the page.
  editor_->ResetEditorToAdminValues();
  // Resetting changes the stored values, and the refresh is what brings them onto the page.
  // Version 1 is back, so the export options turn grey again.
  editor_->RefreshEditorFrame(nullptr);
  EXPECT_EQ(VUNGetVrmlExportVersion(), 1);
  EXPECT_FLOAT_EQ(VUNGetVrmlImportCreaseAngle(), 1.5f);
  EXPECT_TRUE(Checked("Vrml1Version"));
  EXPECT_EQ(Widget<VUNDlgSpinner>("CreaseAngleSpinner")->GetDisplayedText(), " 1.50");
  for (const char* key : kExportWidgets) EXPECT_FALSE(Sensitive(key)) << key;
  // After the reset the user's values equal the administrator's, so the save drops their keys
  // instead of writing copies.
  editor_->CommitEditorValues(nullptr);
  const std::string reset = Slurp(SettingsFile());
  EXPECT_EQ(reset.find("ExportVersion"), std::string::npos)
      << "administrator values leave the file: " << reset;
  EXPECT_EQ(reset.find("ImportCreaseAngle"), std::string::npos) << reset;
}

TEST_F(VrmlSettingsTest, WithoutItsCatalogueThePageHasNoUnitComboAndTheHostTitle) {
  TempFolder empty;
  // The empty folder is set before the page is built, so no catalogue is found for it. The
  // previous folder is kept to be restored at the end.
  const std::string before = VUNMsgCatalog::SetResourceFolder(empty.path.string());
  Start("");
  ASSERT_TRUE(Open());
  EXPECT_EQ(Widget("ImportUnit"), nullptr);
  ASSERT_NE(Widget("ImportLock"), nullptr);
  EXPECT_EQ(Widget("ImportLock")->GetParent()->GetChildCount(), 1) << "the lock alone";
  // The title falls back to the editor's class name, so the caller's own default is not used.
  EXPECT_EQ(VUNOptionsDialog::EditorTitle(editor_.get(), "unreached"), "VUNVrmlSettings");
  // The rest of the page works.
  ASSERT_TRUE(Widget<VUNDlgRadioButton>("Vrml1Version")->UserClick());
  EXPECT_EQ(VUNGetVrmlExportVersion(), 1);
  // The page goes before the catalogue folder is restored.
  Close();
  VUNMsgCatalog::SetResourceFolder(before);
}

TEST_F(VrmlSettingsTest, WithoutTheControllerThePageStaysEmpty) {
  Start("");
  // Declared after Start, which creates this same controller for the fixture. It is in effect
  // until the end of the test, so Open and the calls below all run under it.
  VUNWithoutSettingsController none("VUNVisVrmlSettingCtrl");
  ASSERT_TRUE(Open());
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->GetChildCount(), 0);
  // Refresh, reset and commit must all cope with a page that has no widgets.
  editor_->RefreshEditorFrame(nullptr);
  editor_->ResetEditorToAdminValues();
  editor_->CommitEditorValues(nullptr);
  EXPECT_EQ(Page()->GetChildCount(), 0);
}

TEST_F(VrmlSettingsTest, TheEditorIsAPlainEditorInItsRecord) {
  Start("");
  VUNMetaClass* record = fct_FindMetaObject("VUNVrmlSettings");
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetBase(), nullptr);
  EXPECT_STREQ(record->GetBase()->GetName(), "VUNEditor");
  EXPECT_EQ(record->GetKind(), VUNKindImplementation);
  // The page's catalogue, and its base's above it.
  ASSERT_TRUE(Open());
  EXPECT_STREQ(Page()->GetResourceFilename(0), "VUNVrmlSettingsDialog");
  // The qualified call bypasses the page's override, so level 1 of the page is compared with level
  // 0 of the base.
  EXPECT_STREQ(Page()->GetResourceFilename(1),
               dynamic_cast<VUNDlgFrame*>(Page())->VUNDlgFrame::GetResourceFilename(0));
}
}  // namespace
