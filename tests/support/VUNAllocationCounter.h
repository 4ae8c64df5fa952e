// Counts the allocations of a test program: replaces the global operator new and delete
// (every form, all on malloc) and changes nothing else. Include it from exactly one source
// file of a test program.
//
// Every replacement is kept out of line. Inlined into a caller in the same source file, GCC
// sees free() applied to what operator new returned and reports a mismatch
// (-Wmismatched-new-delete); called, they are the opaque replaceable functions the standard
// describes, and the pairing of new with delete is all the compiler sees.
#pragma once

#include <cstdlib>
#include <new>

#define VUN_ALLOCATION_REPLACEMENT [[gnu::noinline]]

// Every allocation of the program since it started.
inline long long g_allocations = 0;

VUN_ALLOCATION_REPLACEMENT void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
VUN_ALLOCATION_REPLACEMENT void* operator new[](std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
VUN_ALLOCATION_REPLACEMENT void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
VUN_ALLOCATION_REPLACEMENT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  ++g_allocations;
  return std::malloc(size ? size : 1);
}
VUN_ALLOCATION_REPLACEMENT void* operator new(std::size_t size, std::align_val_t align) {
  ++g_allocations;
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
VUN_ALLOCATION_REPLACEMENT void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
}
VUN_ALLOCATION_REPLACEMENT void operator delete(void* p) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete[](void* p) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
VUN_ALLOCATION_REPLACEMENT void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

#undef VUN_ALLOCATION_REPLACEMENT
