// Ordered lists of the system library. Positions are 1-based as in the host's own lists;
// iteration works with range-for as well.
#pragma once

#include <cstddef>
#include <vector>

#include "VUNUnicodeString.h"

template <class T>
class VUNListVal {
 public:
  VUNListVal() = default;
  VUNListVal(std::initializer_list<T> items) : items_(items) {}

  int Size() const { return static_cast<int>(items_.size()); }
  void Append(const T& item) { items_.push_back(item); }
  void RemoveAll() { items_.clear(); }
  void Reserve(int n) { items_.reserve(static_cast<std::size_t>(n)); }
  // 1-based access.
  T& operator[](int position) { return items_[static_cast<std::size_t>(position - 1)]; }
  const T& operator[](int position) const { return items_[static_cast<std::size_t>(position - 1)]; }
  // 1-based position of the first equal item, 0 when absent.
  int Locate(const T& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == item) return static_cast<int>(i + 1);
    return 0;
  }

  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  friend bool operator==(const VUNListVal&, const VUNListVal&) = default;

 private:
  std::vector<T> items_;
};

// A list of non-owning pointers; null entries are allowed.
template <class T>
class VUNListPtr {
 public:
  int Size() const { return static_cast<int>(items_.size()); }
  void Append(T* item) { items_.push_back(item); }
  void RemoveValue(T* item) { std::erase(items_, item); }
  void RemoveAll() { items_.clear(); }
  T* operator[](int position) const { return items_[static_cast<std::size_t>(position - 1)]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
};

using VUNListValVUNUnicodeString = VUNListVal<VUNUnicodeString>;
using VUNListValVUNString = VUNListVal<VUNString>;
using VUNListOfInt = VUNListVal<int>;
