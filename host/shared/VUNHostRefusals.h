// Why a settings controller refused a write or a lock, in the words that vunhost prints and
// that the Python module raises: a reason naming the setting, and the result code as a detail
// for those who trace the calls.
#pragma once

#include <string>
#include <vector>

#include "VUNTypes.h"

class VUNSession;
struct VUNSettingDescription;

// The shortest text that reads back as `value` ("40", "0.001").
std::string VUNHostShortest(double value);

// The first value outside min..max, as "TEXT is outside MIN..MAX", or empty (also for a
// range that is none, min not below max): of several values the one outside is shown (as an
// integer where `integers`), a single value as typed.
std::string VUNHostOutsideRange(const std::vector<double>& values, double min, double max,
                                const std::string& text, bool integers);

// The result code as a detail of a message: "E_INVALIDARG 0x80070057".
std::string VUNHostResultDetail(HRESULT hr);

// Why the controller over `repository` refused to write into setting `name` the value typed
// as `text`, whose numbers are `values` (the three components of a colour, else one number;
// none for a boolean): the lock, else the range the repository's schema gives the setting
// ("StaticLOD: 1e9 is outside 0..40"), else the text that was refused.
std::string VUNHostWriteRefusal(VUNSession& session, const char* repository, const std::string& name,
                                const std::vector<double>& values, bool color, const std::string& text,
                                HRESULT hr);

// Why `refuser` (VUNHostSettingAccess::Refuser) refused to write into the
// setting `d` describes (null for a new setting) the value typed as `text`, whose numbers
// are `values`: the lock, else the setting's range, else the text that was refused.
std::string VUNHostWriteRefusal(const VUNSettingDescription* d, const std::string& name,
                                const std::vector<double>& values, const std::string& text, HRESULT hr,
                                const std::string& refuser);

// Why `refuser` (the settings controller when empty) refused to lock or unlock setting `name`.
std::string VUNHostLockRefusal(VUNSession& session, const std::string& name, HRESULT hr,
                               const std::string& refuser = "");
