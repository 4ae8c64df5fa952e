/*
 * Records marked indexes in a 64-bit mask, or in an ordered set when outside 0 to 63, and prints
 * both as one ascending list.
 */
#include "VUNDlgGridIndexSet.h"

void VUNDlgGridIndexSet::Set(int index, bool on) {
  if (!InMask(index)) {
    if (on)
      others_.insert(index);
    else
      others_.erase(index);
    return;
  }
  const std::uint64_t bit = std::uint64_t{1} << index;
  mask_ = on ? mask_ | bit : mask_ & ~bit;
}

void VUNDlgGridIndexSet::Append(const char* name, std::string& out) const {
  if (mask_ == 0 && others_.empty()) return;
  out += ' ';
  out += name;
  out += '=';
  bool first = true;
  const auto add = [&](int v) {
    if (!first) out += ',';
    out += std::to_string(v);
    first = false;
  };
  auto other = others_.begin();
  // Negative indexes precede the mask's: -2, 3 and 70 print as "-2,3,70".
  for (; other != others_.end() && *other < 0; ++other) add(*other);
  for (int i = 0; i < 64; ++i)
    if ((mask_ >> i) & 1u) add(i);
  for (; other != others_.end(); ++other) add(*other);
}
