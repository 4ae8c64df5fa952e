// A plain container laid out on a grid. Its catalogue is "VUNDlgFrame"; frames of the module
// derive from it and name their own.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "VUNDialog.h"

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
  // Grid indices: a bit each for the first 64, which is where every frame's are, so that
  // marking one allocates nothing; the rest in a set.
  class IndexSet {
   public:
    bool Has(int index) const { return InMask(index) ? (mask_ >> index) & 1u : others_.count(index) > 0; }
    void Set(int index, bool on);
    // "name=i,j,..." in increasing order, preceded by a space; nothing when empty.
    void Append(const char* name, std::string& out) const;

   private:
    static bool InMask(int index) { return index >= 0 && index < 64; }
    std::uint64_t mask_ = 0;
    std::set<int> others_;
  };

  IndexSet resizableColumns_;
  IndexSet resizableRows_;
};
