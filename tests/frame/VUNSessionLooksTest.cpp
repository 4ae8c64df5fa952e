// The session pushes the dialog look and the P1 look level into the kernel and gives the
// previous ones back when it ends, nested sessions included.
#include <gtest/gtest.h>

#include "VUNDialogLook.h"
#include "VUNSession.h"

namespace {

VUNSessionOptions Looks(int dialogLook, int p1LookLevel) {
  VUNSessionOptions o;
  o.journal = false;
  o.windows.clear();
  o.dialogLook = dialogLook;
  o.p1LookLevel = p1LookLevel;
  return o;
}

TEST(SessionLooksTest, SessionsPushTheirLooksAndRestoreThePreviousOnes) {
  const int dialogLook = GetDialogLook(nullptr);
  const int p1LookLevel = P1LookLevel();
  {
    VUNSession outer(Looks(1, 1));
    EXPECT_EQ(GetDialogLook(nullptr), 1);
    EXPECT_EQ(P1LookLevel(), 1);
    {
      VUNSession inner(Looks(3, 2));
      int written = 0;
      EXPECT_EQ(GetDialogLook(&written), 3);
      EXPECT_EQ(written, 3);
      EXPECT_EQ(P1LookLevel(), 2);
    }
    EXPECT_EQ(GetDialogLook(nullptr), 1);
    EXPECT_EQ(P1LookLevel(), 1);
  }
  EXPECT_EQ(GetDialogLook(nullptr), dialogLook);
  EXPECT_EQ(P1LookLevel(), p1LookLevel);
}

}  // namespace
