// The words vunhost and the Python module show their users: the texts of the catalogue
// VUNHost (resources/msg/VUNHost.msg), their variable parts (numbers, names, paths) given as
// /p1, /p2 ... Numbers, setting names, files and the words scripts parse are parts, never
// texts of the catalogue, so that they read the same in every language.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The catalogue of the host's words.
inline constexpr const char* kVUNHostCatalogue = "VUNHost";

// The text of `key` with /p1, /p2 ... replaced by `parts`. Every key is a literal at its call
// (a test reads them from the sources and checks that the catalogue has each); a key the
// catalogue lacks still shows its parts: "[Key: part, part]".
std::string VUNHostText(const char* key, std::initializer_list<std::string_view> parts = {});

// Whether this run shows a help text (the command line asks for help or a completion script).
// The summaries of commands and options are made only then, so that a short run reads no
// catalogue at all.
void VUNHostSetHelpShown(bool shown);
// The text of `key` as VUNHostText gives it when this run shows a help text, else an empty
// text: for the summaries and help texts given to the command line parser.
std::string VUNHostHelpText(const char* key, std::initializer_list<std::string_view> parts = {});

// The words of a choice: "a", "a or b", "a, b or c".
std::string VUNHostAlternatives(const std::vector<std::string>& words);

// " (did you mean A, B or C?)" for the names nearest to `given` (VUNNearestNames), empty when
// none is near.
std::string VUNHostDidYouMean(std::string_view given, const std::vector<std::string>& names);
