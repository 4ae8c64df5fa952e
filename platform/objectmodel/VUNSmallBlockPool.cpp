#include "VUNSmallBlockPool.h"

#include <new>

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 24;       // blocks up to 384 bytes
constexpr std::size_t kKeptPerClass = 64;  // a page's worth; the rest goes back at once

struct FreeBlock {
  FreeBlock* next;
};

// Set when the thread's lists are gone: a component released later in the thread's (or the
// program's) end goes straight to the global heap. A trivial type, so it outlives the lists.
thread_local bool listsGone = false;

// One thread's kept blocks; given back when the thread ends.
struct Lists {
  FreeBlock* heads[kClasses] = {};
  std::size_t counts[kClasses] = {};
  ~Lists() {
    listsGone = true;
    for (std::size_t c = 0; c < kClasses; ++c)
      while (FreeBlock* block = heads[c]) {
        heads[c] = block->next;
        ::operator delete(block);
      }
  }
};

Lists& ThreadLists() {
  thread_local Lists lists;
  return lists;
}

// Under AddressSanitizer every block goes to the global heap, so that a use after release
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

// The class of a size, or kClasses when the pool does not serve it.
std::size_t ClassOf(std::size_t size) {
  return !kPooling || listsGone || size == 0 || size > kGranule * kClasses ? kClasses : (size - 1) / kGranule;
}
}  // namespace

void* VUNSmallBlockPool::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == kClasses) return ::operator new(size);
  Lists& lists = ThreadLists();
  if (FreeBlock* block = lists.heads[c]) {
    lists.heads[c] = block->next;
    --lists.counts[c];
    return block;
  }
  return ::operator new((c + 1) * kGranule);
}

void VUNSmallBlockPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(size);
  if (c == kClasses) {
    ::operator delete(block);
    return;
  }
  Lists& lists = ThreadLists();
  if (lists.counts[c] >= kKeptPerClass) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = lists.heads[c];
  lists.heads[c] = free;
  ++lists.counts[c];
}
