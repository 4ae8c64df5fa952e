// Visualization manager: the session's manager and the commits of modification notifications.
#include <gtest/gtest.h>

#include "VUNVisManager.h"

namespace {

// Exercises the shared current-manager pointer and the commit bookkeeping of a manager. The
// pointer is static and outlives a test, so the first test expects it null on entry and sets it
// back to null before its local manager ends; the second uses a manager that is not made current.
TEST(VisManagerTest, IsNullUntilOneIsMadeCurrent) {
  ASSERT_EQ(VUNVisManager::GetVisManager(), nullptr);
  VUNVisManager manager;
  EXPECT_EQ(VUNVisManager::SetVisManager(&manager), nullptr);
  EXPECT_EQ(VUNVisManager::GetVisManager(), &manager);
  EXPECT_EQ(VUNVisManager::SetVisManager(nullptr), &manager);
}

TEST(VisManagerTest, CountsCommitsAndKeepsTheLastNotification) {
  VUNVisManager manager;
  VUNRef<VUNBaseUnknown> object = VUNRef<VUNBaseUnknown>::Adopt(new VUNBaseUnknown);
  auto* first = new VUNModify(object.get(), VUNBaseUnknown::ClassId(), 3);
  EXPECT_EQ(manager.Commit(first, nullptr), S_OK);
  first->Destroy();
  VUNModify second(nullptr, VUNBaseUnknown::ClassId(), 1);
  EXPECT_EQ(manager.Commit(&second, nullptr), S_OK);
  // A null notification is refused and not counted, so the count below is 2 and the last
  // notification is still second.
  EXPECT_EQ(manager.Commit(nullptr, nullptr), E_POINTER);

  EXPECT_EQ(manager.GetCommitCount(), 2);
  ASSERT_TRUE(manager.GetLastNotification());
  EXPECT_EQ(manager.GetLastNotification()->GetObject(), nullptr);
  EXPECT_EQ(manager.GetLastNotification()->GetClassId(), VUNBaseUnknown::ClassId());
  EXPECT_EQ(manager.GetLastNotification()->GetKind(), 1);
}

}  // namespace
