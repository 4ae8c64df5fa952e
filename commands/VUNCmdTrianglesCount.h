// The triangles count command: shows, in a blocking message box, how many triangles the
// current 3D viewer draws for its whole scene, or for the selected parts when the current
// editor's selection holds any, with the strips and fans among them. It does all its work
// while it is built, then asks to be destroyed.
#pragma once

#include "VUNClassMacros.h"
#include "VUNCommand.h"

class VUNCmdTrianglesCount : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  VUNCmdTrianglesCount();
  ~VUNCmdTrianglesCount() override;

  // Does nothing; returns 0.
  int Activate(VUNCommand* from, VUNNotification* notification) override;
  // Ends the command (delayed destruction); returns 0.
  int Cancel(VUNCommand* from, VUNNotification* notification) override;
};
