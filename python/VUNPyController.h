// A controller object of the Python module: one automation setting controller, instantiated by
// its component name and called by dispatch, as vunhost's settings command and any script
// engine call it. Attribute values travel as Python objects of the attribute's type.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <tuple>
#include <vector>

#include "VUNDispatch.h"
#include "VUNPyAttributeTables.h"
#include "VUNRef.h"

class VUNPySession;

class VUNPyController {
 public:
  VUNPyController(VUNPySession& session, const VUNPyControllerKind& kind);
  virtual ~VUNPyController();
  VUNPyController(const VUNPyController&) = delete;
  VUNPyController& operator=(const VUNPyController&) = delete;

  // A controller of the kind's own C++ type (VUNPyControllerOf), so that each kind is a
  // Python class of its own with its own properties.
  static std::shared_ptr<VUNPyController> Make(VUNPySession& session, const VUNPyControllerKind& kind);

  const VUNPyControllerKind& Kind() const { return kind_; }
  // Releases the controller; every later call raises RuntimeError. The session calls it when
  // it closes.
  void Detach();

  pybind11::object Get(const VUNPyAttribute& attribute);
  // Writes at once, uncommitted. A value of the wrong Python type raises TypeError; a write the
  // controller refuses raises vun.Refused, and nothing is written.
  void Set(const VUNPyAttribute& attribute, pybind11::handle value);
  // The attribute of that name; raises AttributeError.
  const VUNPyAttribute& Attribute(const std::string& name) const;

  // Level and lock as the controller words them, and whether the session's level changed the
  // value it inherits.
  std::tuple<std::string, std::string, bool> Info(const VUNPyAttribute& attribute);
  bool IsLocked(const VUNPyAttribute& attribute);
  void SetLock(const VUNPyAttribute& attribute, bool locked);

  void Commit();
  void Rollback();
  // Saves the repository; the visualization controller hands the names it recorded to the
  // viewers.
  void Save();
  // Each setting gets its administrator value, through ResetToAdminValuesByName; a locked one
  // refuses (vun.Refused, nothing reset).
  void Reset(const std::vector<std::string>& names);
  // Every setting of the options page `title`, as the page's Reset does (locked ones keep
  // their value); raises ValueError for a page that shows none of this controller's settings.
  void ResetPage(const std::string& title);
  void ResetAll();

 private:
  HRESULT Call(const std::string& method, std::vector<VUNVariant>& args);
  // The steps whose refusal Check raises.
  enum class Step { Commit, Rollback, Save, Reset };
  void Check(HRESULT hr, Step step);

  VUNPySession* session_;
  const VUNPyControllerKind& kind_;
  VUNRef<VUNIDispatch> dispatch_;
};

// One type per controller kind (the index in VUNPyControllerKinds()).
template <int Kind>
class VUNPyControllerOf final : public VUNPyController {
 public:
  using VUNPyController::VUNPyController;
};
