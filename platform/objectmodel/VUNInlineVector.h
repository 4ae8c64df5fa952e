// A list of small values that keeps its first N in place and moves to the heap only beyond
// them: the bookkeeping lists of widgets and components (a widget's locks, a lock's settings
// and widgets, a component's ties) hold one to four entries almost always, and a vector would
// allocate for each of them. The first move to the heap makes room for `Spill` elements.
// Not copyable; order is kept.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

template <class T, std::size_t N, std::size_t Spill = 2 * N>
class VUNInlineVector {
  static_assert(N > 0 && Spill > N);
  static_assert(std::is_trivially_destructible_v<T>, "for small values only");

 public:
  VUNInlineVector() = default;
  VUNInlineVector(const VUNInlineVector&) = delete;
  VUNInlineVector& operator=(const VUNInlineVector&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return heap_.empty() ? inline_ : heap_.data(); }
  const T* data() const { return heap_.empty() ? inline_ : heap_.data(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& back() { return data()[size_ - 1]; }

  void push_back(const T& value) {
    if (heap_.empty()) {
      if (size_ < N) {
        inline_[size_++] = value;
        return;
      }
      heap_.reserve(Spill);
      heap_.assign(inline_, inline_ + size_);
    }
    heap_.push_back(value);
    ++size_;
  }
  void assign(const T* first, const T* last) {
    clear();
    for (; first != last; ++first) push_back(*first);
  }
  // Removes every element equal to `value`; returns how many went.
  std::size_t erase(const T& value) {
    T* const first = begin();
    T* const kept = std::remove(first, end(), value);
    const std::size_t removed = static_cast<std::size_t>(end() - kept);
    Resize(static_cast<std::size_t>(kept - first));
    return removed;
  }
  void pop_back() { Resize(size_ - 1); }
  void clear() {
    heap_.clear();
    size_ = 0;
  }

 private:
  void Resize(std::size_t n) {
    if (!heap_.empty()) heap_.resize(n);
    size_ = n;
  }

  T inline_[N]{};
  std::vector<T> heap_;  // all the elements once there are more than N, else empty
  std::size_t size_ = 0;
};
