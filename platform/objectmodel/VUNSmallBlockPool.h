// Recycled memory for components (VUNBaseUnknown and its ties, extensions and states, but
// not commands and widgets): every component made and released again (a settings controller
// for each setting frame of a page) makes and frees a few small objects, and the general
// allocator is slow for such churn among the larger blocks of widgets. Blocks are kept per
// thread, by size rounded up to 16 bytes, a bounded number for each size; other sizes go to
// the global operator new, and so does everything under AddressSanitizer.
#pragma once

#include <cstddef>

class VUNSmallBlockPool {
 public:
  static void* Allocate(std::size_t size);
  // `size` is the size given to Allocate.
  static void Free(void* block, std::size_t size) noexcept;
};
