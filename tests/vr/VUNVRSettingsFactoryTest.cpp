// The VR editor's factory, which the plug-in keeps to itself (the host reaches it through the
// user-settings manager only): the members the component model expects of a class answer
// from its record, and it builds the VR editor.
#include <gtest/gtest.h>

#include <type_traits>

#include "VUNComponentModel.h"
#include "VUNRef.h"
#include "VUNVRSettingsFactory.h"

namespace {
TEST(VRSettingsFactoryTest, ClassMembersAnswerFromTheRecordAndItBuildsTheVREditor) {
  static_assert(!std::is_copy_constructible_v<VUNVRSettingsFactory> &&
                !std::is_copy_assignable_v<VUNVRSettingsFactory>);
  EXPECT_EQ(VUNVRSettingsFactory::MetaObject(), fct_FindMetaObject("VUNVRSettingsFactory"));
  EXPECT_STREQ(VUNVRSettingsFactory::ClassName(), "VUNVRSettingsFactory");
  EXPECT_EQ(VUNVRSettingsFactory::ClassId(), VUNVRSettingsFactory::MetaObject()->GetClassId());

  auto object = VUNRef<VUNBaseUnknown>::Adopt(VUNVRSettingsFactory::CreateItself());
  ASSERT_TRUE(object);
  EXPECT_STREQ(object->IsA(), "VUNVRSettingsFactory");
  EXPECT_EQ(object->GetMetaObject(), VUNVRSettingsFactory::MetaObject());
  EXPECT_EQ(object->IsAKindOf("VUNExtensionAdapter"), 1);
  EXPECT_EQ(object->IsAKindOf("VUNEditor"), 0);

  const VUNVRSettingsFactory local;
  EXPECT_EQ(local.Support("VUNVRSettings"), 1);
  EXPECT_EQ(local.Support("VUNVrmlSettings"), 0);
  auto editor = VUNRef<VUNBaseUnknown>::Adopt(local.Create("VUNIUserSettings"));
  EXPECT_TRUE(editor);
}
}  // namespace
