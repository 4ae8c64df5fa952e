// The kernel's visualization viewer, the drawing engine beneath a dialog viewer. It is reached
// through the viewer that owns it and is not in the viewer class list. The dynamic quality of
// the session is shared by every visualization viewer.
#pragma once

#include <string>

#include "VUNBaseUnknown.h"
#include "VUNClassMacros.h"

class VUNViewer;
class VUNVizDisplayContext;

class VUNVizViewer : public VUNBaseUnknown {
  VUN_DECLARE_CLASS
 public:
  // `owner` is the dialog viewer this one draws for; it names the viewer in the journal.
  explicit VUNVizViewer(VUNViewer* owner);
  ~VUNVizViewer() override;

  VUNViewer* GetOwner() const { return owner_; }
  // The display context of the owning viewer, null without one.
  VUNVizDisplayContext* GetDisplayContext() const;

  // Level of detail and culling size while any scene moves.
  static void SetSessionDynamicQuality(float lod, int cull);
  static float GetSessionDynamicLOD();
  static int GetSessionDynamicCull();

 protected:
  // The owner's journal name, or this class's name without an owner.
  std::string JournalName() const;

 private:
  VUNViewer* owner_;
};
