// ReadAt, WriteAt and GetInfoAt are on the allocation-free automation path: once the
// repository is loaded they must not allocate. This file replaces the global operator new
// of the settings test program (every form, all on malloc) to count allocations; it changes
// nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "VUNIVizVisualizationSettingAtt.h"
#include "VUNSettingTestSupport.h"
#include "VUNStandardRepositories.h"

namespace {
long long g_allocations = 0;
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
  ++g_allocations;
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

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
