// The Thickness page of the options dialog: the kernel's 55 line thicknesses as an editable
// list (index, size in pixels, size in millimetres) with the lock of the table, and the
// "SystemFonts" switch of the general settings, whose change asks the user to restart the
// application. Every accepted cell goes into the kernel at once; a refused one shows the
// kernel's value again. The Thickness editor commits or rolls the table back.
#pragma once

#include "VUNClassMacros.h"
#include "VUNCommand.h"
#include "VUNDlgFrame.h"
#include "VUNUnicodeString.h"

class VUNDlgCheckButton;
class VUNDlgLock;
class VUNDlgMultiList;
class VUNSettingRepository;

class VUNThicknessToolsFrame : public VUNDlgFrame {
  VUN_DECLARE_CLASS
 public:
  // The list's columns.
  static constexpr int kIndexColumn = 0;
  static constexpr int kPixelColumn = 1;
  static constexpr int kMMColumn = 2;

  VUNThicknessToolsFrame(VUNDialog* parent, const VUNString& name, unsigned long long style);
  ~VUNThicknessToolsFrame() override;

  const char* GetResourceFilename(int level) const override;

  // Shows the kernel's table and the stored "SystemFonts" (checked without general settings).
  void LoadValues();

  VUNDlgMultiList* GetList() const { return list_; }
  VUNDlgLock* GetThicknessLock() const { return thicknessLock_; }
  VUNDlgCheckButton* GetSystemFontsButton() const { return systemFonts_; }
  VUNDlgLock* GetSystemFontsLock() const { return systemFontsLock_; }

  // The cell texts of thickness `index` as the kernel holds it.
  static VUNUnicodeString PixelText(int index);
  static VUNUnicodeString MMText(int index);

 private:
  // Rows 0 to 54 from the kernel, each cell with `flag` (insert or replace).
  void FillRows(int flag);
  void OnThicknessLock(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnCell(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnSystemFonts(VUNCommand*, VUNNotification*, VUNCommandClientData);

  VUNDlgLock* thicknessLock_ = nullptr;
  VUNDlgMultiList* list_ = nullptr;
  VUNSettingRepository* general_ = nullptr;  // "FrameGeneral", may be null
  VUNDlgCheckButton* systemFonts_ = nullptr;
  VUNDlgLock* systemFontsLock_ = nullptr;
};
