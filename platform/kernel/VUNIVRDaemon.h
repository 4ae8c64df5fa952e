// The interface of a VR device daemon: a process-side driver of one device (tracker, space
// mouse, glove) that the application can start at launch. Daemon classes are found through
// the component model as the classes offering "VUNIVRDaemon".
#pragma once

#include "VUNBaseUnknown.h"

extern const IID IID_VUNIVRDaemon;

class VUNIVRDaemon : public VUNBaseUnknown {
 public:
  // Operations in interface order (callers rely on the order, not only on the names).
  virtual HRESULT Start() = 0;                     // 1: starts the daemon
  virtual HRESULT Stop() = 0;                      // 2: stops it
  virtual const char* GetDaemonName() = 0;         // 3: its name, the key of its settings
  virtual const char* GetDeviceDescription() = 0;  // 4: the device it drives, for people
  virtual int IsRunning() = 0;                     // 5: non-zero while started
  virtual int GetDeviceCount() = 0;                // 6: devices found at the last start
  virtual HRESULT Restart() = 0;                   // 7: stops and starts it again
  virtual int IsUsable() = 0;                      // 8: non-zero when it can be started here
  virtual int IsInstalled() = 0;                   // 9: non-zero when the daemon is installed
};
