/*
 * Builds the VR options page as five boxes in one column and connects their widgets to the
 * kernel's VR and cluster settings. The constructor only creates the widgets; LoadValues fills
 * them and has to run again after the stored values change from outside the page. A change by the
 * user is written to the kernel at once by the widget's callback, and a refused write puts the
 * stored value back on screen. The cluster rows all come from one table, whose order also numbers
 * their callbacks. The active configuration takes another path: it is edited in a separate manager
 * dialog and written only on that dialog's OK.
 */
#include "VUNVRSettingsDialog.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "VUNClusterEngine.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgEditor.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgPushButton.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNGliderAgent.h"
#include "VUNImagePathName.h"
#include "VUNMsgCatalog.h"
#include "VUNNavigation3DViewer.h"
#include "VUNSettingFrameKit.h"
#include "VUNSettingRepository.h"
#include "VUNStandardRepositories.h"
#include "VUNVRKernelSettings.h"
#include "VUNVRManageConfigDlg.h"

VUN_IMPLEMENT_CLASS(VUNVRSettingsDialog, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
constexpr const char* kCatalogue = "VUNVRSettingsDialog";
// Compared with the daemon names in BuildDaemons and LoadValues, which treat this one differently:
// its box stays checked and is never loaded from a setting.
constexpr const char* kSpaceDaemon = "SpaceDaemon";
constexpr int kReadOnly = 0x4000000;

// Stored values of the two-state overrides: 0 no override, 1 active, anything else not active.
int TwoStateLine(int stored) {
  return stored == 0 || stored == 1 ? stored : 2;
}
int PixelCullingLine(int stored) {
  return stored >= 1 && stored <= 3 ? stored : 0;
}
int LODModeLine(int stored) {
  return stored >= 1 && stored <= 5 ? stored : 0;
}

// The engine's mode numbers follow the lines of the override combo, so 2 is "not active" and 3
// "spherical" in both. Mode 1 and any number not listed read as flat.
const char* PixelCullingState(const VUNClusterEngine& engine) {
  switch (engine.GetPixelCullingMode(0)) {
    case 2:
      return "ClusterPixelCullingNotActive";
    case 3:
      return "ClusterPixelCullingSpherical";
    default:
      return "ClusterPixelCullingFlat";
  }
}
// Mode numbers match the lines of the LOD combo here too: 2 to 5 have their own text, and every
// other number reads as flat.
const char* LODModeState(const VUNClusterEngine& engine) {
  switch (engine.GetLODMode(0)) {
    case 2:
      return "ClusterLODMode_FixedMinLOD";
    case 3:
      return "ClusterLODMode_FixedMidLOD";
    case 4:
      return "ClusterLODMode_FixedMaxLOD";
    case 5:
      return "ClusterLODMode_Spherical";
    default:
      return "ClusterLODMode_Flat";
  }
}

// The glider agent of the current window's viewer, or null.
VUNGliderAgent* CurrentGliderAgent() {
  // Each step may yield null: no layout, no current window, or a viewer of another type, for which
  // the dynamic_cast gives null.
  VUNFrmLayout* layout = VUNFrmLayout::GetCurrentLayout();
  VUNFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  auto* viewer = window ? dynamic_cast<VUNNavigation3DViewer*>(window->GetViewer()) : nullptr;
  return viewer ? viewer->GetGliderAgent() : nullptr;
}

// The longest line, in characters, / 2 + 1: the widths of a cluster row's widgets.
int RowWidth(const std::vector<VUNUnicodeString>& lines) {
  std::size_t longest = 0;
  for (const VUNUnicodeString& line : lines) {
    const std::string& text = line.str();
    // Counts UTF-8 characters, not bytes: a continuation byte has the bits 10xxxxxx, so the mask
    // 0xC0 leaves 0x80 and the byte is skipped. An accented letter stored as C3 A9 counts once.
    const std::size_t characters = static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    longest = std::max(longest, characters);
  }
  // A longest line of 12 characters gives 7, one of 13 also 7. The added 1 keeps the width above
  // zero when all the lines are empty.
  return static_cast<int>(longest / 2 + 1);
}
}  // namespace

// One entry per cluster row: the setting, the resource keys of its widgets, the keys of the combo
// lines, the kernel's getter and setter, the mapping from stored value to line, and the text for
// the engine's state. The order of the lines matters, because OnCluster stores the line number
// itself: moving a line would change the meaning of values already stored. The table is built on
// the first call and shared afterwards.
const std::vector<VUNVRSettingsDialog::ClusterOption>& VUNVRSettingsDialog::ClusterOptions() {
  static const std::vector<ClusterOption> options = {
      {"ClusterFrustumCulling",
       "ClusterFrustumCulling_lock",
       "ClusterFrustumCulling_lbl",
       "ClusterFrustumCullingDefault_Edt",
       "ClusterFrustumCullingOverride_cmb",
       {"ClusterFrustumCullingNoOverride", "ClusterFrustumCullingActive", "ClusterFrustumCullingNotActive"},
       &VUNGetClusterFrustumCulling,
       &VUNSetClusterFrustumCulling,
       &TwoStateLine,
       [](const VUNClusterEngine& e) {
         // This reports what the running engine does, which may differ from the override stored in
         // the setting.
         return e.DoFrustumCulling(0) ? "ClusterFrustumCullingActive" : "ClusterFrustumCullingNotActive";
       }},
      {"ClusterPixelCulling",
       "ClusterPixelCulling_lock",
       "ClusterPixelCulling_lbl",
       "ClusterPixelCullingDefault_Edt",
       "ClusterPixelCullingOverride_cmb",
       {"ClusterPixelCullingNoOverride", "ClusterPixelCullingFlat", "ClusterPixelCullingNotActive",
        "ClusterPixelCullingSpherical"},
       &VUNGetClusterPixelCulling,
       &VUNSetClusterPixelCulling,
       &PixelCullingLine,
       &PixelCullingState},
      {"ClusterLODMode",
       "ClusterLODMode_lock",
       "ClusterLODMode_lbl",
       "ClusterLODModeDefault_Edt",
       "ClusterLODModeOverride_cmb",
       {"ClusterLODModeNoOverride", "ClusterLODMode_Flat", "ClusterLODMode_FixedMinLOD",
        "ClusterLODMode_FixedMidLOD", "ClusterLODMode_FixedMaxLOD", "ClusterLODMode_Spherical"},
       &VUNGetClusterLODMode,
       &VUNSetClusterLODMode,
       &LODModeLine,
       &LODModeState},
      {"ClusterMasterRendering",
       "ClusterMasterRendering_lock",
       "ClusterMasterRendering_lbl",
       "ClusterMasterRenderingDefault_Edt",
       "ClusterMasterRenderingOverride_cmb",
       {"ClusterMasterRenderingNoOverride", "ClusterMasterRenderingActive",
        "ClusterMasterRenderingNotActive"},
       &VUNGetClusterMasterRendering,
       &VUNSetClusterMasterRendering,
       &TwoStateLine,
       [](const VUNClusterEngine& e) {
         return e.DoMasterRendering(0) ? "ClusterMasterRenderingActive" : "ClusterMasterRenderingNotActive";
       }},
      // The default editor's key ends in a blank, as the catalogues know it.
      {"ClusterStartupMouseMode",
       "ClusterStartupMouseMode_lock",
       "ClusterMouseMode_lbl",
       "ClusterMouseModeDefault_Edt ",
       "ClusterMouseModeOverride_cmb",
       {"ClusterMouseModeNoOverride", "ClusterMouseModeActive", "ClusterMouseModeNotActive"},
       &VUNGetClusterStartupMouseMode,
       &VUNSetClusterStartupMouseMode,
       &TwoStateLine,
       [](const VUNClusterEngine& e) {
         return e.GetStartupMouseMode(0) ? "ClusterMouseModeActive" : "ClusterMouseModeNotActive";
       }},
      {"ClusterStartupOverlayMode",
       "ClusterStartupOverlayMode_lock",
       "ClusterOverlayMode_lbl",
       "ClusterOverlayModeDefault_Edt",
       "ClusterOverlayModeOverride_cmb",
       {"ClusterOverlayModeNoOverride", "ClusterOverlayModeActive", "ClusterOverlayModeNotActive"},
       &VUNGetClusterStartupOverlayMode,
       &VUNSetClusterStartupOverlayMode,
       &TwoStateLine,
       [](const VUNClusterEngine& e) {
         return e.GetStartupOverlayMode(0) ? "ClusterOverlayModeActive" : "ClusterOverlayModeNotActive";
       }},
  };
  // The reference stays valid after the call because the table is static.
  return options;
}

VUNVRSettingsDialog::VUNVRSettingsDialog(VUNDialog* parent, unsigned long long style,
                                         VUNListValVUNString names, VUNListOfInt flags)
    : VUNDlgFrame(parent, "VRSettings", style) {
  // The catalogue must be loaded before the Build methods, since BuildCluster takes the combo
  // lines from it through Message.
  catalogue_.LoadMsgCatalog(kCatalogue);
  // Filled before BuildDaemons, which makes one row for each name. The names keep the order of the
  // caller's list, so they also match its flags.
  for (const VUNString& name : names) daemonNames_.push_back(name.str());
  BuildConfiguration();
  BuildCluster();
  BuildOptions();
  BuildFrequency();
  BuildDaemons(flags);
}

VUNVRSettingsDialog::~VUNVRSettingsDialog() = default;

// Level 0 is this page's catalogue; higher levels count down through the base class.
const char* VUNVRSettingsDialog::GetResourceFilename(int level) const {
  if (level > 0) return VUNDlgFrame::GetResourceFilename(level - 1);
  return kCatalogue;
}

VUNUnicodeString VUNVRSettingsDialog::Message(const char* key) const {
  VUNUnicodeString text;
  catalogue_.FindMsg(key, text);
  return text;
}

void VUNVRSettingsDialog::BuildConfiguration() {
  VUNSettingRepository* vr = VUNSettingRepository::GetRepository(VUNRepVirtual, 0, 1, nullptr);
  auto* box = new VUNDlgToolsOptionsFrame(this, "VRConfigFrame", "", 1);
  box->SetGridConstraints(0, 0, 1, 1, 30);
  VUNDlgFrame* inner = box->GetOptionsFrame();
  VUNDlgLock* lock = VUNMakeRepositoryLock(inner, "ConfigLock", vr, VUNVRSettingActiveConfig);
  auto* label = new VUNDlgLabel(inner, "ConfigLbl", 0);
  configEditor_ = new VUNDlgEditor(inner, "VRConfigEdt", kReadOnly);
  configEditor_->SetVisibleTextWidth(20);
  manageButton_ = new VUNDlgPushButton(inner, "ManageConfigBtn", 0);
  VUNPlace(lock, 0, 0);
  VUNPlace(label, 0, 1);
  VUNPlace(configEditor_, 0, 2);
  VUNPlace(manageButton_, 0, 3);
  // The lock is tied to the read-only box and the button together, because the button is the only
  // way to change this setting from the page.
  VUNAssociate(lock, {configEditor_, manageButton_});
  SetGridRowResizable(0, 1);
  VUNConnect<VUNVRSettingsDialog>(this, manageButton_, VUNDlgPushButton::GetPushBActivateNotification(),
                                  &VUNVRSettingsDialog::OnManage);
}

// Row 0 holds the column headings, row 1 a hidden label and the options start at row 2. Each
// option has a read-only box for the engine's state next to the combo for the override.
void VUNVRSettingsDialog::BuildCluster() {
  VUNSettingRepository* cluster = VUNSettingRepository::GetRepository(VUNRepCluster, 0, 1, nullptr);
  auto* box = new VUNDlgToolsOptionsFrame(this, "ClusterOptionsFrame", "", 1);
  box->SetGridConstraints(1, 0, 1, 1, 30);
  VUNDlgFrame* inner = box->GetOptionsFrame();
  VUNPlace(new VUNDlgLabel(inner, "ClusterDefault_lbl", 0), 0, 2, 126);
  VUNPlace(new VUNDlgLabel(inner, "ClusterOverride_lbl", 0), 0, 3, 126);
  auto* space = new VUNDlgLabel(inner, "ClusterSpace_lbl", 0);
  VUNPlace(space, 1, 0, 126);
  space->SetVisibility(VUNDlgHidden);
  const std::vector<ClusterOption>& options = ClusterOptions();
  // Sized before the loop, which fills the entries by index; OnCluster and LoadValues use the same
  // index into the table and into cluster_.
  cluster_.assign(options.size(), {});
  for (std::size_t i = 0; i < options.size(); ++i) {
    const ClusterOption& option = options[i];
    // The first option goes to row 2 and the sixth to row 7.
    const int row = static_cast<int>(i) + 2;
    auto* label = new VUNDlgLabel(inner, option.labelKey, 0);
    VUNDlgLock* lock = VUNMakeRepositoryLock(inner, option.lockKey, cluster, option.setting);
    auto* current = new VUNDlgEditor(inner, option.defaultKey, kReadOnly);
    auto* combo = new VUNDlgCombo(inner, option.comboKey, 0x40000);
    std::vector<VUNUnicodeString> lines;
    lines.reserve(option.lines.size());
    for (const char* key : option.lines) lines.push_back(Message(key));
    // Has to be computed before SetLines, which takes the texts over by move and leaves nothing
    // dependable in the vector to measure.
    const int width = RowWidth(lines);
    combo->SetLines(std::move(lines));  // appended as with SetLine(text, -1, 64), one change
    combo->SetVisibleTextWidth(width);
    combo->SetDropDownTextWidth(width);
    current->SetVisibleTextWidth(width);
    VUNPlace(label, row, 0);
    VUNPlace(lock, row, 1);
    VUNPlace(current, row, 2);
    VUNPlace(combo, row, 3);
    // Only the combo is tied to the lock; the state box beside it cannot be edited anyway.
    VUNAssociate(lock, {combo});
    cluster_[i] = {current, combo};
    // The option's number, 1 to 6, travels as the client data.
    AddAnalyseNotificationCB(combo, VUNDlgCombo::GetComboSelectNotification(),
                             static_cast<VUNCommandMethod>(&VUNVRSettingsDialog::OnCluster),
                             reinterpret_cast<VUNCommandClientData>(static_cast<std::intptr_t>(i + 1)));
  }
  SetGridRowResizable(1, 1);
}

void VUNVRSettingsDialog::BuildOptions() {
  VUNSettingRepository* vr = VUNSettingRepository::GetRepository(VUNRepVirtual, 0, 1, nullptr);
  auto* box = new VUNDlgToolsOptionsFrame(this, "VROptionsFrame", "", 1);
  box->SetGridConstraints(2, 0, 1, 1, 30);
  VUNDlgFrame* inner = box->GetOptionsFrame();
  // The lock belongs to the compass setting alone, so it is associated with the glider box and not
  // with the cursor box below it. A refused cursor write is dealt with in OnCursorLook.
  VUNDlgLock* lock = VUNMakeRepositoryLock(inner, "VROptionsLock", vr, VUNVRSettingCompass);
  glider_ = new VUNDlgCheckButton(inner, "VRGlider", 0);
  cursorLook_ = new VUNDlgCheckButton(inner, "VRCursorLook", 0);
  VUNPlace(lock, 0, 0);
  VUNPlace(glider_, 0, 1);
  VUNPlace(cursorLook_, 1, 1);
  VUNAssociate(lock, {glider_});
  SetGridRowResizable(2, 1);
  VUNConnect<VUNVRSettingsDialog>(this, glider_, VUNDlgCheckButton::GetChkBModifyNotification(),
                                  &VUNVRSettingsDialog::OnGlider);
  VUNConnect<VUNVRSettingsDialog>(this, cursorLook_, VUNDlgCheckButton::GetChkBModifyNotification(),
                                  &VUNVRSettingsDialog::OnCursorLook);
}

void VUNVRSettingsDialog::BuildFrequency() {
  VUNSettingRepository* vr = VUNSettingRepository::GetRepository(VUNRepVirtual, 0, 1, nullptr);
  auto* box = new VUNDlgToolsOptionsFrame(this, "freqFrame", "", 1);
  box->SetGridConstraints(3, 0, 1, 1, 30);
  VUNDlgFrame* inner = box->GetOptionsFrame();
  VUNDlgLock* lock = VUNMakeRepositoryLock(inner, "FreqLock", vr, VUNVRSettingMaxFrequency);
  auto* label = new VUNDlgLabel(inner, "MFreq", 0);
  // The editor takes integers, but the range is left to the kernel: OnFrequency finds out by the
  // result of the write whether the number was accepted.
  frequency_ = new VUNDlgEditor(inner, "MaxFreq", VUNDlgEdtInteger);
  VUNPlace(lock, 0, 0);
  VUNPlace(label, 0, 1, 2);
  VUNPlace(frequency_, 0, 2);
  VUNAssociate(lock, {label, frequency_});
  SetGridRowResizable(3, 1);
  VUNConnect<VUNVRSettingsDialog>(this, frequency_, VUNDlgEditor::GetEditModifyNotification(),
                                  &VUNVRSettingsDialog::OnFrequency);
}

// Makes one row per daemon, with lock, check box and label. Its flag says whether the daemon can
// be started here; a row with flag 0 is still shown but greyed out. The check boxes are not loaded
// here but in LoadValues, apart from the space mouse daemon's, which is set once and for all.
void VUNVRSettingsDialog::BuildDaemons(const VUNListOfInt& flags) {
  VUNSettingRepository* vr = VUNSettingRepository::GetRepository(VUNRepVirtual, 0, 1, nullptr);
  auto* box = new VUNDlgToolsOptionsFrame(this, "daemonFrame", "", 5);
  box->SetGridConstraints(4, 0, 1, 1, 30);
  VUNDlgFrame* inner = box->GetOptionsFrame();
  for (std::size_t i = 0; i < daemonNames_.size(); ++i) {
    const std::string& name = daemonNames_[i];
    // Rows count from 1, and so do the positions in flags, while daemonNames_ counts from 0: the
    // name at index 0 uses row 1 and flags[1].
    const int row = static_cast<int>(i) + 1;
    const bool space = name == kSpaceDaemon;
    // A flag list shorter than the names is allowed: a daemon without a flag is treated as one
    // that cannot be started.
    const int flag = row <= flags.Size() ? flags[row] : 0;
    // The daemon's name serves as the attribute in the repository, and with "lock" appended as the
    // widget name. LoadValues and OnDaemon use the same name to read and write the setting.
    VUNDlgLock* lock = VUNMakeRepositoryLock(inner, (name + "lock").c_str(), vr, name.c_str());
    auto* button = new VUNDlgCheckButton(inner, name + "Btn", 0);
    auto* label = new VUNDlgLabel(inner, name, 0);
    // Added for every daemon, the space mouse one included, so that a button's index is also the
    // index of its name.
    daemonButtons_.push_back(button);

    // Each daemon may bring its own catalogue, named "VUN" plus the daemon's name, for example
    // "VUNSpaceDaemon". Without it the row still works, with the general icon, no help and the
    // plain name as its label.
    const std::string catalogueName = "VUN" + name;
    VUNMsgCatalog catalogue;
    const bool hasCatalogue = catalogue.LoadMsgCatalog(catalogueName.c_str()) != 0;
    VUNUnicodeString icon;
    if (hasCatalogue) catalogue.FindMsg("Icon", icon);
    // A name in the catalogue is not enough: the matching .bmp must also be found on the image
    // path, otherwise the general icon is used.
    const bool iconFound = !icon.IsNull() && !VUNGetImagePathName(icon.str() + ".bmp").IsNull();
    button->SetIconName(iconFound ? icon : VUNUnicodeString("I_Logo"));

    if (space) {
      // The space mouse daemon always starts: its switch shows that and cannot be changed.
      button->SetState(VUNDlgChecked, 0);
      button->SetSensitivity(VUNDlgInsensitive);
      if (lock) lock->SetVisibility(VUNDlgHidden);
    } else {
      if (hasCatalogue) {
        VUNUnicodeString help;
        if (catalogue.FindMsg("ShortHelp", help)) button->SetShortHelp(help);
        if (catalogue.FindMsg("LongHelp", help)) button->SetLongHelp(help);
      }
      VUNAssociate(lock, {button, label});
    }
    // The leading blanks separate the text from the check box. A daemon without a catalogue shows
    // three blanks and its name.
    VUNUnicodeString title("   ");
    if (hasCatalogue) {
      title.Append(catalogue.GetCatalogMsg("Title").str());
      if (space) title.Append(catalogue.GetCatalogMsg("Automatic").str());
    } else {
      title.Append(name);
    }
    label->SetTitle(title);
    // A daemon's button has no text of its own: the label beside it says what it starts.
    button->SetTitle(" ");
    // Both widgets are greyed out, so the row stays readable but the switch cannot be used.
    if (flag == 0) {
      label->SetSensitivity(VUNDlgInsensitive);
      button->SetSensitivity(VUNDlgInsensitive);
    }
    // The space mouse daemon's lock is hidden above and gets no place in the grid.
    if (!space) VUNPlace(lock, row, 0, 30);
    VUNPlace(button, row, 1, 2);
    VUNPlace(label, row, 2, 30);
    VUNConnect<VUNVRSettingsDialog>(this, button, VUNDlgCheckButton::GetChkBModifyNotification(),
                                    &VUNVRSettingsDialog::OnDaemon);
  }
  // The box starts hidden (style bit 0x4); it shows only when there is a daemon to start.
  if (!daemonNames_.empty()) box->SetVisibility(VUNDlgShown);
}

// An empty configuration is shown as the "NoConfig" text, so that the box does not look unfilled.
void VUNVRSettingsDialog::ShowConfiguration(const VUNUnicodeString& config) {
  if (configEditor_) configEditor_->SetText(config.IsNull() ? Message("NoConfig") : config);
}

// Reads every value from the kernel again, so it serves for the first display as well as after a
// reset or rollback. The check boxes are set silently, because their callbacks would write the
// value just read back to the kernel and, for a daemon, show the restart notice.
void VUNVRSettingsDialog::LoadValues() {
  VUNUnicodeString active;
  VUNGetActiveVRConfig(active);
  ShowConfiguration(active);

  const std::vector<ClusterOption>& options = ClusterOptions();
  for (std::size_t i = 0; i < options.size() && i < cluster_.size(); ++i)
    if (cluster_[i].combo) cluster_[i].combo->SetSelect(options[i].line(options[i].get()), 1);
  // Each state box says what the cluster does, or that there is none: never an empty box.
  const VUNClusterEngine* engine = VUNClusterEngine::GetClusterEngine();
  // The engine may be missing; then each box shows the "NoCluster" text and no state function is
  // called, as these take a reference.
  for (std::size_t i = 0; i < options.size() && i < cluster_.size(); ++i)
    if (cluster_[i].current)
      cluster_[i].current->SetText(Message(engine ? options[i].state(*engine) : "NoCluster"));

  // Only the value 1 counts as on; any other stored number leaves the box unchecked.
  VUNSetChecked(cursorLook_, VUNGetVRCursorLook() == 1, VUNNotify::Silent);
  ShowFrequency();
  // Both states: a load after a reset or a rollback may turn the box off.
  VUNSetChecked(glider_, VUNGetMoveCompassWithVR() == 1, VUNNotify::Silent);
  // Skips the space mouse daemon, whose box has to stay checked whatever is stored.
  for (std::size_t i = 0; i < daemonButtons_.size() && i < daemonNames_.size(); ++i)
    if (daemonNames_[i] != kSpaceDaemon)
      VUNSetChecked(daemonButtons_[i], VUNGetAutoDaemon(daemonNames_[i].c_str()) == 1, VUNNotify::Silent);
}

void VUNVRSettingsDialog::OnCluster(VUNCommand* publisher, VUNNotification*, VUNCommandClientData data) {
  // Numbers start at 1, so number 3 is entry 2 of the table. Missing client data would read as 0
  // and is turned away by the range test below.
  const auto number = static_cast<std::size_t>(reinterpret_cast<std::intptr_t>(data));
  const std::vector<ClusterOption>& options = ClusterOptions();
  if (number < 1 || number > options.size() || number > cluster_.size()) return;
  VUNDlgCombo* combo = cluster_[number - 1].combo;
  // The number and the sender must agree, so that one combo's choice cannot be written to another
  // row's setting.
  if (!combo || publisher != combo) return;
  const ClusterOption& option = options[number - 1];
  // A refused write (a locked setting) shows the stored value again.
  if (FAILED(option.set(combo->GetSelect()))) combo->SetSelect(option.line(option.get()), 0);
}

// The write comes first and the box is corrected only if it fails, silently, so that the
// correction does not start this callback again.
void VUNVRSettingsDialog::OnCursorLook(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (FAILED(VUNSetVRCursorLook(VUNIsChecked(cursorLook_) ? 1 : 0)))
    VUNSetChecked(cursorLook_, VUNGetVRCursorLook() == 1, VUNNotify::Silent);
}

// Writes the number at each change of the text, not only when the page is confirmed; the editor's
// commit or rollback later settles what is kept.
void VUNVRSettingsDialog::OnFrequency(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (!frequency_) return;
  if (SUCCEEDED(VUNSetMaxFrequency(frequency_->GetIntegerValue()))) return;
  // Refused (a negative frequency, a locked setting): the stored frequency comes back.
  ShowFrequency();
}

void VUNVRSettingsDialog::ShowFrequency() {
  // The stored number, 0 included (no limit): an empty box would read as no value at all.
  if (frequency_) frequency_->SetText(VUNUnicodeString(std::to_string(VUNGetMaxFrequency())));
}

// The compass is reset only after the setting was accepted. After a refusal the box returns to the
// stored state and the compass is left alone.
void VUNVRSettingsDialog::OnGlider(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  if (FAILED(VUNSetMoveCompassWithVR(VUNIsChecked(glider_) ? 1 : 0))) {
    VUNSetChecked(glider_, VUNGetMoveCompassWithVR() == 1, VUNNotify::Silent);
    return;
  }
  VUNGliderAgent::ResetCompass(CurrentGliderAgent());
}

void VUNVRSettingsDialog::OnDaemon(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  // The daemon is the one at the button's place in the list, whatever the button shows.
  const auto it = std::find(daemonButtons_.begin(), daemonButtons_.end(), publisher);
  // A sender that is not among the daemon buttons is ignored, since there would be no name to
  // write to.
  if (it == daemonButtons_.end()) return;
  const auto index = static_cast<std::size_t>(it - daemonButtons_.begin());
  if (index >= daemonNames_.size()) return;
  VUNDlgCheckButton* button = *it;
  const char* name = daemonNames_[index].c_str();
  // A refused write restores the box and returns before the restart notice, which would announce a
  // change that did not happen.
  if (FAILED(VUNSetAutoDaemon(name, VUNIsChecked(button) ? 1 : 0))) {
    VUNSetChecked(button, VUNGetAutoDaemon(name) == 1, VUNNotify::Silent);
    return;
  }
  ShowRestartNotice();
}

// Opens the manager and returns; the result arrives later in OnManagerOK or OnManagerClose. While
// manager_ refers to a dialog, further clicks do nothing, so two working copies of the list cannot
// compete.
void VUNVRSettingsDialog::OnManage(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  // One manager at a time.
  if (manager_) return;
  auto* manager = new VUNVRManageConfigDlg(this);
  // Builds the manager's widgets and loads its values before it is shown.
  manager->Build();
  VUNConnect<VUNVRSettingsDialog>(this, manager, VUNDlgDialog::GetDiaOKNotification(),
                                  &VUNVRSettingsDialog::OnManagerOK);
  VUNConnect<VUNVRSettingsDialog>(this, manager, VUNDlgDialog::GetDiaCANCELNotification(),
                                  &VUNVRSettingsDialog::OnManagerClose);
  // Closing the window counts as Cancel. Without this callback manager_ would not be cleared on
  // that path by this page.
  VUNConnect<VUNVRSettingsDialog>(this, manager, VUNDlgDialog::GetWindCloseNotification(),
                                  &VUNVRSettingsDialog::OnManagerClose);
  manager_.Reset(manager);
  manager->SetVisibility(VUNDlgShown);
}

// Takes over the manager's working copy: first the list, then the selection. The manager is
// forgotten only once the list was accepted, so after a refusal the user can shorten the list and
// press OK again.
void VUNVRSettingsDialog::OnManagerOK(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  VUNVRManageConfigDlg* manager = manager_.Get();
  if (!manager) return;
  VUNListValVUNUnicodeString configs;
  VUNUnicodeString selected;
  manager->GetConfigs(configs);
  manager->GetSelectedConfig(selected);
  // Read before any write, to tell at the end whether the active configuration really changed.
  VUNUnicodeString previous;
  VUNGetActiveVRConfig(previous);
  // The list first: one that cannot be kept keeps the manager open with the reason, and
  // nothing is written, so that no configuration is lost.
  const HRESULT listed = VUNSetVRConfigs(configs);
  if (FAILED(listed)) {
    VUNShowBlockedWarning(manager, "ConfigsNotKept", ConfigsRefusal(configs, listed),
                          Message("ConfigsNotKept.Title"));
    return;
  }
  // The result is not tested; the value read back below shows whether the write took effect.
  VUNSetActiveVRConfig(selected);
  // What the kernel holds now: a refused write (a locked setting) kept the previous one.
  VUNUnicodeString active;
  VUNGetActiveVRConfig(active);
  ShowConfiguration(active);
  ForgetManager();
  // Compares stored values, not the user's choice: a refused selection, or a change to the list
  // alone, brings no restart notice.
  if (active != previous) ShowRestartNotice();
}

// Explains a list that could not be stored. Access denied means a locked setting; any other
// failure is reported as too long, with the actual sizes beside the limits.
VUNUnicodeString VUNVRSettingsDialog::ConfigsRefusal(const VUNListValVUNUnicodeString& configs,
                                                     HRESULT result) const {
  if (result == E_ACCESSDENIED) return Message("ConfigsNotKept.Locked");
  std::size_t bytes = 0, longest = 0;
  for (const VUNUnicodeString& config : configs) {
    // Counts bytes, not characters, plus one for each text. Two paths of 10 and 20 bytes give a
    // total of 32 and a longest of 20.
    bytes += config.str().size() + 1;
    longest = std::max(longest, config.str().size());
  }
  // The order is fixed by the message text, which refers to the values by position: number of
  // configurations, total bytes, limit for the total, longest path, limit for one path.
  const VUNUnicodeString numbers[] = {
      VUNUnicodeString(std::to_string(configs.Size())), VUNUnicodeString(std::to_string(bytes)),
      VUNUnicodeString(std::to_string(VUNSettingTextsMaxBytes)), VUNUnicodeString(std::to_string(longest)),
      VUNUnicodeString(std::to_string(VUNSettingTextMaxBytes - 1))};
  return VUNMsgCatalog::Substitute(Message("ConfigsNotKept.TooLong"), numbers, 5);
}

// Serves both Cancel and the window's close box. Nothing is written, so the edits made in the
// manager are lost with it.
void VUNVRSettingsDialog::OnManagerClose(VUNCommand*, VUNNotification*, VUNCommandClientData) {
  ForgetManager();
}

// Clears manager_ first, so that OnManage can open a new manager, then removes the three
// callbacks. It runs inside the manager's own notifications, so the destruction is only requested;
// deleting the dialog here would pull it away from under the call in progress.
void VUNVRSettingsDialog::ForgetManager() {
  VUNVRManageConfigDlg* manager = manager_.Get();
  manager_.Reset();
  if (!manager) return;
  RemoveAnalyseNotificationCB(manager, VUNDlgDialog::GetDiaOKNotification());
  RemoveAnalyseNotificationCB(manager, VUNDlgDialog::GetDiaCANCELNotification());
  RemoveAnalyseNotificationCB(manager, VUNDlgDialog::GetWindCloseNotification());
  manager->RequestDelayedDestruction();
}

// Shared by the daemon switches and the configuration change, which both call it only after the
// kernel has taken the new value.
void VUNVRSettingsDialog::ShowRestartNotice() {
  VUNShowChangeWarning(this, "NotifyMode", Message("NotifyMode.Text"));
}
