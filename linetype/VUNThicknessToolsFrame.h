// The Thickness page of the options dialog: the kernel's 55 line thicknesses as an editable
// list (index, size in pixels, size in millimetres) with the lock of the table, and the
// "SystemFonts" switch of the general settings, whose change asks the user to restart the
// application. Every accepted cell goes into the kernel at once; a refused one shows the
// kernel's value again. The Thickness editor commits or rolls the table back.
#pragma once

#include <array>

#include "VUNClassMacros.h"
#include "VUNCommand.h"
#include "VUNDlgFrame.h"
#include "VUNStandardRepositories.h"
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

  // The cell texts of sizes as the list shows them ("%d" and "%6.2f").
  static VUNUnicodeString PixelText(int pixels);
  static VUNUnicodeString MMText(float millimetres);

 private:
  // Rows 0 to 54 from the kernel, each cell with `flag` (insert or replace). A replace skips
  // the cells whose size the list already shows.
  void FillRows(int flag);
  // Shows thickness `index`'s sizes, as FillRows read them from the kernel.
  void ShowPixels(int index, int pixels, int flag);
  void ShowMM(int index, float mm, int flag);
  void OnThicknessLock(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnCell(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnSystemFonts(VUNCommand*, VUNNotification*, VUNCommandClientData);

  VUNDlgLock* thicknessLock_ = nullptr;
  VUNDlgMultiList* list_ = nullptr;
  VUNSettingRepository* general_ = nullptr;  // "FrameGeneral", may be null
  VUNDlgCheckButton* systemFonts_ = nullptr;
  VUNDlgLock* systemFontsLock_ = nullptr;
  // The sizes the list shows, so that a reload formats only what changed.
  std::array<int, VUNThicknessCount> shownPixels_{};
  std::array<float, VUNThicknessCount> shownMM_{};
};
