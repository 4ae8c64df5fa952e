/*
 * Stores colours in a short list searched by index, and moves them to a full table when the list
 * overflows. SetColor and GetColor both look entries up through Find, so neither needs to know
 * which storage is in use.
 */
#include "VUNColorMap.h"

#include <cstddef>
#include <string>

#include "VUNChangeJournal.h"
#include "VUNViewer.h"

template <class Map>
auto* VUNColorMap::Find(Map& map, int index) {
  // Deduced from the map, so a const map yields a pointer to a const colour.
  decltype(&map.entries_[0].color) found = nullptr;
  if (map.table_) {
    found = &(*map.table_)[static_cast<std::size_t>(index)];
  } else {
    for (int i = 0; i < map.entryCount_ && !found; ++i) {
      auto& entry = map.entries_[static_cast<std::size_t>(i)];
      if (entry.index == index) found = &entry.color;
    }
  }
  return found;
}

void VUNColorMap::SetColor(int index, float r, float g, float b) {
  if (index < 0 || index >= kSize) return;
  Color* color = Find(*this, index);
  if (!color && entryCount_ < kInPlace) {
    Entry& entry = entries_[static_cast<std::size_t>(entryCount_++)];
    entry.index = index;
    color = &entry.color;
  } else if (!color) {
    // One entry more than kept in place: the whole table, black where nothing was set.
    table_ = std::make_unique<std::array<Color, kSize>>();
    // Copying the entire array is right because this branch needs all eight places filled: the
    // ninth different index leads here. Afterwards Find no longer returns null, so the table is
    // made once.
    for (const Entry& entry : entries_) (*table_)[static_cast<std::size_t>(entry.index)] = entry.color;
    color = &(*table_)[static_cast<std::size_t>(index)];
  }
  *color = {r, g, b};
  VUNChangeJournal::Record([&] {
    return VUNChangeJournal::Words(
        "Viewer.Colour", {viewer_.JournalName(), std::to_string(index), VUNChangeJournal::Numbers(r, g, b)});
  });
}

std::array<float, 3> VUNColorMap::GetColor(int index) const {
  if (index < 0 || index >= kSize) return {};
  const Color* color = Find(*this, index);
  return color ? *color : Color{};
}
