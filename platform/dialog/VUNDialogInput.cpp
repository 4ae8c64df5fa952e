#include "VUNDialogInput.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "VUNDialog.h"
#include "VUNDlgDialog.h"
#include "VUNEventLoop.h"
#include "VUNInputText.h"
#include "VUNMsgCatalog.h"
#include "VUNNearestNames.h"

namespace {
std::mutex& EarlyChecksMutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, VUNDialogInput::EarlyCheck, std::less<>>& EarlyChecks() {
  static std::map<std::string, VUNDialogInput::EarlyCheck, std::less<>> checks;
  return checks;
}

// The problem with the value of `key`, by the early check of its last part; empty when none.
std::string CheckEarly(std::string_view key, std::string_view value) {
  const std::size_t slash = key.rfind('/');
  const std::string_view last = key.substr(slash == std::string_view::npos ? 0 : slash + 1);
  VUNDialogInput::EarlyCheck check = nullptr;
  {
    std::lock_guard lock(EarlyChecksMutex());
    auto it = EarlyChecks().find(last);
    if (it != EarlyChecks().end()) check = it->second;
  }
  const std::string expected = check ? check(value) : std::string();
  if (expected.empty()) return {};
  return VUNMsgCatalog::Text("VUNDialogInput", "BadValue", {value, key, expected});
}

// The keys from just below `root` down to `widget`, joined with '/'.
std::string PathOf(const VUNDialog* root, const VUNDialog* widget) {
  std::string path;
  for (const VUNDialog* w = widget; w && w != root; w = w->GetParent())
    path = path.empty() ? w->GetKey().str() : w->GetKey().str() + "/" + path;
  return path;
}

// Whether the ancestor keys, top down, appear in order among the ancestors of `widget`
// below and including `root`.
bool HasAncestors(const VUNDialog* root, const VUNDialog* widget,
                  const std::vector<std::string_view>& parts) {
  std::vector<const VUNDialog*> chain;  // bottom up
  for (const VUNDialog* w = widget->GetParent(); w; w = w->GetParent()) {
    chain.push_back(w);
    if (w == root) break;
  }
  std::size_t next = 0;  // the next ancestor key to find, top down
  for (auto it = chain.rbegin(); it != chain.rend() && next + 1 < parts.size(); ++it)
    if ((*it)->GetKey().str() == parts[next]) ++next;
  return next + 1 == parts.size();
}

void Collect(const VUNDialog* root, const VUNDialog* node, const std::vector<std::string_view>& parts,
             std::vector<VUNDialog*>& found) {
  for (VUNDialog* child : node->GetChildren()) {
    if (child->IsDestructionRequested()) continue;
    if (child->GetKey().str() == parts.back() && HasAncestors(root, child, parts)) found.push_back(child);
    Collect(root, child, parts, found);
  }
}

// The distinct keys of the widgets below `node`, in tree order.
void CollectKeys(const VUNDialog* node, std::vector<std::string>& keys) {
  for (const VUNDialog* child : node->GetChildren()) {
    if (child->IsDestructionRequested()) continue;
    const std::string& key = child->GetKey().str();
    if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    CollectKeys(child, keys);
  }
}

// The shortest key that names `widget` alone below `page`: its own, else qualified by one
// ancestor (the nearest that makes it unique), else its whole path.
std::string ShortNameOf(const VUNDialog* page, const VUNDialog* widget) {
  const std::string own = widget->GetKey().str();
  std::string ignored;
  if (VUNDialogInput::Resolve(page, own, ignored) == widget) return own;
  for (const VUNDialog* a = widget->GetParent(); a && a != page; a = a->GetParent())
    if (!a->GetKey().str().empty() &&
        VUNDialogInput::Resolve(page, a->GetKey().str() + "/" + own, ignored) == widget)
      return a->GetKey().str() + "/" + own;
  return PathOf(page, widget);
}

void CollectInputs(const VUNDialog* page, const VUNDialog* node, std::vector<VUNDialogInput::Key>& keys) {
  for (const VUNDialog* child : node->GetChildren()) {
    if (child->IsDestructionRequested()) continue;
    if (std::string form = child->InputForm(); !form.empty() && !child->GetKey().str().empty())
      keys.push_back({ShortNameOf(page, child), std::move(form)});
    CollectInputs(page, child, keys);
  }
}

// The widgets below `page` that `key` names; false for a malformed key.
bool Find(const VUNDialog* page, std::string_view key, std::vector<VUNDialog*>& found) {
  const std::vector<std::string_view> parts = VUNInputText::Split(key, '/');
  for (std::string_view part : parts)
    if (part.empty()) return false;
  Collect(page, page, parts, found);
  return true;
}
}  // namespace

void VUNDialogInput::RegisterEarlyCheck(const char* key, EarlyCheck check) {
  std::lock_guard lock(EarlyChecksMutex());
  EarlyChecks()[key] = check;
}

bool VUNDialogInput::Play(const VUNDialog* page, const std::vector<std::string>& input,
                          std::string& problem) {
  for (const std::string& in : input) {
    const std::size_t eq = in.find('=');
    const std::string_view text(in);
    problem =
        CheckEarly(text.substr(0, eq), eq == std::string::npos ? std::string_view() : text.substr(eq + 1));
    if (!problem.empty()) return false;
  }
  for (const std::string& in : input) {
    const std::size_t eq = in.find('=');
    const std::string_view text(in);
    if (!Play(page, text.substr(0, eq), eq == std::string::npos ? std::string_view() : text.substr(eq + 1),
              problem))
      return false;
  }
  return true;
}

bool VUNDialogInput::Play(const VUNDialog* page, std::string_view key, std::string_view value,
                          std::string& problem) {
  // OK and Cancel of a panel the page opened.
  if (value == "ok" || value == "cancel") {
    std::vector<VUNDialog*> found;
    if (Find(page, key, found))
      for (VUNDialog* w : found)
        if (auto* panel = dynamic_cast<VUNDlgDialog*>(w)) {
          const VUNInputResult result = panel->PlayInput(value, page);
          if (!result) problem = result.Describe("the panel " + std::string(key), value);
          VUNEventLoop::ProcessPending();
          return result.IsPlayed();
        }
  }
  VUNDialog* widget = Resolve(page, key, problem);
  if (!widget) return false;
  const VUNInputResult result = widget->PlayInput(value, page);
  if (result) return true;
  problem = result.Describe(key, value);
  return false;
}

VUNDialog* VUNDialogInput::Resolve(const VUNDialog* page, std::string_view key, std::string& problem) {
  std::vector<VUNDialog*> found;
  const std::string name(key);
  if (!Find(page, key, found)) {
    problem = "malformed key \"" + name + "\" (an empty part between slashes)";
    return nullptr;
  }
  if (found.empty()) {
    // The last part is the one most likely misspelt: the suggestions are keys of the page.
    const std::size_t slash = name.rfind('/');
    std::vector<std::string> keys;
    CollectKeys(page, keys);
    problem = "unknown key " + name + " on this page" +
              VUNDidYouMean(slash == std::string::npos ? name : name.substr(slash + 1), keys);
    return nullptr;
  }
  if (found.size() > 1) {
    problem = "ambiguous key " + name + " (" + std::to_string(found.size()) + " widgets:";
    for (const VUNDialog* w : found) problem += " " + PathOf(page, w);
    problem += "); qualify it with a parent key";
    return nullptr;
  }
  return found.front();
}

std::vector<VUNDialogInput::Key> VUNDialogInput::Keys(const VUNDialog* page) {
  std::vector<Key> keys;
  if (page) CollectInputs(page, page, keys);
  return keys;
}

std::string VUNDialogInput::NameOf(const VUNDialog* page, const VUNDialog* widget) {
  std::vector<VUNDialog*> same;
  Find(page, widget->GetKey().str(), same);
  return same.size() == 1 ? widget->GetKey().str() : PathOf(page, widget);
}
