#include "VUNColorMap.h"

#include <cstddef>
#include <string>

#include "VUNChangeJournal.h"
#include "VUNViewer.h"

void VUNColorMap::SetColor(int index, float r, float g, float b) {
  if (index < 0 || index >= kSize) return;
  colors_[static_cast<std::size_t>(index)] = {r, g, b};
  VUNChangeJournal::Record([&] {
    return viewer_.JournalName() + ": colour " + std::to_string(index) + " " +
           VUNChangeJournal::Numbers(r, g, b);
  });
}

std::array<float, 3> VUNColorMap::GetColor(int index) const {
  if (index < 0 || index >= kSize) return {};
  return colors_[static_cast<std::size_t>(index)];
}
