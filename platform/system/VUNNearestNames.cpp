/*
 * Finds the candidates closest to a mistyped name and words them as a suggestion. VUNNearestNames
 * measures the candidates with Distance, drops those beyond a limit that grows with the length,
 * sorts the rest and copies out the first few distinct ones; VUNDidYouMean joins that result into
 * one phrase. No state is kept between calls.
 */
#include "VUNNearestNames.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The optimal string alignment distance, ignoring case: insertions, deletions, changes and
// swaps of two neighbours each count one.
std::size_t Distance(std::string_view a, std::string_view b) {
  const std::size_t n = a.size(), m = b.size();
  // d[i][j] is the distance between the first i letters of a and the first j of b; row and column
  // 0 are pure insertions and deletions.
  std::vector<std::vector<std::size_t>> d(n + 1, std::vector<std::size_t>(m + 1));
  for (std::size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= n; ++i)
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Without this case "ab" against "ba" would cost two changes; as a swap it costs d[0][0] + 1
      // = 1.
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}
}  // namespace

std::vector<std::string> VUNNearestNames(std::string_view given, const std::vector<std::string>& names,
                                         std::size_t most) {
  struct Near {
    std::size_t distance;
    std::size_t order;
  };
  std::vector<Near> near;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (name == given) continue;
    // Six letters allow 6 / 3 = 2 slips; two letters would allow 0, so the floor of 1 applies.
    const std::size_t allowed = std::max<std::size_t>(1, std::max(name.size(), given.size()) / 3);
    // The same letters in another case have the distance 0: they come before every slip.
    if (const std::size_t distance = Distance(given, name); distance <= allowed)
      near.push_back({distance, i});
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const Near& a, const Near& b) { return a.distance < b.distance; });
  std::vector<std::string> out;
  for (const Near& n : near) {
    // Tested against the distinct names kept so far, so a repeated name takes no other's place.
    if (out.size() == most) break;
    if (std::find(out.begin(), out.end(), names[n.order]) == out.end()) out.push_back(names[n.order]);
  }
  return out;
}

std::string VUNDidYouMean(std::string_view given, const std::vector<std::string>& names) {
  const std::vector<std::string> near = VUNNearestNames(given, names);
  if (near.empty()) return {};
  std::string text = " (did you mean ";
  for (std::size_t i = 0; i < near.size(); ++i)
    text += (i == 0 ? "" : i + 1 == near.size() ? " or " : ", ") + near[i];
  return text + "?)";
}
