/*
 * Turns a refused write or lock into the sentence that explains it. Both VUNHostWriteRefusal
 * overloads end in the one that takes a description; the session overload first builds that
 * description from the repository's schema. Reasons are tried from the most specific to the least:
 * the lock, then the range, then the bare text. Nothing here changes a setting.
 */
#include "VUNHostRefusals.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "VUNDispatch.h"
#include "VUNHostWords.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

std::string VUNHostShortest(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// Both bounds are allowed values. With several values the first offender is named, so {10, 300,
// 400} against 0..255 as integers reports 300; a lone value is quoted as typed, which keeps "1e9"
// from being reworded.
std::string VUNHostOutsideRange(const std::vector<double>& values, double min, double max,
                                const std::string& text, bool integers) {
  if (!(min < max)) return "";
  for (const double v : values)
    if (v < min || v > max) {
      const std::string shown =
          values.size() > 1 ? (integers ? std::to_string(std::lround(v)) : VUNHostShortest(v)) : text;
      return VUNHostText("Refusal.Outside", {shown, VUNHostShortest(min), VUNHostShortest(max)});
    }
  return "";
}

// The cast to unsigned makes a failure code, which is negative as an HRESULT, print as eight hex
// digits. A code missing from the table gives the digits alone.
std::string VUNHostResultDetail(HRESULT hr) {
  struct Named {
    HRESULT hr;
    const char* name;
  };
  static constexpr Named kNames[] = {
      {S_OK, "S_OK"},
      {E_FAIL, "E_FAIL"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {E_ACCESSDENIED, "E_ACCESSDENIED"},
      {E_POINTER, "E_POINTER"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {E_UNEXPECTED, "E_UNEXPECTED"},
      {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
      {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
      {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
      {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
  };
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(hr));
  for (const Named& n : kNames)
    if (n.hr == hr) return std::string(n.name) + " " + hex;
  return hex;
}

// The lock is tested first because a locked setting refuses values that are in range too.
std::string VUNHostWriteRefusal(const VUNSettingDescription* d, const std::string& name,
                                const std::vector<double>& values, const std::string& text, HRESULT hr,
                                const std::string& refuser) {
  if (hr == E_ACCESSDENIED) return VUNHostText("Refusal.Locked", {name});
  if (d && d->ranged) {
    const std::string outside =
        VUNHostOutsideRange(values, d->min, d->max, text, d->type != VUNSettingType::Real);
    if (!outside.empty()) return VUNHostText("Refusal.Setting", {name, outside});
  }
  return VUNHostText("Refusal.Value", {name, refuser, text});
}

// An absent repository or name leaves `d` empty, and the message then falls back to the refused
// text.
std::string VUNHostWriteRefusal(VUNSession& session, const char* repository, const std::string& name,
                                const std::vector<double>& values, bool color, const std::string& text,
                                HRESULT hr) {
  const VUNSettingRepository* rep = session.Store().Get(repository, false);
  std::optional<VUNSettingDescription> d;
  if (rep)
    for (const VUNSettingSchemaEntry& e : rep->Schema().entries)
      if (e.name == name) {
        d.emplace();
        d->type = color ? VUNSettingType::Color : e.type;
        // Can be set for every entry, since VUNHostOutsideRange ignores a range whose min is not
        // below its max.
        d->ranged = true;
        d->min = color ? 0 : e.min;
        d->max = color ? 255 : e.max;
      }
  return VUNHostWriteRefusal(d ? &*d : nullptr, name, values, text, hr, VUNHostText("Refuser.Controller"));
}

// A denied lock has two explanations, told apart by the session's admin mode; other failures name
// the refuser.
std::string VUNHostLockRefusal(VUNSession& session, const std::string& name, HRESULT hr,
                               const std::string& refuser) {
  if (hr != E_ACCESSDENIED)
    return VUNHostText("Refusal.Lock", {name, refuser.empty() ? VUNHostText("Refuser.Controller") : refuser});
  return session.Store().Config().adminMode ? VUNHostText("Refusal.LockedHigher", {name})
                                            : VUNHostText("Refusal.LockAdminOnly", {name});
}
