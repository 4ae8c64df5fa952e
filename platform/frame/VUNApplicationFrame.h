// The host's application frame: its name, its main window, the busy cursor, counted, and the
// application document, the window that parents the frame's message boxes.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "VUNGUID.h"
#include "VUNTypes.h"
#include "VUNUnicodeString.h"

class VUNDialog;

class VUNApplicationFrame {
 public:
  explicit VUNApplicationFrame(std::string name);
  ~VUNApplicationFrame();
  VUNApplicationFrame(const VUNApplicationFrame&) = delete;
  VUNApplicationFrame& operator=(const VUNApplicationFrame&) = delete;

  // The session's frame, or null without one.
  static VUNApplicationFrame* GetFrame();
  // Makes `frame` the session's (null for none); returns the previous one.
  static VUNApplicationFrame* SetFrame(VUNApplicationFrame* frame);

  void GetApplicationName(VUNString& name) const { name = VUNString(name_); }

  // The application's document window, a shown top-level dialog that lives as long as the
  // frame; message boxes of commands go under it.
  VUNDialog* GetApplicationDocument() const { return document_.get(); }

  // Shows the busy cursor of the session's frame until the user-interface thread is idle
  // again; counted on that frame. Nothing happens without a frame.
  static void SetBusyCursor();
  int GetBusyCursorCount() const { return busyCursors_; }

  // The application's main window "MainWindow", a shown top-level widget: the parent of the
  // frame's panels and boxes, which are destroyed with it (and the frame). Made on first use.
  VUNDialog* GetMainWindow();
  // The frame's services by interface: IID_VUNIFmuDialogFactory gives a new reference to the
  // file dialog factory. E_NOINTERFACE, `*ppv` null, for the others.
  HRESULT QueryInterface(const IID& iid, void** ppv);

 private:
  struct DeleteDialog {
    void operator()(VUNDialog* dialog) const;
  };
  std::string name_;
  std::unique_ptr<VUNDialog> mainWindow_;
  int busyCursors_ = 0;
  std::unique_ptr<VUNDialog, DeleteDialog> document_;
};
