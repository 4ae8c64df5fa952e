/*
 * Keeps the journal of automation calls as one list in the order they are recorded. The hook
 * templates test the flag; the functions here append without testing it.
 */
#include "VUNCallHooks.h"

#include "VUNDispatch.h"

namespace {
// Looked up as the call is made: the binding may be gone when the journal is read.
const char* MethodName(VUNBaseUnknown* binding, int method) {
  // A binding without the dispatch interface or a table gives a null name, and its call is still
  // recorded.
  auto* dispatch = dynamic_cast<VUNIDispatch*>(binding);
  const VUNDispatchTable* table = nullptr;
  if (!dispatch || FAILED(dispatch->GetTypeInfo(0, 0, &table)) || !table) return nullptr;
  const VUNDispatchMethod* m = table->FindByNumber(method);
  return m ? m->name : nullptr;
}

struct Journal {
  std::vector<VUNCallRecord> records;
};
Journal& TheJournal() {
  static Journal j;
  return j;
}
}  // namespace

bool vunCallJournalEnabled = false;

namespace VUNCallJournal {
// Switching off keeps the records already made; Clear empties them.
void Enable(bool on) {
  vunCallJournalEnabled = on;
}
// This is the live list: a later recorded call may reallocate it, which invalidates iterators and
// element pointers.
const std::vector<VUNCallRecord>& Records() {
  return TheJournal().records;
}
void Clear() {
  TheJournal().records.clear();
}
void RecordBefore(VUNBaseUnknown* binding, int method) {
  TheJournal().records.push_back({binding, method, false, S_OK, MethodName(binding, method)});
}
void RecordAfter(VUNBaseUnknown* binding, int method, HRESULT result) {
  TheJournal().records.push_back({binding, method, true, result, MethodName(binding, method)});
}
}  // namespace VUNCallJournal
