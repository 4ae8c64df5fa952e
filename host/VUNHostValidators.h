// Checks of vunhost's option values, for the CLI11 parser: each failure reads as the rest of
// a message that begins with the option's name ("--press: needs ok, cancel or reset, got later").
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

// One of the given words.
CLI::Validator VUNOneOf(std::vector<std::string> words);
// A whole decimal integer.
CLI::Validator VUNInteger();
// KEY=VALUE with a non-empty KEY.
CLI::Validator VUNKeyValue();
