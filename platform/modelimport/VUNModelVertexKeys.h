// What the model import library's own readers join vertices by, as Assimp's joining does: the
// position compared as numbers (-0 is 0), then the other attributes within Assimp's tolerance.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VUNVertexKeys {
inline constexpr std::uint32_t kNone = ~0u;

// A position as a key: its bits, with -0 taken as 0.
struct Position {
  std::uint32_t bits[3];
  static Position Of(const float* p) {
    Position key{};
    for (int i = 0; i < 3; ++i) {
      key.bits[i] = std::bit_cast<std::uint32_t>(p[i]);
      if (key.bits[i] == 0x80000000u) key.bits[i] = 0;
    }
    return key;
  }
  bool operator==(const Position&) const = default;
  std::uint64_t Hash() const {
    std::uint64_t h = (std::uint64_t{bits[0]} << 32 | bits[1]) * 0x9e3779b97f4a7c15ull;
    h ^= (h >> 29) ^ (std::uint64_t{bits[2]} * 0xc2b2ae3d27d4eb4full);
    return h ^ (h >> 32);
  }
};

// The distinct positions met so far, each with the last vertex made at it: open addressing
// over the vertices' numbers, grown at half full.
class PositionTable {
 public:
  explicit PositionTable(std::uint64_t expected) {
    std::uint64_t capacity = 1024;
    while (capacity < expected * 2) capacity *= 2;
    slots_.assign(capacity, kNone);
  }
  // The slot of `key` among the vertices `at` (x, y, z each), holding kNone when it is new.
  std::uint32_t& Find(const Position& key, const std::vector<float>& at) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = key.Hash() & mask;; i = (i + 1) & mask) {
      const std::uint32_t v = slots_[i];
      if (v == kNone || Position::Of(at.data() + std::size_t{v} * 3) == key) return slots_[i];
    }
  }
  // After a kNone slot was filled: grows when half full, which moves the slots.
  void Added(const std::vector<float>& at) {
    if (++count_ * 2 <= slots_.size()) return;
    std::vector<std::uint32_t> old(slots_.size() * 2, kNone);
    old.swap(slots_);
    for (std::uint32_t v : old)
      if (v != kNone) Find(Position::Of(at.data() + std::size_t{v} * 3), at) = v;
  }

 private:
  std::vector<std::uint32_t> slots_;
  std::uint64_t count_ = 0;
};

// Assimp's test of two attributes (normals, texture coordinates): the square of their
// difference at most 1e-5 squared, in floats; a difference that is not a number passes it.
inline bool SameAttribute(const float* a, const float* b) {
  constexpr float kEpsilon = 1e-5f;
  const float x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return !(x * x + y * y + z * z > kEpsilon * kEpsilon);
}
}  // namespace VUNVertexKeys
