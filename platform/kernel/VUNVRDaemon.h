// The host's VR device daemons as components: one class per daemon the session configures,
// named after the daemon and offering "VUNIVRDaemon" through the component model, so that
// VUNMetaClass::ListOfSupportedClass("VUNIVRDaemon") lists exactly the configured daemons and
// VUNInstantiateComponent(name, IID_VUNIVRDaemon, ...) makes one. A daemon configured broken is
// listed but cannot be instantiated.
//
// Every daemon class has the record "VUNVRDaemon" as its base; the objects are of this one C++
// class, each answering with the record of its daemon.
#pragma once

#include <string>
#include <vector>

#include "VUNBaseUnknown.h"
#include "VUNVRDaemonConfig.h"

class VUNVRDaemon : public VUNBaseUnknown {
 public:
  // The base record of every daemon class (not itself instantiable or listed).
  static VUNMetaClass* MetaObject();
  VUNMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* name) const override;

  // Makes `daemons` the configured ones: a class (with its binding to VUNIVRDaemon) for each,
  // none left for the others. A name that belongs to another class of the component model is
  // left out, and false returned with the names in `problem`. A daemon made before keeps the
  // state it was made with.
  static bool Configure(const std::vector<VUNVRDaemonConfig>& daemons, std::string* problem = nullptr);
  static const std::vector<VUNVRDaemonConfig>& Configured();

  // The operations of VUNIVRDaemon, in its order.
  HRESULT Start();
  HRESULT Stop();
  const char* GetDaemonName() const { return config_.name.c_str(); }
  const char* GetDeviceDescription() const { return config_.description.c_str(); }
  int IsRunning() const { return running_ ? 1 : 0; }
  int GetDeviceCount() const { return deviceCount_; }
  HRESULT Restart();
  int IsUsable() const { return config_.Usable(); }
  int IsInstalled() const { return config_.Installed(); }

 private:
  VUNVRDaemon(VUNMetaClass* record, VUNVRDaemonConfig config);
  static VUNBaseUnknown* Create(const VUNMetaClass& record);

  VUNMetaClass* record_;
  VUNVRDaemonConfig config_;
  bool running_ = false;
  int deviceCount_ = 0;
};
