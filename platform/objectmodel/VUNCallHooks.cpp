/*
 * Stores the journal behind the automation call hooks: one process-wide list of records, appended
 * in the order the hooks report them, and the flag that the inline hooks test before calling in
 * here.
 */
#include "VUNCallHooks.h"

namespace {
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
// Switching the journal off keeps the records made so far; Clear drops them.
void Enable(bool on) {
  vunCallJournalEnabled = on;
}
const std::vector<VUNCallRecord>& Records() {
  return TheJournal().records;
}
void Clear() {
  TheJournal().records.clear();
}
void RecordBefore(VUNBaseUnknown* binding, int method) {
  TheJournal().records.push_back({binding, method, false, S_OK});
}
void RecordAfter(VUNBaseUnknown* binding, int method, HRESULT result) {
  TheJournal().records.push_back({binding, method, true, result});
}
}  // namespace VUNCallJournal
