// A plain container laid out on a grid. Its catalogue is "VUNDlgFrame"; frames of the module
// derive from it and name their own.
#pragma once

#include <string>

#include "VUNDialog.h"
#include "VUNDlgGridIndexSet.h"

// Frame style bit: the frame starts hidden until SetVisibility(2).
inline constexpr unsigned long long VUNDlgFraHidden = 0x4;

class VUNDlgFrame : public VUNDialog {
  VUN_DECLARE_CLASS
 public:
  VUNDlgFrame(VUNDialog* parent, VUNString key, unsigned long long style = 0);
  ~VUNDlgFrame() override;

  // "VUNDlgFrame" at level 0, null deeper.
  const char* GetResourceFilename(int level) const override;

  // 1 makes the column (row) take the extra space, 0 undoes it.
  void SetGridColumnResizable(int column, int resizable = 1);
  void SetGridRowResizable(int row, int resizable = 1);
  int GetGridColumnResizable(int column) const { return resizableColumns_.Has(column) ? 1 : 0; }
  int GetGridRowResizable(int row) const { return resizableRows_.Has(row) ? 1 : 0; }

  void DescribeState(std::string& out) const override;

 private:
  VUNDlgGridIndexSet resizableColumns_;
  VUNDlgGridIndexSet resizableRows_;
};
