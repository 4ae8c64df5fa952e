#include "VUNCmdDecodeAxisNamedViews.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "VUNGeoAxis.h"
#include "VUNMathAxis.h"
#include "VUNMsg.h"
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

constexpr const char* kCatalog = "VUNCmdDecodeAxisNamedViews";

VUNUnicodeString Text(const char* key, std::initializer_list<VUNUnicodeString> parameters = {}) {
  return VUNMsg::BuildMessage(kCatalog, key, parameters.begin(), static_cast<int>(parameters.size()));
}

VUNUnicodeString Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return VUNUnicodeString(text);
}

double Dot(const double* a, const double* b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// A determinant of exactly 1 is not enough: a skewed or scaled frame can have it too. The
// directions must also be of unit length and at right angles, to within a few units in the
// last place (the rounding of their products). Empty when the frame is direct orthonormal.
std::string WhyNotOrthonormal(const VUNMathAxis& a) {
  const double determinant = Determinant(a);
  if (determinant != 1.0) return Text("NotDirect", {Number(determinant)}).str();
  constexpr double kTolerance = 4 * DBL_EPSILON;
  const double* directions[3] = {a.first, a.second, a.third};
  const char* names[3] = {"First", "Second", "Third"};
  for (int i = 0; i < 3; ++i) {
    const double square = Dot(directions[i], directions[i]);
    if (std::fabs(square - 1.0) > kTolerance)
      return Text("NotUnit", {Text(names[i]), Number(std::sqrt(square))}).str();
  }
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) {
      const double product = Dot(directions[i], directions[j]);
      if (std::fabs(product) > kTolerance)
        return Text("NotOrthogonal", {Text(names[i]), Text(names[j]), Number(product)}).str();
    }
  return {};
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
  std::string why = Text("NoAxis").str();
  if (VUNRef<VUNGeoAxis> axis = PickedAxis(axisAgent_)) {
    VUNMathAxis math;
    if (SUCCEEDED(axis->GetMathAxis(math))) why = WhyNotOrthonormal(math);
    axis.reset();
    if (why.empty()) return true;
  }
  SetRefusal(why);
  axisAgent_->InitializeAcquisition();
  return false;
}

int VUNCmdDecodeAxisNamedViews::WriteAxis(void*) {
  VUNRef<VUNGeoAxis> axis = PickedAxis(axisAgent_);
  if (!axis) return 0;
  VUNMathAxis math;
  if (FAILED(axis->GetMathAxis(math))) return 0;
  VUNSettingRepository* repository = VUNSettingRepository::GetRepository("NamedViews", 0, 1, nullptr);
  if (!repository) {
    SetFailure(Text("NoRepository").str());
    return 0;
  }
  const struct {
    const char* key;
    double value;
  } rows[] = {
      {"X_FirstAxis", math.first[0]},   {"Y_FirstAxis", math.first[1]},   {"Z_FirstAxis", math.first[2]},
      {"X_SecondAxis", math.second[0]}, {"Y_SecondAxis", math.second[1]}, {"Z_SecondAxis", math.second[2]},
  };
  // The six values are written all or none: a named view from half of one frame and half of
  // another would be neither.
  double before[6] = {};
  for (int k = 0; k < 6; ++k) repository->ReadSetting(rows[k].key, &before[k], 1);
  auto restore = [&](int written) {
    for (int k = 0; k < written; ++k) repository->WriteSetting(rows[k].key, &before[k], 1, 0);
  };
  for (int k = 0; k < 6; ++k) {
    double stored = 0;
    if (FAILED(repository->WriteSetting(rows[k].key, &rows[k].value, 1, 0)) ||
        FAILED(repository->ReadSetting(rows[k].key, &stored, 1)) || stored != rows[k].value) {
      restore(k + 1);
      SetFailure(Text("WriteRefused", {VUNUnicodeString(rows[k].key), Number(rows[k].value)}).str());
      return 0;
    }
  }
  // The save's result is an HRESULT: success is S_OK (0), so the write is done when it
  // succeeded, not when it returned a non-zero code.
  if (SUCCEEDED(repository->SaveRepository(nullptr))) return 1;
  restore(6);
  repository->Commit();
  SetFailure(Text("SaveFailed").str());
  return 0;
}
