/*
 * Shows the VRML import and export settings and writes a change as soon as a widget reports it.
 * Build makes the widgets once and needs a setting controller; Load then fills them, and their
 * notifications go to OnVersion and OnChange. One component is used through two interfaces: the
 * controller takes the writes, and the core interface queried from it gives the lock infos. The
 * values themselves are read through the VUNGetVrml functions. The export widgets depend on each
 * other: version 1 greys the options, and the texture-file choice also needs textures switched on.
 */
#include "VUNVrmlSettingsDialog.h"

#include "VUNComboColor.h"
#include "VUNComponentModel.h"
#include "VUNDlgCheckButton.h"
#include "VUNDlgCombo.h"
#include "VUNDlgLabel.h"
#include "VUNDlgLock.h"
#include "VUNDlgRadioButton.h"
#include "VUNDlgSpinner.h"
#include "VUNDlgToolsOptionsFrame.h"
#include "VUNIAVrmlSettingAtt.h"
#include "VUNIVisVrmlSettingAtt.h"
#include "VUNKernelSettingGetters.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingFrameKit.h"
#include "VUNSettingRepository.h"

VUN_IMPLEMENT_CLASS(VUNVrmlSettingsDialog, VUNKindImplementation, VUNDlgFrame, "VUNNull")

namespace {
using Core = VUNIVisVrmlSettingAtt;
using Setup = VUNBasicSettingFrameSetup<VUNVrmlSettingTraits>;

constexpr const char* kCatalogue = "VUNVrmlSettingsDialog";
constexpr int kFill = 30;
constexpr int kLabel = 94;
constexpr int kColor = 34;
constexpr int kUnitJustification = 2;
constexpr int kBoxColumns = 5;
constexpr unsigned long long kSpinnerStyle = 0x40000;
constexpr unsigned long long kUnitStyle = 0x200000;
constexpr unsigned long long kFileFrameStyle = 0x80001;
// ExportVersion values.
constexpr int kVrml1 = 1;
constexpr int kVrml2 = 2;
// ImportUnit codes shown on the unit combo's first two lines; every other code shows the third.
constexpr int kUnitLines = 3;

// The info of one attribute as the core interface gives it now.
VUNSettingInfo InfoOf(Core* core, HRESULT (Core::*getter)(VUNSettingInfo&)) {
  VUNSettingInfo info;
  // Without a core interface the info stays as constructed, and it is up to the reader of the
  // info, such as Holds, to cope with that.
  if (core) (core->*getter)(info);
  return info;
}

// A lock holds when the info's lock reads 'R' (locked above this session's level) or 'r' (at it).
bool Holds(const VUNSettingInfo& info) {
  char lock = 0;
  // A lock that cannot be read does not hold: GetLock has to succeed before its letter counts.
  return SUCCEEDED(info.GetLock(lock)) && (lock == 'R' || lock == 'r');
}

// The titled box of a group, with its icon; its inner frame holds the group's widgets.
VUNDlgToolsOptionsFrame* MakeBox(VUNDlgFrame* page, const char* key, const char* icon, int row,
                                 VUNDlgFrame*& inner) {
  auto* box = new VUNDlgToolsOptionsFrame(page, key, "", 1);
  box->SetIconName(icon);
  VUNPlace(box, row, 0, kFill, 1, kBoxColumns);
  inner = box->GetOptionsFrame();
  return box;
}

// Sets the state without looking at a lock. Whoever switches a widget on with it must have tested
// the lock, as UpdateExportSensitivity and OnTexture do.
void Sensitive(VUNDialog* widget, bool on) {
  if (widget) widget->SetSensitivity(on ? VUNDlgSensitive : VUNDlgInsensitive);
}

// A label that only holds a grid cell: a blank title, whatever the catalogues say.
VUNDlgLabel* Spacer(VUNDialog* parent, const char* key) {
  auto* label = new VUNDlgLabel(parent, key, 0);
  label->SetTitle(" ");
  return label;
}
}  // namespace

// The frame stays empty until Build, which the editor calls right after taking the page's life
// token.
VUNVrmlSettingsDialog::VUNVrmlSettingsDialog(VUNDialog* parent)
    : VUNDlgFrame(parent, "CompatibilityVrmlSettings", 0xC0001),
      format_(VUNSettingRepository::GetRepository("VrmlFormat", 0, 1, nullptr)) {}

VUNVrmlSettingsDialog::~VUNVrmlSettingsDialog() = default;

const char* VUNVrmlSettingsDialog::GetResourceFilename(int level) const {
  return level > 0 ? VUNDlgFrame::GetResourceFilename(level - 1) : kCatalogue;
}

void VUNVrmlSettingsDialog::Build() {
  // The first box doubles as the mark of a built page: a second call returns here, and Load tests
  // the same pointer.
  if (exportVersionBox_) return;
  Setup setup(controller_);
  // Nothing has been made at this point, so the page stays empty and a later Build can try again.
  if (!setup) return;

  // Export version.
  exportVersionBox_ = MakeBox(this, "ToolsExportVersion", "icon1", 2, exportVersionFrame_);
  // The boxes are not made in the order they are shown: this one sits in row 2, the export options
  // in row 3, the crease angle in row 1 and the import unit in row 0.
  vrml1_ = new VUNDlgRadioButton(exportVersionFrame_, "Vrml1Version", 0);
  vrml2_ = new VUNDlgRadioButton(exportVersionFrame_, "Vrml2Version", 0);
  exportVersionLock_ =
      setup.MakeLock(exportVersionFrame_, "ExportVersionLock", {&Core::GetExportVersionInfo});
  VUNAssociate(exportVersionLock_, {vrml1_, vrml2_});
  VUNPlace(exportVersionLock_, 0, 0);
  VUNPlace(vrml1_, 0, 1);
  VUNPlace(vrml2_, 0, 2);

  // Export options: the three switches, the texture-file choice and the background colour.
  exportOptionsBox_ = MakeBox(this, "ToolsExportOptions", "icon2", 3, exportOptionsFrame_);
  VUNDlgFrame* options = exportOptionsFrame_;
  normals_ = new VUNDlgCheckButton(options, "SaveNormalsButton", 0);
  edges_ = new VUNDlgCheckButton(options, "SaveEdgesButton", 0);
  texture_ = new VUNDlgCheckButton(options, "SaveTextureButton", 0);
  normalsLock_ = setup.MakeLock(options, "ExportOptionsNormalLock", {&Core::GetSaveNormalsInfo});
  edgesLock_ = setup.MakeLock(options, "ExportOptionsEdgeLock", {&Core::GetSaveEdgesInfo});
  textureLock_ = setup.MakeLock(options, "ExportOptionsTextureLock", {&Core::GetSaveTextureInfo});
  VUNAssociate(normalsLock_, {normals_});
  VUNAssociate(edgesLock_, {edges_});
  VUNAssociate(textureLock_, {texture_});
  VUNPlace(normalsLock_, 0, 0);
  VUNPlace(normals_, 0, 1);
  VUNPlace(edgesLock_, 1, 0);
  VUNPlace(edges_, 1, 1);
  VUNPlace(textureLock_, 2, 0);
  VUNPlace(texture_, 2, 1);

  textureFileFrame_ = new VUNDlgFrame(options, "ExportFileFrame", kFileFrameStyle);
  // The frame spans two rows and two columns, so it covers rows 3 and 4 and the background colour
  // below starts in row 5.
  VUNPlace(textureFileFrame_, 3, 0, kFill, 2, 2);
  textureFileLock_ =
      setup.MakeLock(textureFileFrame_, "ExportTextureFileLock", {&Core::GetSaveTextureFileInfo});
  emptyLabel1_ = Spacer(textureFileFrame_, "EmptyLabel1");
  emptyLabel2_ = Spacer(textureFileFrame_, "EmptyLabel2");
  textureFile1_ = new VUNDlgRadioButton(textureFileFrame_, "SaveTextureFileB1", 0);
  textureFile2_ = new VUNDlgRadioButton(textureFileFrame_, "SaveTextureFileB2", 0);
  VUNAssociate(textureFileLock_, {textureFile1_, textureFile2_});
  VUNPlace(textureFileLock_, 0, 0);
  VUNPlace(emptyLabel1_, 0, 1);
  VUNPlace(emptyLabel2_, 1, 1);
  VUNPlace(textureFile1_, 0, 2);
  VUNPlace(textureFile2_, 1, 2);

  backgroundLabel_ = new VUNDlgLabel(options, "VrmlBackground", 0);
  background_ = new VUNComboColor(options, "VrmlBackgroundColor", 0, 255, 255, 255, 0, 0, 1);
  backgroundLock_ = setup.MakeLock(options, "ExportBackgroundColorLock", {&Core::GetBackgroundColorInfo});
  VUNAssociate(backgroundLock_, {backgroundLabel_, background_});
  VUNPlace(backgroundLock_, 5, 0);
  VUNPlace(backgroundLabel_, 5, 1);
  VUNPlace(background_, 5, 2, kColor);

  // Import options: the crease angle.
  importOptionsBox_ = MakeBox(this, "ToolsImportOptions", "icon3", 1, importOptionsFrame_);
  creaseLock_ =
      setup.MakeLock(importOptionsFrame_, "ImportOptionsCreaseLock", {&Core::GetImportCreaseAngleInfo});
  creaseLabel_ = new VUNDlgLabel(importOptionsFrame_, "CreaseAngleLabel", 0);
  crease_ = new VUNDlgSpinner(importOptionsFrame_, "CreaseAngleSpinner", kSpinnerStyle);
  crease_->SetRange(kMinimumCreaseAngle, kMaximumCreaseAngle, kCreaseAngleSteps);
  crease_->SetVisibleTextWidth(4);
  // Two decimals in at least five characters: an angle of 30 shows as 30.00.
  crease_->SetFormat("%5.2f");
  VUNAssociate(creaseLock_, {crease_, creaseLabel_});
  VUNPlace(creaseLock_, 0, 0);
  VUNPlace(creaseLabel_, 0, 1, kLabel);
  VUNPlace(crease_, 0, 2, kLabel);

  // Import: the unit, whose lines only the catalogue names.
  importBox_ = MakeBox(this, "ToolsImport", "icon4", 0, importFrame_);
  importLock_ = setup.MakeLock(importFrame_, "ImportLock", {&Core::GetImportUnitInfo});
  VUNPlace(importLock_, 0, 0);
  VUNMsgCatalog catalogue;
  // Without the catalogue the combo would have no texts, so none is made. Load and OnChange test
  // unit_ for this case before they use it.
  if (catalogue.LoadMsgCatalog(kCatalogue)) {
    unit_ = new VUNDlgCombo(importFrame_, "ImportUnit", kUnitStyle);
    for (int i = 0; i < kUnitLines; ++i) {
      // The keys run from item_0 to item_2. Their order matters, because OnChange writes the index
      // of the selected line as the unit.
      const std::string key = "importFrame.ImportUnit.item_" + std::to_string(i);
      unit_->SetLine(catalogue.GetCatalogMsg(key.c_str()));
    }
    VUNPlace(unit_, 0, 1, kUnitJustification);
    VUNAssociate(importLock_, {unit_});
  }

  // The version radios have a handler of their own, since a new version also changes which export
  // widgets can be used.
  const auto onVersion = &VUNVrmlSettingsDialog::OnVersion;
  const auto onChange = &VUNVrmlSettingsDialog::OnChange;
  VUNListen(this, vrml1_, onVersion);
  VUNListen(this, vrml2_, onVersion);
  VUNListen(this, unit_, onChange);
  VUNListen(this, crease_, onChange);
  VUNListen(this, normals_, onChange);
  VUNListen(this, edges_, onChange);
  VUNListen(this, texture_, onChange);
  VUNListen(this, textureFile1_, onChange);
  VUNListen(this, textureFile2_, onChange);
  // The cast has the colour combo listened to as a plain combo, like the unit above.
  VUNListen(this, static_cast<VUNDlgCombo*>(background_), onChange);

  // The locks were just made from the infos as they are.
  Load(false);
}

// Gives the core interface of the component behind controller_, and makes that component first if
// none is held. The result is empty when the component cannot be made or does not offer the
// interface, so callers have to test it.
VUNRef<VUNIVisVrmlSettingAtt> VUNVrmlSettingsDialog::CoreInterface() {
  if (!controller_) {
    void* p = nullptr;
    if (VUNInstantiateComponent(VUNVrmlSettingTraits::kComponent, IID_VUNIAVrmlSettingAtt, &p) == E_FAIL ||
        !p)
      return {};
    controller_ = VUNRef<VUNIAVrmlSettingAtt>::Adopt(static_cast<VUNIAVrmlSettingAtt*>(p));
  }
  VUNRef<Core> core;
  // A failed query is cleared, so that testing the reference is enough to know the outcome.
  if (controller_->QueryInterface(IID_VUNIVisVrmlSettingAtt, core.out()) == E_FAIL) core.reset();
  return core;
}

void VUNVrmlSettingsDialog::LoadValues() {
  Load(true);
}

void VUNVrmlSettingsDialog::RefreshLocks(Core* core) {
  // The locks show the infos as they are now (a reset may have changed the levels).
  const struct {
    // Pairs each lock with the info getter Build made it from. A new setting needs an entry in
    // both places, or its lock would go on showing the state it had when the page was built.
    VUNDlgLock* lock;
    HRESULT (Core::*info)(VUNSettingInfo&);
  } locks[] = {
      {importLock_, &Core::GetImportUnitInfo},
      {creaseLock_, &Core::GetImportCreaseAngleInfo},
      {exportVersionLock_, &Core::GetExportVersionInfo},
      {normalsLock_, &Core::GetSaveNormalsInfo},
      {edgesLock_, &Core::GetSaveEdgesInfo},
      {textureLock_, &Core::GetSaveTextureInfo},
      {textureFileLock_, &Core::GetSaveTextureFileInfo},
      {backgroundLock_, &Core::GetBackgroundColorInfo},
  };
  for (const auto& l : locks) {
    if (!l.lock) continue;
    const VUNSettingInfo info = InfoOf(core, l.info);
    l.lock->Refresh(&info, 1);
  }
}

// The locks are refreshed before the values, because the sensitivities set at the end are worked
// out from them. With the old locks, a setting freed by a reset could stay grey.
void VUNVrmlSettingsDialog::Load(bool refreshLocks) {
  // A page whose Build found no controller has no widgets to load.
  if (!exportVersionBox_) return;
  VUNRef<Core> core = CoreInterface();
  if (!core) return;
  if (refreshLocks) RefreshLocks(core.get());

  // Each stored value but 1 counts as version 2, so exactly one of the two radios is checked even
  // for an unexpected value.
  const bool version2 = VUNGetVrmlExportVersion() != kVrml1;
  VUNSetChecked(vrml2_, version2, VUNNotify::Silent);
  VUNSetChecked(vrml1_, !version2, VUNNotify::Silent);

  if (unit_) {
    const int unit = VUNGetVrmlImportUnit();
    unit_->SetSelect(unit == 0 || unit == 1 ? unit : kUnitLines - 1, 0);
  }
  VUNSetValue(crease_, VUNGetVrmlImportCreaseAngle(), VUNNotify::Silent);
  VUNSetChecked(normals_, VUNGetVrmlSaveNormals() == 1, VUNNotify::Silent);
  VUNSetChecked(edges_, VUNGetVrmlSaveEdges() == 1, VUNNotify::Silent);
  VUNSetChecked(texture_, VUNGetVrmlSaveTexture() == 1, VUNNotify::Silent);
  // The switches above need a stored 1 to be checked; here each value but 0 picks the second
  // radio.
  const bool separateFiles = VUNGetVrmlSaveTextureFile() != 0;
  VUNSetChecked(textureFile2_, separateFiles, VUNNotify::Silent);
  VUNSetChecked(textureFile1_, !separateFiles, VUNNotify::Silent);
  if (background_) {
    // The combo shows white unless the getter fills in another colour.
    unsigned int r = 255, g = 255, b = 255;
    VUNGetVrmlBackgroundColor(r, g, b);
    background_->SetSelectedColor(r, g, b);
  }
  // This comes last, as UpdateExportSensitivity reads the texture switch that was set above.
  UpdateExportSensitivity(version2, Holds(InfoOf(core.get(), &Core::GetSaveTextureFileInfo)));
}

// The three switches and the background follow the version, with their locks passed along. The
// texture-file radios need three things at once: version 2, textures checked and their own setting
// not locked. With version 2 and textures off they are grey even when unlocked. The texture switch
// must already show its new value when this is called.
void VUNVrmlSettingsDialog::UpdateExportSensitivity(bool version2, bool textureFileLocked) {
  VUNSetDependentSensitivity(normals_, version2, normalsLock_);
  VUNSetDependentSensitivity(edges_, version2, edgesLock_);
  VUNSetDependentSensitivity(texture_, version2, textureLock_);
  const bool files = version2 && VUNIsChecked(texture_) && !textureFileLocked;
  Sensitive(textureFile1_, files);
  Sensitive(textureFile2_, files);
  VUNSetDependentSensitivity(background_, version2, backgroundLock_);
  VUNSetDependentSensitivity(backgroundLabel_, version2, backgroundLock_);
}

void VUNVrmlSettingsDialog::OnVersion(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!controller_ || !publisher) return;
  // Each radio notifies when it gains and when it loses the selection: the one checked writes.
  const bool version1 = publisher == vrml1_ && VUNIsChecked(vrml1_);
  const bool version2 = publisher == vrml2_ && VUNIsChecked(vrml2_);
  if (!version1 && !version2) return;
  controller_->put_ExportVersion(version2 ? kVrml2 : kVrml1);
  // The export widgets follow the version as at a load: locked ones and the texture-file choice
  // without textures stay grey.
  UpdateExportSensitivity(version2, VUNLockSensitivity(textureFileLock_) != VUNDlgSensitive);
}

// Serves the widgets other than the version radios and tells them apart by publisher. The unit
// combo is tested for null first because it may not have been made.
void VUNVrmlSettingsDialog::OnChange(VUNCommand* publisher, VUNNotification*, VUNCommandClientData) {
  if (!controller_ || !publisher) return;
  if (unit_ && publisher == unit_) {
    // A negative index means that no line is selected; it is no unit code and is not written.
    if (unit_->GetSelect() >= 0) controller_->put_ImportUnit(unit_->GetSelect());
  } else if (publisher == crease_) {
    OnCreaseAngle();
  } else if (publisher == normals_) {
    controller_->put_SaveNormals(VUNIsChecked(normals_));
  } else if (publisher == edges_) {
    controller_->put_SaveEdges(VUNIsChecked(edges_));
  } else if (publisher == texture_) {
    OnTexture();
  } else if (publisher == textureFile1_) {
    // A radio may report losing the selection too. Only the checked one writes, 0 for the first
    // and 1 for the second, so the loser cannot overwrite the new choice.
    if (VUNIsChecked(textureFile1_)) controller_->put_SaveTextureFile(0);
  } else if (publisher == textureFile2_) {
    if (VUNIsChecked(textureFile2_)) controller_->put_SaveTextureFile(1);
  } else if (publisher == background_) {
    unsigned int r = 0, g = 0, b = 0;
    background_->GetSelectedColor(&r, &g, &b);
    controller_->put_BackgroundColor(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
  }
}

void VUNVrmlSettingsDialog::OnCreaseAngle() {
  // The spinner notifies its modify and its button for one step: only a new value is written.
  const float angle = crease_->GetCurrentValue();
  // Once the first of the two notifications has stored the angle, the second finds it equal and
  // writes nothing.
  if (angle != VUNGetVrmlImportCreaseAngle()) controller_->put_ImportCreaseAngle(static_cast<double>(angle));
}

// Makes the texture-file radios follow the texture switch and writes the switch. The version is
// not asked for, since with version 1 the switch itself is grey.
void VUNVrmlSettingsDialog::OnTexture() {
  if (!VUNIsChecked(texture_)) {
    // Switching off greys the radios whether or not their setting is locked, so no lock info is
    // needed on this path.
    Sensitive(textureFile1_, false);
    Sensitive(textureFile2_, false);
    controller_->put_SaveTexture(false);
    return;
  }
  VUNRef<Core> core = CoreInterface();
  if (!core) return;
  // Textures being on is not enough: a locked texture-file setting keeps its radios grey, as in
  // UpdateExportSensitivity.
  const bool files = !Holds(InfoOf(core.get(), &Core::GetSaveTextureFileInfo));
  Sensitive(textureFile1_, files);
  Sensitive(textureFile2_, files);
  controller_->put_SaveTexture(true);
}
