/*
 * Implements script access to the VRML exchange settings, generating the methods of the controller
 * and of its tie from one attribute list. The controller's methods work on the core settings
 * interface, and the exported create function binds a tie to a component object and its controller
 * so that scripts can reach them.
 */
#include "VUNVisVrmlAutoSettingCtrl.h"

#include "VUNIAVrmlSettingAtt.h"
#include "VUNIVisVrmlSettingAtt.h"

VUN_IMPLEMENT_CLASS(VUNVisVrmlAutoSettingCtrl, VUNKindDataExtension, VUNBaseUnknown, "VUNVisVrmlSettingCtrl")

VUNVisVrmlAutoSettingCtrl::VUNVisVrmlAutoSettingCtrl() = default;
VUNVisVrmlAutoSettingCtrl::~VUNVisVrmlAutoSettingCtrl() = default;
VUNBaseUnknown* VUNVisVrmlAutoSettingCtrl::CreateItself() {
  return new VUNVisVrmlAutoSettingCtrl;
}

// The attribute's Type picks the get and put macros. The null write log is why a put leaves no
// record of the attribute, which makes the slot 0 beside it a mere filler.
#define VUN_ATTRIBUTE(Name, Type, ...)                                                               \
  VUN_AUTO_DEFINE_GET_##Type(VUNVisVrmlAutoSettingCtrl, VUNIVisVrmlSettingAtt, Name)                 \
      VUN_AUTO_DEFINE_PUT_##Type(VUNVisVrmlAutoSettingCtrl, VUNIVisVrmlSettingAtt, Name, nullptr, 0) \
          VUN_AUTO_DEFINE_INFO_LOCK(VUNVisVrmlAutoSettingCtrl, VUNIVisVrmlSettingAtt, Name)
#include "VUNVrmlAttributes.def"

namespace {
class TieVUNIAVrmlSettingAtt final : public VUNAutomationTie<VUNIAVrmlSettingAtt, VUNVisVrmlAutoSettingCtrl> {
 public:
  using VUNAutomationTie::VUNAutomationTie;

#define VUN_ATTRIBUTE(Name, Type, ...) VUN_AUTO_TIE_##Type(VUNIAVrmlSettingAtt, Name)
#include "VUNVrmlAttributes.def"
};
}  // namespace

VUNBaseUnknown* CreateTIEVUNIAVrmlSettingAttVUNVisVrmlAutoSettingCtrl(VUNBaseUnknown* object,
                                                                      VUNBaseUnknown* implementation) {
  return VUNBindAutomationTie<TieVUNIAVrmlSettingAtt>(object, implementation,
                                                      VUNIAVrmlSettingAtt::MetaObject());
}
