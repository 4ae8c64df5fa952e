// The named views command: the user picks an axis system in the 3D scene, and its first and
// second directions are stored in the settings repository "NamedViews" (X_FirstAxis ...
// Z_SecondAxis), from which named views are oriented. Only an axis system whose three
// directions form a direct orthonormal frame is taken: their determinant exactly 1, and each
// of unit length and at right angles to the others to within a few units in the last place
// (a skewed or scaled frame can have a determinant of 1). Any other pick is refused, with the
// reason (GetRefusal), and the command waits for the next one. The six values are written
// and saved all or none; a failure says why (GetFailure).
#pragma once

#include "VUNClassMacros.h"
#include "VUNStateCommand.h"

class VUNPathElementAgent;

class VUNCmdDecodeAxisNamedViews : public VUNStateCommand {
  VUN_DECLARE_CLASS
 public:
  VUNCmdDecodeAxisNamedViews();
  ~VUNCmdDecodeAxisNamedViews() override;

  // Ends the command (delayed destruction); returns 0.
  int Cancel(VUNCommand* from, VUNNotification* notification) override;
  // "VUNCmdDecodeAxisNamedViews" at level 0, the base's catalogues deeper.
  const char* GetResourceFilename(int level) const override;
  // One state, "stGetAxis", waiting for an axis system; a pick that passes the check is
  // written and ends the command.
  void BuildGraph() override;

 private:
  // Condition: the picked axis system is a direct orthonormal frame (else pick again, the
  // reason kept).
  bool CheckAxis(void* data);
  // Action: writes the first and second directions and saves the repository; 1 when saved,
  // else 0 with the values as they were.
  int WriteAxis(void* data);

  VUNPathElementAgent* axisAgent_ = nullptr;  // owned; deleted with VUNCommandDeletion
};
