// The grid columns or rows of a container (frame or dialog window) marked to take the extra
// space: a bit each for the first 64, which is where every container's are, so that marking
// one allocates nothing; the rest in a set.
#pragma once

#include <cstdint>
#include <set>
#include <string>

class VUNDlgGridIndexSet {
 public:
  bool Has(int index) const { return InMask(index) ? (mask_ >> index) & 1u : others_.count(index) > 0; }
  void Set(int index, bool on);
  // "name=i,j,..." in increasing order, preceded by a space; nothing when empty.
  void Append(const char* name, std::string& out) const;

 private:
  static bool InMask(int index) { return index >= 0 && index < 64; }
  std::uint64_t mask_ = 0;
  std::set<int> others_;
};
