// A setting's value as vunhost's settings verbs read it from a command line and print it: one
// grammar for every setting, whether a controller or the settings store serves it.
//
//   boolean  true/false, on/off, yes/no, 1/0   integer  a decimal int
//   real     a finite number (strtod)     colour   R,G,B (three integers)
//   text     the whole text, commas and all
// A setting of several values takes them separated by commas.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VUNSettingRepository.h"

class VUNHostSettingValue {
 public:
  VUNSettingType type = VUNSettingType::Int;
  std::vector<double> numbers;  // every type but Text
  std::string text;             // as typed

  // The value typed as `text` for the setting `known` describes, or why it is none. A new
  // setting of an open repository (`known` null) takes the type its text gives: boolean words
  // (not 1 or 0) a boolean, integers an integer, other numbers a real.
  static std::optional<VUNHostSettingValue> Parse(const VUNSettingDescription* known, const std::string& text,
                                                  std::string& why);

  // The setting `d` describes (a list: neither a colour nor a text, not of one value) with its
  // `values` but the one of `index`, typed as `text`; or why that one is none. `index` is
  // below the number of values.
  static std::optional<VUNHostSettingValue> ParseOneOf(const VUNSettingDescription& d,
                                                       std::vector<double> values, std::size_t index,
                                                       const std::string& text, std::string& why);
  // Whether one value of the setting can be given alone (ParseOneOf).
  static bool IsList(const VUNSettingDescription& d);

  // `values` of the setting `d` describes as the verbs print them: booleans true/false,
  // reals their shortest text (of a float for a setting kept as one), texts quoted as a
  // settings file holds them; several separated by commas; "(no value)" for none.
  static std::string Format(const VUNSettingDescription& d, const std::vector<double>& values);

  // "boolean", "integer", "real", "colour", "text".
  static const char* TypeName(VUNSettingType type);
  // The type name, with the number of values of a setting of several: "integer[189]".
  static std::string TypeLabel(const VUNSettingDescription& d, const std::vector<double>& values);
};
