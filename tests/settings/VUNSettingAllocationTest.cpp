// ReadAt, WriteAt and GetInfoAt are on the allocation-free automation path: once the
// repository is loaded they must not allocate. VUNAllocationCounter.h replaces the global operator new
// of the settings test program (every form, all on malloc) to count allocations; it changes
// nothing else.
#include <gtest/gtest.h>

#include "VUNAllocationCounter.h"
#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingTestSupport.h"
#include "VUNStandardRepositories.h"

namespace {
using namespace vuntest;

class SettingAllocationTest : public StoreTest {};

TEST_F(SettingAllocationTest, SlotAccessDoesNotAllocate) {
  WriteBytes(AdminFile(1, VUNRepVisualization), "StaticLOD = 2.0\n[locks]\nDynamicLOD = true\n");
  VUNSettingStore& store = NewStore();
  VUNSettingRepository* viz = store.Get(VUNRepVisualization, false);
  ASSERT_NE(viz, nullptr);
  VUNSettingRepository* cluster = store.Get(VUNRepCluster, false);  // a name longer than the SSO buffer
  ASSERT_NE(cluster, nullptr);

  const long long before = g_allocations;
  double sum = 0;
  for (int round = 0; round < 100; ++round) {
    for (int slot = 0; slot < VUNVizSlotCount; ++slot) {
      double v[3] = {0, 0, 0};
      VUNSettingInfo info;
      ASSERT_EQ(viz->GetInfoAt(slot, info), S_OK);
      const int count = viz->ReadAt(slot, v, 3) == S_OK ? 3 : 1;
      ASSERT_EQ(viz->ReadAt(slot, v, count), S_OK);
      sum += v[0];
      const HRESULT hr = viz->WriteAt(slot, v, count);
      ASSERT_TRUE(hr == S_OK || (info.IsLocked() && hr == E_ACCESSDENIED)) << slot;
    }
    const double lod = round % 2 ? 1.0 : 2.0;
    ASSERT_EQ(viz->WriteAt(VUNVizSlot_StaticLOD, &lod, 1), S_OK);
    ASSERT_EQ(VUNSettingRepository::GetRepository(VUNRepVisualization, 0, 1, nullptr), viz);
    ASSERT_EQ(VUNSettingRepository::GetRepository(VUNRepCluster, 0, 1, nullptr), cluster);
    ASSERT_GE(viz->IndexOf("PreselectedElementLinetype"), 0);
    double value = 0;
    ASSERT_EQ(viz->ReadSetting("PreselectedElementLinetype", &value, 1), S_OK);
  }
  EXPECT_EQ(g_allocations - before, 0);
  EXPECT_GT(sum, 0);
  const long long commitBefore = g_allocations;
  ASSERT_EQ(viz->Commit(), S_OK);
  ASSERT_EQ(viz->Rollback(), S_OK);
  EXPECT_EQ(g_allocations - commitBefore, 0);  // same sizes: the vectors are reused
}
}  // namespace
