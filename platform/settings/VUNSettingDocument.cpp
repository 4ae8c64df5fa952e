/*
 * Turns repository values into TOML text and brings such text back in two phases. Read parses the
 * text and asks each repository about each statement, filling the problems and changes without
 * writing anything. Apply relies on the tables Read kept in Impl, so it comes after Read, and it
 * refuses while a problem stands. It checks and writes each statement again, remembering the
 * previous values, and then saves the repositories inside one transaction. A failure on the way
 * restores both memory and files.
 */
#include "VUNSettingDocument.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "VUNFileOperations.h"
#include "VUNMsgCatalog.h"
#include "VUNSettingFile.h"
#include "VUNSettingRepository.h"
#include "VUNSettingTransaction.h"

namespace {
// A count of 0 leaves the form to the present value: three numbers are written as an array, a
// single one as a plain scalar.
bool IsArray(const VUNSettingDescription& d) {
  return d.type == VUNSettingType::Color || d.count > 1 || (d.count == 0 && d.value.size() != 1);
}
}  // namespace

struct VUNSettingDocument::Impl {
  VUNSettingStore& store;
  VUNSettingDocumentData data;
  std::vector<Problem> problems;
  std::vector<Change> changes;

  explicit Impl(VUNSettingStore& s) : store(s) {}

  void Add(int line, std::string text, bool locked = false) {
    problems.push_back({line, std::move(text), locked});
  }

  // The repositories written by Apply, with the values their changed settings had before.
  struct Written {
    // An empty vector in before marks a setting that had no value, which Restore must reset
    // instead of writing.
    VUNSettingRepository* repository = nullptr;
    std::vector<std::pair<std::string, std::vector<double>>> before;
  };

  // Restores the values in the repositories only; the files are the business of Apply's undo.
  static void Restore(const std::vector<Written>& written) {
    for (const Written& w : written)
      for (const auto& [name, values] : w.before) {
        const char* key = name.c_str();
        if (values.empty())
          w.repository->ResetToAdminValues(&key, 1);  // a new setting of an open repository: no value again
        else
          w.repository->WriteSetting(key, values.data(), static_cast<int>(values.size()));
      }
  }
};

std::string VUNSettingDocument::Export(VUNSettingStore& store, const std::vector<std::string>& repositories,
                                       bool all) {
  const std::vector<std::string> names = repositories.empty() ? store.RepositoryNames() : repositories;
  std::string out = all ? "# vun settings: every value in force\n"
                        : "# vun settings: the values that differ from the administrator settings\n";
  std::vector<std::string> done;
  for (const std::string& name : names) {
    VUNSettingRepository* repository = store.Get(name, false);
    // A repository named twice still gets one table: a document holds each name once.
    if (!repository || std::find(done.begin(), done.end(), name) != done.end()) continue;
    done.push_back(name);
    std::string body;
    for (const VUNSettingDescription& d : repository->Describe()) {
      // Without all, a value equal to the administrator's is left out, so the importing seat keeps
      // its own administrator value there.
      if (d.value.empty() || (!all && d.value == d.adminValue)) continue;
      body += VUNFormatTomlKey(d.name) + " = " +
              VUNFormatSettingValue(d.type, IsArray(d), d.value.data(), static_cast<int>(d.value.size()),
                                    d.single) +
              "\n";
    }
    // The header waits until the body is known, so a repository with nothing to write leaves no
    // empty table.
    if (!body.empty()) out += "\n[" + VUNFormatTomlKey(name) + "]\n" + body;
  }
  return out;
}

VUNSettingDocument::VUNSettingDocument(VUNSettingStore& store) : impl_(std::make_unique<Impl>(store)) {}
VUNSettingDocument::~VUNSettingDocument() = default;

bool VUNSettingDocument::ReadFile(const std::filesystem::path& path, std::string& error) {
  std::string bytes;
  VUNFileIdentity identity;
  switch (VUNReadFileLimited(path, VUNSettingFileMaxSize, bytes, identity, error)) {
    case VUNReadStatus::Missing:
      error = VUNMsgCatalog::Text("VUNSettingDocument", "Document.NoSuchFile");
      return false;
    // The error text is the one VUNReadFileLimited was given to fill.
    case VUNReadStatus::Failed:
      return false;
    case VUNReadStatus::Ok:
      break;
  }
  Read(bytes);
  return true;
}

// CheckFileItem decides where a statement goes: S_OK makes it a change, S_FALSE means the value is
// in force already and it is listed nowhere, and a failure makes it a problem.
void VUNSettingDocument::Read(std::string_view text) {
  Impl& m = *impl_;
  m.problems.clear();
  m.changes.clear();
  m.data = VUNParseSettingDocument(text);
  for (const VUNSettingFileDamage& d : m.data.damaged) m.Add(d.line, d.reason);
  for (const VUNSettingFileItem& item : m.data.outside)
    m.Add(item.line, VUNMsgCatalog::Text("VUNSettingDocument", "Document.Outside", {VUNPrintable(item.key)}));
  for (const VUNSettingFileTable& table : m.data.tables) {
    VUNSettingRepository* repository = m.store.Get(table.name, false);
    if (!repository) {
      m.Add(table.line, table.name == "locks"
                            ? VUNMsgCatalog::Text("VUNSettingDocument", "Document.Locks")
                            : VUNMsgCatalog::Text("VUNSettingDocument", "Document.UnknownRepository",
                                                  {VUNPrintable(table.name)}));
      continue;
    }
    // Settings the import adds to an open repository count against its limit together.
    const std::vector<std::string> held = repository->SettingNames();
    // Starts with the settings already held and grows with each new name. If one place is left and
    // the table adds three names, the first fits and the second is reported; full keeps the third
    // from repeating the message.
    std::set<std::string, std::less<>> names(held.begin(), held.end());
    bool full = false;
    for (const VUNSettingFileItem& item : table.items) {
      std::string why;
      HRESULT hr = repository->CheckFileItem(item, why);
      const std::string setting = table.name + "." + VUNPrintable(item.key);
      if (hr == S_OK && repository->Schema().open && !names.count(item.key)) {
        names.insert(item.key);
        if (names.size() > VUNSettingOpenMaxSettings && !full) {
          full = true;
          hr = E_INVALIDARG;
          why = VUNMsgCatalog::Text("VUNSettingDocument", "Document.TooMany",
                                    {std::to_string(VUNSettingOpenMaxSettings), std::to_string(held.size())});
        }
      }
      // A refusal with E_ACCESSDENIED is marked as a lock's, which IsMalformed does not count
      // against the document.
      if (FAILED(hr)) {
        m.Add(item.line, VUNMsgCatalog::Text("VUNSettingDocument", "Document.Problem", {setting, why}),
              hr == E_ACCESSDENIED);
      } else if (hr == S_OK) {
        // Cuts the statement at item.trailing. The clamps keep the end inside the text and not
        // before the beginning, since a negative length would wrap around in size_t.
        const std::size_t end = std::max(item.span.begin, std::min(item.trailing, text.size()));
        m.changes.push_back({item.line, table.name, item.key,
                             VUNPrintable(text.substr(item.span.begin, end - item.span.begin), 200)});
      }
    }
  }
  // Problems were gathered by source (damage, statements outside, tables), so they are brought
  // into line order here; those on one line keep the order in which they were found.
  std::stable_sort(m.problems.begin(), m.problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
}

const std::vector<VUNSettingDocument::Problem>& VUNSettingDocument::Problems() const {
  return impl_->problems;
}

bool VUNSettingDocument::IsMalformed() const {
  return std::any_of(impl_->problems.begin(), impl_->problems.end(),
                     [](const Problem& p) { return !p.locked; });
}

const std::vector<VUNSettingDocument::Change>& VUNSettingDocument::Changes() const {
  return impl_->changes;
}

HRESULT VUNSettingDocument::Apply(bool save, std::string& error) {
  Impl& m = *impl_;
  // Problems that come only from locks refuse the import too, although IsMalformed is false for
  // them.
  if (!m.problems.empty()) {
    error = VUNMsgCatalog::Text("VUNSettingDocument", "Document.HasProblems");
    return E_FAIL;
  }
  std::vector<Impl::Written> written;
  for (const VUNSettingFileTable& table : m.data.tables) {
    VUNSettingRepository* repository = m.store.Get(table.name, false);
    if (!repository) continue;
    // Taken before the first write to this repository, so it holds the values to go back to.
    std::map<std::string, std::vector<double>> before;
    for (const VUNSettingDescription& d : repository->Describe()) before[d.name] = d.value;
    Impl::Written w;
    w.repository = repository;
    for (const VUNSettingFileItem& item : table.items) {
      std::string why;
      const HRESULT check = repository->CheckFileItem(item, why);
      if (check == S_FALSE) continue;  // the value in force already
      // Recorded before the write, so a write that fails is undone as well. A name the repository
      // did not describe gets an empty vector from the map, which Restore takes as no value.
      if (check == S_OK) w.before.emplace_back(item.key, before[item.key]);
      // Read checked every statement: a refusal now is the store's, and refuses the whole.
      if (check != S_OK || FAILED(repository->WriteFileItem(item))) {
        // The current repository joins the list first, because its earlier statements may have
        // been written already.
        written.push_back(std::move(w));
        Impl::Restore(written);
        const std::string line = std::to_string(item.line),
                          setting = table.name + "." + VUNPrintable(item.key);
        error = why.empty()
                    ? VUNMsgCatalog::Text("VUNSettingDocument", "Document.Refused", {line, setting})
                    : VUNMsgCatalog::Text("VUNSettingDocument", "Document.RefusedWhy", {line, setting, why});
        return E_FAIL;
      }
    }
    // A repository whose values were all in force already is not listed, and so is not saved.
    if (!w.before.empty()) written.push_back(std::move(w));
  }
  if (!save) return S_OK;
  // The files change together: a kill before the end leaves a journal that the next start
  // undoes; a failure here undoes the files at once.
  VUNSettingTransaction transaction(m.store);
  // The order matters: the transaction puts the files back, Restore puts the memory back, and only
  // then can the saves write the previous values. Saving before Restore would store the refused
  // ones again.
  auto undo = [&](std::size_t saved) {
    std::string why;
    transaction.Undo(why);
    Impl::Restore(written);
    // The files hold the previous values again; these saves find them so (or write them).
    for (std::size_t j = 0; j < saved; ++j) written[j].repository->SaveRepository();
  };
  for (std::size_t k = 0; k < written.size(); ++k) {
    const HRESULT hr = written[k].repository->SaveRepository();
    if (SUCCEEDED(hr)) continue;
    // Only the repositories before k were saved: if the third save fails, k is 2 and the first two
    // are saved again.
    undo(k);
    error =
        VUNMsgCatalog::Text("VUNSettingDocument", "Document.NotSaved", {written[k].repository->GetName()});
    return hr;
  }
  std::string why;
  if (!transaction.Commit(why)) {
    undo(written.size());
    error = VUNMsgCatalog::Text("VUNSettingDocument", "Document.NotSavedTogether", {why});
    return E_FAIL;
  }
  return S_OK;
}
