// The names a user most likely meant when a name given is none of them: the same name in
// another case first, then those a few typing slips away (a letter left out, added, changed
// or two swapped), nearest first. Every refusal of an unknown name (a setting, a tab, a
// widget key) suggests through this one function, so that they all suggest alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// At most `most` names of `names`, nearest to `given` first (ties in the order of `names`).
// A name is near when it differs from `given`, in any case, by at most a third of the
// longer one's letters, and at least by one.
std::vector<std::string> VUNNearestNames(std::string_view given, const std::vector<std::string>& names,
                                         std::size_t most = 3);

// " (did you mean A, B or C?)" for the nearest names, empty when none is near.
std::string VUNDidYouMean(std::string_view given, const std::vector<std::string>& names);
