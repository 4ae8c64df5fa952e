/*
 * Carries out the verbs that work setting by setting. Names are resolved through the scope, and
 * each setting is then read or changed through the access it belongs to. Set, lock, unlock and
 * reset call their accesses even in a dry run, so that refusals show up there as well; SaveIfAsked
 * comes last and is the one place that calls Save. A failure returns before that point, so no
 * access is saved after a refused change.
 */
#include "VUNHostSettingVerbs.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "VUNCallHooks.h"
#include "VUNHostControllerSettingAccess.h"
#include "VUNHostRefusals.h"
#include "VUNHostSettingValue.h"
#include "VUNHostWords.h"
#include "VUNSession.h"

namespace {
// The result code as a detail of a message, " (E_INVALIDARG 0x80070057)", for those who
// trace the calls (--trace); the words before it say what happened.
std::string Detail(HRESULT hr) {
  return VUNCallJournal::Enabled() ? " (" + VUNHostResultDetail(hr) + ")" : "";
}

// Keeps one entry per access, in order of first use, so that three settings of one controller lead
// to a single Save.
void Remember(std::vector<VUNHostSettingAccess*>& used, VUNHostSettingAccess* access) {
  if (std::find(used.begin(), used.end(), access) == used.end()) used.push_back(access);
}

// One value of a list named as "Pixel[3]": the name without the index, and the index; none
// when the name ends in no brackets. `malformed` for brackets that hold no whole number.
std::optional<std::size_t> SplitIndex(std::string& name, bool& malformed) {
  malformed = false;
  const std::size_t open = name.find('[');
  if (open == std::string::npos) return std::nullopt;
  // For "Pixel[3]" `open` is 5 and the size 8, so one character is taken from position 6. For
  // "Pixel[" the count wraps round to a huge number, but substr then starts at the end and gives
  // an empty text, which the next test refuses.
  const std::string digits = name.substr(open + 1, name.size() - open - 2);
  // Nine digits at most keep std::stoul in range: 999999999 fits even a 32-bit unsigned long.
  malformed = open == 0 || name.back() != ']' || digits.empty() || digits.size() > 9 ||
              !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (malformed) return std::nullopt;
  // The name is cut only on success; a malformed one stays as typed.
  name.resize(open);
  return static_cast<std::size_t>(std::stoul(digits));
}
}  // namespace

// Keeps the order and the repeats of the command line. The first unknown name ends the search with
// status 2, before the caller has read or changed a value.
int VUNHostSettingVerbs::FindAll(std::vector<Setting>& settings) const {
  for (const std::string& name : run_.request.words) {
    std::optional<Setting> setting = scope_.Find(name);
    if (!setting) return run_.Fail(scope_.Unknown(name), 2);
    settings.push_back(std::move(*setting));
  }
  return 0;
}

bool VUNHostSettingVerbs::Print(const Setting& setting, HRESULT* failure) const {
  std::vector<double> values;
  const HRESULT hr = setting.access->Read(setting.description, values);
  // Filled in on success as well, so the caller can tell the reason for a false return without a
  // second read.
  if (failure) *failure = hr;
  if (FAILED(hr)) return false;
  std::printf("%s=%s\n", setting.description.name.c_str(),
              VUNHostSettingValue::Format(setting.description, values).c_str());
  return true;
}

int VUNHostSettingVerbs::SaveIfAsked(const std::vector<VUNHostSettingAccess*>& used) const {
  if (!run_.request.save) {
    std::printf("%s\n", VUNHostText("Settings.DryRun").c_str());
    return 0;
  }
  // The journal starts empty here, so that what it holds after the loop comes from the saves and
  // not from the writes before them.
  run_.session.Journal().Clear();
  for (VUNHostSettingAccess* access : used) {
    const HRESULT hr = access->Save();
    // The first failed save ends the run. Accesses saved earlier in the loop are not rolled back,
    // and the session's changes are not printed.
    if (FAILED(hr)) return run_.Fail(VUNHostText("Settings.NotSaved", {access->Title()}) + Detail(hr), 1);
  }
  VUNPrintSessionChanges(run_.session);
  return 0;
}

int VUNHostSettingVerbs::List() {
  for (const auto& access : scope_.Accesses())
    for (const VUNSettingDescription& d : access->Settings()) {
      bool changed = false;
      // With --changed, a setting whose state cannot be told is left out like an unchanged one.
      if (run_.request.changed && (FAILED(access->IsChanged(d, changed)) || !changed)) continue;
      std::vector<double> values;
      const HRESULT hr = access->Read(d, values);
      // These stand for a level or lock the access does not fill in, so the line keeps its five
      // fields.
      std::string level = "?", lock = "?";
      access->LevelAndLock(d, level, lock);
      // Scripts read these fields: they are the same in every language.
      std::printf("%s %s %s \"%s\" \"%s\"\n", d.name.c_str(),
                  VUNHostSettingValue::TypeLabel(d, values).c_str(),
                  SUCCEEDED(hr) ? VUNHostSettingValue::Format(d, values).c_str()
                                : ("(cannot be read" + Detail(hr) + ")").c_str(),
                  level.c_str(), lock.c_str());
    }
  return 0;
}

// An unreadable setting sets the status to 1 but does not end the loop, so the remaining values
// are still printed. List differs: it shows the failure in place of the value and returns 0.
int VUNHostSettingVerbs::Get() {
  std::vector<Setting> settings;
  if (const int status = FindAll(settings)) return status;
  int status = 0;
  for (const Setting& setting : settings) {
    HRESULT hr = S_OK;
    if (!Print(setting, &hr))
      status = run_.Fail(VUNHostText("Settings.CannotRead", {setting.description.name}) + Detail(hr), 1);
  }
  return status;
}

// Works in two passes. The first turns each word into a Write and returns on any bad name or value
// while nothing has been written; the second writes them in order. Checks that need no write
// belong in the first pass, or a bad last word would leave the earlier ones written.
int VUNHostSettingVerbs::Set() {
  struct Write {
    std::string name;
    VUNHostSettingAccess* access;
    std::optional<VUNSettingDescription> known;  // none for a new setting of an open repository
    VUNHostSettingValue value;
    std::string shown;  // the name as typed, for the messages: "Pixel[3]"
  };
  std::vector<Write> writes;
  for (const std::string& word : run_.request.words) {  // everything is checked before anything is written
    // The first equals sign divides the word: "Title=a=b" is the name Title with the text a=b.
    // "=5" is refused here, while "Title=" goes on with an empty text for the parser to judge.
    const size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0)
      return VUNHostUsageError("settings set", VUNHostText("Settings.ExpectedPair", {word}));
    std::string name = word.substr(0, eq);
    // Copied before SplitIndex shortens `name`, so messages can still say "Pixel[3]".
    const std::string shown = name, text = word.substr(eq + 1);
    bool malformed = false;
    const std::optional<std::size_t> index = SplitIndex(name, malformed);
    if (malformed)
      return VUNHostUsageError("settings set", VUNHostText("Settings.ExpectedIndexedPair", {word}));
    std::optional<Setting> setting = scope_.Find(name);
    if (index) {  // one value of a list: the others stay as they are (or as a word before set them)
      // An index needs a list that already exists, so unlike a whole value it cannot start a new
      // setting.
      if (!setting) return run_.Fail(scope_.Unknown(name), 2);
      const VUNSettingDescription& d = setting->description;
      if (!VUNHostSettingValue::IsList(d))
        return run_.Fail(VUNHostText("Settings.SingleValue", {shown, name}), 2);
      std::vector<double> values;
      // Searches backwards for the latest pending value of the same name. With a list 10, 20, 30,
      // Pixel[1]=5 makes 10, 5, 30, and a following Pixel[2]=7 starts from that and makes 10, 5,
      // 7. Reading from the access instead would bring back the 20, since nothing has been written
      // yet.
      const auto earlier = std::find_if(writes.rbegin(), writes.rend(),
                                        [&](const Write& w) { return w.name == name && w.known; });
      if (earlier != writes.rend()) {
        values = earlier->value.numbers;
      } else if (const HRESULT hr = setting->access->Read(d, values); FAILED(hr)) {
        return run_.Fail(VUNHostText("Settings.CannotRead", {name}) + Detail(hr), 1);
      }
      // Indices count from zero: a list of four values takes 0 to 3.
      if (*index >= values.size())
        return run_.Fail(VUNHostText("Settings.IndexOutside", {shown, name, std::to_string(values.size()),
                                                               std::to_string(values.size() - 1)}),
                         2);
      std::string why;
      std::optional<VUNHostSettingValue> value =
          VUNHostSettingValue::ParseOneOf(d, std::move(values), *index, text, why);
      if (!value)
        return run_.Fail(
            VUNHostText("Settings.BadTypedValue", {shown, VUNHostSettingValue::TypeName(d.type), why}), 2);
      writes.push_back({name, setting->access, d, std::move(*value), shown});
      continue;
    }
    // A name no access knows is accepted only when one of them takes new names, as an open
    // repository does.
    VUNHostSettingAccess* access = setting ? setting->access : scope_.TakingNewName();
    if (!access) return run_.Fail(scope_.Unknown(name), 2);
    // Stays empty for a new setting; the parser then gets a null description and has only the text
    // to go by.
    std::optional<VUNSettingDescription> known;
    if (setting) known = std::move(setting->description);
    std::string why;
    std::optional<VUNHostSettingValue> value =
        VUNHostSettingValue::Parse(known ? &*known : nullptr, text, why);
    if (!value)
      return run_.Fail(known ? VUNHostText("Settings.BadTypedValue",
                                           {name, VUNHostSettingValue::TypeName(known->type), why})
                             : VUNHostText("Settings.BadValue", {name, why}),
                       2);
    writes.push_back({name, access, std::move(known), std::move(*value), shown});
  }
  std::vector<VUNHostSettingAccess*> used;
  for (const Write& w : writes) {
    // This runs in a dry run too. A refusal ends the loop with the earlier writes made but Save
    // not called.
    const HRESULT hr = w.access->Write(w.name, w.value);
    if (FAILED(hr))
      return run_.Fail(VUNHostWriteRefusal(w.known ? &*w.known : nullptr, w.shown, w.value.numbers,
                                           w.value.text, hr, w.access->Refuser()) +
                           Detail(hr),
                       1);
    Remember(used, w.access);
  }
  // A dry run shows the values as the routes took them (a real kept as its nearest float).
  if (!run_.request.save)
    for (auto w = writes.begin(); w != writes.end(); ++w) {
      // Prints each name once, at its first place: the search covers the writes before `w` and
      // returns `w` itself when none has the same name. Two words for one list therefore give one
      // line with the final values.
      if (std::find_if(writes.begin(), w, [&](const Write& e) { return e.name == w->name; }) != w) continue;
      // Looked up afresh because a new setting had no description before it was written.
      std::optional<Setting> setting = scope_.Find(w->name);
      if (setting) Print(*setting);
    }
  return SaveIfAsked(used);
}

// Locks are changed one by one in command-line order. A refusal returns at once, so earlier ones
// are changed but not saved.
int VUNHostSettingVerbs::SetLocks(bool locked) {
  std::vector<Setting> settings;
  if (const int status = FindAll(settings)) return status;
  std::vector<VUNHostSettingAccess*> used;
  for (const Setting& setting : settings) {
    const HRESULT hr = setting.access->SetLock(setting.description, locked);
    if (FAILED(hr))
      return run_.Fail(
          VUNHostLockRefusal(run_.session, setting.description.name, hr, setting.access->Refuser()) +
              Detail(hr),
          1);
    Remember(used, setting.access);
  }
  // With --save these lines are left out, and SaveIfAsked prints the session's changes instead.
  if (!run_.request.save)
    for (const Setting& setting : settings)
      std::printf(
          "%s\n",
          VUNHostText(locked ? "Settings.Locked" : "Settings.Unlocked", {setting.description.name}).c_str());
  return SaveIfAsked(used);
}

int VUNHostSettingVerbs::Reset() {
  std::vector<Setting> settings;
  if (const int status = FindAll(settings)) return status;
  // All or nothing: a locked setting keeps every one of them from being reset.
  for (const Setting& setting : settings)
    if (setting.description.locked)
      return run_.Fail(
          VUNHostText("Settings.ResetLocked", {setting.description.name}) + Detail(E_ACCESSDENIED), 1);
  std::vector<VUNHostSettingAccess*> used;
  for (const Setting& setting : settings) Remember(used, setting.access);
  for (VUNHostSettingAccess* access : used) {
    // Names are grouped by access, so each access gets one Reset call with all of its names and
    // can refuse them together.
    std::vector<std::string> names;
    for (const Setting& setting : settings)
      if (setting.access == access) names.push_back(setting.description.name);
    std::string refused;
    const HRESULT hr = access->Reset(names, refused);
    // The check above relies on the descriptions FindAll fetched; the access may still refuse a
    // lock itself, and that gets the same message.
    if (hr == E_ACCESSDENIED && !refused.empty())
      return run_.Fail(VUNHostText("Settings.ResetLocked", {refused}) + Detail(hr), 1);
    if (FAILED(hr))
      return run_.Fail((refused.empty() ? VUNHostText("Settings.NotReset", {access->Title()})
                                        : VUNHostText("Settings.SettingNotReset", {refused})) +
                           Detail(hr),
                       1);
  }
  // Reads the values back after the reset, in the order the names were typed.
  for (const Setting& setting : settings) Print(setting);
  return SaveIfAsked(used);
}

// Static because the constructor dereferences `run.scope`, which is null for this verb.
int VUNHostSettingVerbs::Repositories(const VUNHostSettingRun& run) {
  VUNSettingStore& store = run.session.Store();
  for (const std::string& name : store.RepositoryNames()) {
    VUNSettingRepository* repository = store.Get(name, false);
    if (!repository) continue;
    const auto* controller = VUNHostControllerSettingAccess::ByRepository(name);
    std::printf(
        "%s\n",
        VUNHostText(
            "Settings.Repository",
            {name, std::to_string(repository->Describe().size()),
             repository->Schema().open ? VUNHostText("Settings.RepositoryOpen") : "",
             controller ? VUNHostText("Settings.RepositoryController", {controller->option}) : "",
             repository->FilePath().empty() ? VUNHostText("Summary.None") : repository->FilePath().string()})
            .c_str());
  }
  return 0;
}
