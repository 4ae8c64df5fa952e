// The host's per-call hooks around every automation operation. The host keeps a journal of
// the calls (binding, interface, method number and name, result) that tests and `vunhost --trace` read;
// with the journal off the hooks do nothing.
#pragma once

#include <string>
#include <vector>

#include "VUNBaseUnknown.h"

struct VUNCallRecord {
  const VUNBaseUnknown* binding;
  int method;
  bool after;      // false: before the call, true: after it
  HRESULT result;  // after the call only
  // The method's name in the binding's dispatch table ("put_StaticLOD"); null when the
  // binding has none or the table does not list the number.
  const char* name = nullptr;
};

// Read on every automation call; a plain flag keeps the hooks free when the journal is off.
extern bool vunCallJournalEnabled;

namespace VUNCallJournal {
void Enable(bool on);
inline bool Enabled() {
  return vunCallJournalEnabled;
}
const std::vector<VUNCallRecord>& Records();
void Clear();
void RecordBefore(VUNBaseUnknown* binding, int method);
void RecordAfter(VUNBaseUnknown* binding, int method, HRESULT result);
}  // namespace VUNCallJournal

// Called before an automation operation with the address of each argument. The hook data
// is the hook's own; its result is advisory and callers ignore it.
template <class... Args>
HRESULT ExitBeforeCall(VUNBaseUnknown* binding, int method, void** hookData, Args*... /*args*/) {
  if (hookData) *hookData = nullptr;
  if (VUNCallJournal::Enabled()) VUNCallJournal::RecordBefore(binding, method);
  return S_OK;
}

// Called after the operation with its result, which the hook could change (this host's
// does not).
template <class... Args>
HRESULT ExitAfterCall(VUNBaseUnknown* binding, int method, void* /*hookData*/, HRESULT* result,
                      Args*... /*args*/) {
  if (VUNCallJournal::Enabled()) VUNCallJournal::RecordAfter(binding, method, result ? *result : S_OK);
  return S_OK;
}
