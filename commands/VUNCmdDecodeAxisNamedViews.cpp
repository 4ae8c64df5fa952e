#include "VUNCmdDecodeAxisNamedViews.h"

#include "VUNGeoAxis.h"
#include "VUNMathAxis.h"
#include "VUNPathElement.h"
#include "VUNPathElementAgent.h"
#include "VUNRef.h"
#include "VUNSettingRepository.h"

VUN_IMPLEMENT_CLASS(VUNCmdDecodeAxisNamedViews, VUNKindImplementation, VUNStateCommand, "VUNNull")

namespace {
// The agent's behaviour flags for picking one axis system.
constexpr unsigned kAxisAgentBehavior = 0x800804;

// The axis interface of the object at the end of the agent's path, referenced; null when the
// agent has no value, the path is empty or its last object is no axis system.
VUNRef<VUNGeoAxis> PickedAxis(VUNPathElementAgent* agent) {
  VUNRef<VUNGeoAxis> axis;
  VUNPathElement* path = agent ? agent->GetValue() : nullptr;
  if (!path || path->GetSize() == 0) return axis;
  VUNBaseUnknown* leaf = (*path)[path->GetSize() - 1];
  if (!leaf || FAILED(leaf->QueryInterface(IID_VUNGeoAxis, axis.out()))) axis.reset();
  return axis;
}

double Determinant(const VUNMathAxis& a) {
  const double* f = a.first;
  const double* s = a.second;
  const double* t = a.third;
  return f[0] * (s[1] * t[2] - s[2] * t[1]) + f[1] * (s[2] * t[0] - s[0] * t[2]) +
         f[2] * (s[0] * t[1] - s[1] * t[0]);
}
}  // namespace

VUNCmdDecodeAxisNamedViews::VUNCmdDecodeAxisNamedViews() : VUNStateCommand("VUNCmdDecodeAxisNamedViews", 0) {}

VUNCmdDecodeAxisNamedViews::~VUNCmdDecodeAxisNamedViews() {
  VUNCommandDeletion(axisAgent_);
  axisAgent_ = nullptr;
}

int VUNCmdDecodeAxisNamedViews::Cancel(VUNCommand*, VUNNotification*) {
  RequestDelayedDestruction();
  return 0;
}

const char* VUNCmdDecodeAxisNamedViews::GetResourceFilename(int level) const {
  return level == 0 ? "VUNCmdDecodeAxisNamedViews" : VUNStateCommand::GetResourceFilename(level - 1);
}

void VUNCmdDecodeAxisNamedViews::BuildGraph() {
  axisAgent_ = new VUNPathElementAgent("AxisAgent", nullptr, 0);
  if (!axisAgent_) return;
  axisAgent_->AddElementType(IID_VUNGeoAxis);
  axisAgent_->SetBehavior(kAxisAgentBehavior);

  VUNDialogState* getAxis = GetInitialState("stGetAxis");
  getAxis->AddDialogAgent(axisAgent_);
  AddTransition(getAxis, nullptr,
                AndCondition(IsOutputSetCondition(axisAgent_),
                             Condition(&VUNCmdDecodeAxisNamedViews::CheckAxis, nullptr)),
                Action(&VUNCmdDecodeAxisNamedViews::WriteAxis, nullptr, nullptr, nullptr));
}

bool VUNCmdDecodeAxisNamedViews::CheckAxis(void*) {
  if (VUNRef<VUNGeoAxis> axis = PickedAxis(axisAgent_)) {
    VUNMathAxis math;
    const bool direct = SUCCEEDED(axis->GetMathAxis(math)) && Determinant(math) == 1.0;
    axis.reset();
    if (direct) return true;
  }
  axisAgent_->InitializeAcquisition();
  return false;
}

int VUNCmdDecodeAxisNamedViews::WriteAxis(void*) {
  VUNRef<VUNGeoAxis> axis = PickedAxis(axisAgent_);
  if (!axis) return 0;
  VUNMathAxis math;
  if (FAILED(axis->GetMathAxis(math))) return 0;
  VUNSettingRepository* repository = VUNSettingRepository::GetRepository("NamedViews", 0, 1, nullptr);
  if (!repository) return 0;
  const struct {
    const char* key;
    double value;
  } rows[] = {
      {"X_FirstAxis", math.first[0]},   {"Y_FirstAxis", math.first[1]},   {"Z_FirstAxis", math.first[2]},
      {"X_SecondAxis", math.second[0]}, {"Y_SecondAxis", math.second[1]}, {"Z_SecondAxis", math.second[2]},
  };
  for (const auto& row : rows) repository->WriteSetting(row.key, &row.value, 1, 0);
  // The save's result is an HRESULT: success is S_OK (0), so the write is done when it
  // succeeded, not when it returned a non-zero code.
  return SUCCEEDED(repository->SaveRepository(nullptr)) ? 1 : 0;
}
