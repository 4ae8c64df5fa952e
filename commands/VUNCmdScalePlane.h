// Switches the scale plane of the current 3D viewer. A plane that is shown is hidden and the
// command ends. Otherwise the kernel's properties dialog opens about the viewer and the
// command waits: OK shows the plane with the dialog's values and ends, Apply shows it and
// waits on, Cancel hides it and ends, closing the window ends and keeps what an Apply made.
//
// The check header "ScalePlane" of the host's menus (a header of that name that is not a
// check header is left alone) is checked while the dialog is open, and when the command ends
// it shows whether the plane is shown: after an Apply, closing the window (or the host
// cancelling the command) leaves it checked, as the plane is.
//
// Without a current layout or window the command does nothing and waits for the host to
// cancel it; without a viewer, or with a 2D viewer, it ends with the header unchecked.
#pragma once

#include "VUNClassMacros.h"
#include "VUNCommand.h"
#include "VUNConnect.h"
#include "VUNPanelRef.h"

class VUNScalePlaneProperties;

class VUNCmdScalePlane : public VUNCommand {
  VUN_DECLARE_CLASS
 public:
  // Idle, with no dialog; the work starts in Activate.
  VUNCmdScalePlane();
  // A dialog still open (the host deleted the command without cancelling it) is closed: it
  // would otherwise stay on the screen with nobody listening to its buttons.
  ~VUNCmdScalePlane() override;

  int Activate(VUNCommand* from, VUNNotification* notification) override;
  int Cancel(VUNCommand* from, VUNNotification* notification) override;

 private:
  void OnOK(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnApply(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnCancel(VUNCommand*, VUNNotification*, VUNCommandClientData);
  void OnClose(VUNCommand*, VUNNotification*, VUNCommandClientData);

  // Hides and deletes the dialog, if any, and forgets it.
  void CloseDialog();
  // Whether the plane of the dialog's viewer (without a dialog, of the current viewer) is
  // shown.
  int PlaneShown() const;
  // Ends the command with the header checked or not.
  void End(int header);

  // Owned; empty when no dialog is open (a dialog destroyed with its parent is forgotten).
  VUNPanelRef<VUNScalePlaneProperties> dialog_;
};
