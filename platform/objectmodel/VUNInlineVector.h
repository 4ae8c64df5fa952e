// A list of small values that keeps its first N in place and moves to the heap only beyond
// them: the bookkeeping lists of widgets and components (a widget's children and locks, a
// lock's settings and widgets, a component's ties) hold one to four entries almost always,
// and a vector would allocate for each of them. The first move to the heap makes room for
// `Spill` elements. It costs two words beside the in-place elements, so that a widget with no
// children or locks is hardly bigger than with empty vectors. Not copyable; order is kept.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

template <class T, std::size_t N, std::size_t Spill = 2 * N>
class VUNInlineVector {
  static_assert(N > 0 && Spill > N);
  static_assert(std::is_trivially_copyable_v<T>, "for small values only");

 public:
  VUNInlineVector() = default;
  VUNInlineVector(const VUNInlineVector&) = delete;
  VUNInlineVector& operator=(const VUNInlineVector&) = delete;
  ~VUNInlineVector() { ::operator delete(heap_); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return heap_ ? heap_ : inline_; }
  const T* data() const { return heap_ ? heap_ : inline_; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& back() { return data()[size_ - 1]; }

  void push_back(const T& value) {
    if (size_ == Capacity()) Grow();
    data()[size_++] = value;
  }
  void assign(const T* first, const T* last) {
    clear();
    for (; first != last; ++first) push_back(*first);
  }
  // Removes every element equal to `value`; returns how many went.
  std::size_t erase(const T& value) {
    T* const kept = std::remove(begin(), end(), value);
    const std::size_t removed = static_cast<std::size_t>(end() - kept);
    size_ -= static_cast<std::uint32_t>(removed);
    return removed;
  }
  void pop_back() { --size_; }
  // Keeps the room already made.
  void clear() { size_ = 0; }

 private:
  std::size_t Capacity() const { return heap_ ? heapCapacity_ : N; }
  void Grow() {
    const std::size_t capacity = heap_ ? 2 * static_cast<std::size_t>(heapCapacity_) : Spill;
    T* grown = static_cast<T*>(::operator new(capacity * sizeof(T)));
    std::memcpy(static_cast<void*>(grown), data(), size_ * sizeof(T));
    ::operator delete(heap_);
    heap_ = grown;
    heapCapacity_ = static_cast<std::uint32_t>(capacity);
  }

  T* heap_ = nullptr;  // the elements once there were more than N
  std::uint32_t size_ = 0;
  std::uint32_t heapCapacity_ = 0;
  T inline_[N]{};
};
