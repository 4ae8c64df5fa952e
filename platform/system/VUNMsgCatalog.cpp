#include "VUNMsgCatalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string_view>

#include "VUNEnv.h"
#include "VUNInstallLayout.h"

extern char** environ;

namespace {

// The variables a lookup depends on, read in one pass over the environment (a page looks
// texts up thousands of times; five getenv calls each scanned it five times). Null: not set.
struct LookupEnv {
  const char* language = nullptr;  // LANGUAGE
  const char* lcAll = nullptr;
  const char* lcMessages = nullptr;
  const char* lang = nullptr;
  const char* resourcePath = nullptr;  // VUNResourcePath
};

// `entry` is "name=value" for `name` (a literal with its '='): the value, else null.
template <std::size_t N>
const char* ValueOf(const char* entry, const char (&name)[N]) {
  return std::strncmp(entry, name, N - 1) == 0 ? entry + N - 1 : nullptr;
}

LookupEnv ReadLookupEnv() {
  LookupEnv env;
  if (!environ) return env;
  // The first entry of a name wins, as with getenv.
  const auto take = [](const char*& slot, const char* value) {
    if (!slot && value) slot = value;
  };
  for (char** at = environ; *at; ++at) {
    const char* entry = *at;
    if (entry[0] == 'L') {
      if (entry[1] == 'A') {
        take(env.language, ValueOf(entry, "LANGUAGE="));
        take(env.lang, ValueOf(entry, "LANG="));
      } else if (entry[1] == 'C') {
        take(env.lcAll, ValueOf(entry, "LC_ALL="));
        take(env.lcMessages, ValueOf(entry, "LC_MESSAGES="));
      }
    } else if (entry[0] == 'V') {
      take(env.resourcePath, ValueOf(entry, "VUNResourcePath="));
    }
  }
  return env;
}

// A variable's value as last seen, to tell whether it changed.
struct SeenValue {
  bool set = false;
  std::string value;
  bool Same(const char* now) const { return now ? set && value == now : !set; }
  void Take(const char* now) {
    set = now != nullptr;
    value = now ? now : "";
  }
};

using Table = VUNMsgTable;

struct CatalogueCache {
  std::mutex mutex;
  std::optional<std::string> folder;    // set by SetResourceFolder
  std::optional<std::string> language;  // set by SetLanguage
  // By file path; null for a file that could not be read.
  std::map<std::string, std::shared_ptr<const Table>> files;
  // By the folders' key, the language and the catalogue's name: what FindCatalogue found
  // (null: none).
  std::map<std::string, std::shared_ptr<const Table>, std::less<>> byName;
  // By the folders' key: the languages that have a folder of catalogues there.
  std::map<std::string, std::vector<std::string>, std::less<>> languages;
  // The environment's language as last worked out, for the values of its variables and the
  // folders' key then (the folders decide which languages there are); forgotten with the
  // files read.
  bool languageKnown = false;
  SeenValue seenLanguage, seenLcAll, seenLcMessages, seenLang;
  std::string languageFoldersKey;
  std::string environmentLanguage;
  // What byName holds for the folders' key and language of the last lookup, by the catalogue's
  // name alone: a page's lookups find their catalogue without building the full key.
  std::string recentFoldersKey, recentLanguage;
  std::unordered_map<std::string, std::shared_ptr<const Table>, VUNMsgKeyHash, std::equal_to<>> recent;
};

// The key of the folders, the cache's lock held.
std::string FoldersKeyLocked(const CatalogueCache& cache, const char* resourcePath) {
  if (cache.folder) return "set\n" + *cache.folder;
  return resourcePath && *resourcePath ? std::string("env\n") + resourcePath : std::string("built-in");
}
std::string FoldersKeyLocked(const CatalogueCache& cache) {
  return FoldersKeyLocked(cache, cache.folder ? nullptr : VUNGetEnv("VUNResourcePath"));
}

CatalogueCache& TheCache() {
  static CatalogueCache cache;
  return cache;
}

// Catalogue names are file names: no separators, no parent references.
bool IsValidName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// A language folder's name: "fr", "pt_BR"; other folders (pictures) are not languages.
bool IsLanguageName(std::string_view name) {
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const std::size_t bar = std::min(name.find('_'), name.size());
  if (bar < 2 || bar > 3 || !std::all_of(name.begin(), name.begin() + bar, lower)) return false;
  return bar == name.size() || (name.size() == bar + 3 && upper(name[bar + 1]) && upper(name[bar + 2]));
}

void SkipSpaces(std::string_view line, std::size_t& i) {
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
}

// One line: `Key = "Text";` with an optional ';' and an optional trailing // comment.
// Returns false for a malformed line; blank and comment lines give true with an empty key.
bool ParseLine(std::string_view line, std::string& key, std::string& text) {
  key.clear();
  text.clear();
  std::size_t i = 0;
  SkipSpaces(line, i);
  if (i == line.size() || line.substr(i, 2) == "//") return true;
  const std::size_t keyStart = i;
  while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '_' ||
                             line[i] == '.' || line[i] == '-'))
    ++i;
  if (i == keyStart) return false;
  key.assign(line.substr(keyStart, i - keyStart));
  SkipSpaces(line, i);
  if (i == line.size() || line[i] != '=') return false;
  ++i;
  SkipSpaces(line, i);
  if (i == line.size() || line[i] != '"') return false;
  ++i;
  bool closed = false;
  while (i < line.size()) {
    const char c = line[i++];
    if (c == '"') {
      closed = true;
      break;
    }
    if (c != '\\') {
      text += c;
      continue;
    }
    if (i == line.size()) return false;
    const char e = line[i++];
    switch (e) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case '"':
        text += '"';
        break;
      case '\\':
        text += '\\';
        break;
      default:
        return false;
    }
  }
  if (!closed) return false;
  SkipSpaces(line, i);
  if (i < line.size() && line[i] == ';') ++i;
  SkipSpaces(line, i);
  return i == line.size() || line.substr(i, 2) == "//";
}

std::shared_ptr<const Table> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > VUNMsgCatalog::kMaxFileSize) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string content;
  content.reserve(static_cast<std::size_t>(size));
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (content.size() > VUNMsgCatalog::kMaxFileSize) return nullptr;  // grew while being read
  auto table = std::make_shared<Table>();
  VUNMsgCatalog::Parse(content, *table);
  return table;
}

// The first of `folders` whose `relative` file could be read, the cache's lock held.
std::shared_ptr<const Table> FirstFileLocked(CatalogueCache& cache,
                                             const std::vector<std::filesystem::path>& folders,
                                             const std::filesystem::path& relative) {
  for (const std::filesystem::path& folder : folders) {
    const std::string path = (folder / relative).string();
    auto it = cache.files.find(path);
    if (it == cache.files.end()) it = cache.files.emplace(path, ReadFile(path)).first;
    if (it->second) return it->second;
  }
  return nullptr;
}

// The language the catalogues are read in now (VUNMsgCatalog::GetLanguage), and the folders'
// key read with it when `foldersKey` is given.
std::string LanguageNow(std::string* foldersKey);

std::shared_ptr<const Table> FindCatalogue(const std::string& name) {
  if (!IsValidName(name)) return nullptr;
  std::string key;
  const std::string language = LanguageNow(&key);
  CatalogueCache& cache = TheCache();
  {
    // Pages load their catalogues each time they are built: a name found before is not
    // looked for again in the folders.
    std::lock_guard<std::mutex> hold(cache.mutex);
    if (cache.recentFoldersKey == key && cache.recentLanguage == language) {
      if (auto it = cache.recent.find(name); it != cache.recent.end()) return it->second;
    } else {
      cache.recent.clear();
      cache.recentFoldersKey = key;
      cache.recentLanguage = language;
    }
    key += '\n' + language + '\n' + name;
    if (auto it = cache.byName.find(key); it != cache.byName.end()) {
      cache.recent.emplace(name, it->second);
      return it->second;
    }
  }
  const std::vector<std::filesystem::path> folders = VUNMsgCatalog::GetResourceFolders();
  std::lock_guard<std::mutex> hold(cache.mutex);
  std::shared_ptr<const Table> found = FirstFileLocked(cache, folders, name + ".msg");
  if (language != VUNMsgCatalog::kSourceLanguage && IsLanguageName(language)) {
    // The translation's texts over the English ones: a key it lacks keeps its English text.
    if (std::shared_ptr<const Table> local =
            FirstFileLocked(cache, folders, std::filesystem::path(language) / (name + ".msg"))) {
      if (found) {
        auto merged = std::make_shared<Table>(*found);
        for (const auto& [k, text] : *local) (*merged)[k] = text;
        found = std::move(merged);
      } else {
        found = std::move(local);
      }
    }
  }
  cache.byName.emplace(std::move(key), found);
  return found;
}

// The names a locale or a LANGUAGE entry offers, most precise first: "fr_CA.UTF-8@euro" gives
// "fr_CA" and "fr"; "C" and "POSIX" give none.
std::vector<std::string> LanguageCandidates(std::string_view locale) {
  locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::vector<std::string> names{std::string(locale)};
  if (const std::size_t bar = locale.find('_'); bar != std::string_view::npos && bar > 0)
    names.emplace_back(locale.substr(0, bar));
  return names;
}

// The first of `locale`'s names that the resource folders have catalogues for (ListLanguages,
// read only for a locale that names a language), else empty.
std::string PickLanguage(std::string_view locale, std::optional<std::vector<std::string>>& available) {
  const std::vector<std::string> names = LanguageCandidates(locale);
  if (names.empty()) return {};
  if (names.front() == VUNMsgCatalog::kSourceLanguage) return names.front();  // always there
  if (!available) available = VUNMsgCatalog::ListLanguages();
  for (const std::string& name : names)
    if (std::find(available->begin(), available->end(), name) != available->end()) return name;
  return {};
}

}  // namespace

VUNMsgCatalog::VUNMsgCatalog() = default;
VUNMsgCatalog::~VUNMsgCatalog() = default;
VUNMsgCatalog::VUNMsgCatalog(const VUNMsgCatalog&) = default;
VUNMsgCatalog& VUNMsgCatalog::operator=(const VUNMsgCatalog&) = default;

int VUNMsgCatalog::LoadMsgCatalog(const char* name) {
  name_ = name ? name : "";
  table_ = FindCatalogue(name_);
  return table_ ? 1 : 0;
}

bool VUNMsgCatalog::FindMsg(const char* key, VUNUnicodeString& text) const {
  if (!table_ || !key) return false;
  const auto it = table_->find(std::string_view(key));
  if (it == table_->end()) return false;
  text = it->second;
  return true;
}

VUNUnicodeString VUNMsgCatalog::GetCatalogMsg(const char* key) const {
  VUNUnicodeString text;
  if (FindMsg(key, text)) return text;
  return key;
}

VUNUnicodeString VUNMsgCatalog::Substitute(const VUNUnicodeString& text, const VUNUnicodeString* parameters,
                                           int count) {
  const std::string& in = text.str();
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    if (in[i] == '/' && i + 2 < in.size() && in[i + 1] == 'p' &&
        std::isdigit(static_cast<unsigned char>(in[i + 2]))) {
      std::size_t j = i + 2;
      int number = 0;
      while (j < in.size() && std::isdigit(static_cast<unsigned char>(in[j])) && number < 100000)
        number = number * 10 + (in[j++] - '0');
      if (parameters && number >= 1 && number <= count) {
        out += parameters[number - 1].str();
        i = j;
        continue;
      }
    }
    out += in[i++];
  }
  return out;
}

namespace {
// A coded text: kCodeStart, the catalogue, the key and each part, each after a kCodeField, and
// kCodeEnd. A part may be a coded text itself; another part's own bytes of these three become
// '?': a part is a name or a number.
constexpr char kCodeStart = '\x1E';
constexpr char kCodeField = '\x1F';
constexpr char kCodeEnd = '\x1D';

bool IsCoded(std::string_view text) {
  return text.size() >= 2 && text.front() == kCodeStart && text.back() == kCodeEnd;
}

// The text of `key` in `catalogue` with its parts, or "[key: part, part]" when missing.
std::string Said(const char* catalogue, const char* key, const std::vector<std::string_view>& parts) {
  VUNMsgCatalog found;
  VUNUnicodeString text;
  if (!found.LoadMsgCatalog(catalogue) || !found.FindMsg(key, text)) {
    std::string shown = std::string("[") + key;
    for (std::size_t i = 0; i < parts.size(); ++i) shown += (i ? ", " : ": ") + std::string(parts[i]);
    return shown + "]";
  }
  std::vector<VUNUnicodeString> values;
  values.reserve(parts.size());
  for (std::string_view part : parts) values.emplace_back(std::string(part));
  return VUNMsgCatalog::Substitute(text, values.data(), static_cast<int>(values.size())).str();
}
}  // namespace

std::string VUNMsgCatalog::Text(const char* catalogue, const char* key,
                                std::initializer_list<std::string_view> parts) {
  return Said(catalogue, key, std::vector<std::string_view>(parts));
}

std::string VUNMsgCatalog::Coded(const char* catalogue, const char* key,
                                 std::initializer_list<std::string_view> parts) {
  std::string coded(1, kCodeStart);
  auto field = [&](std::string_view text) {
    coded += kCodeField;
    if (IsCoded(text)) {
      coded += text;
      return;
    }
    for (const char c : text) coded += c == kCodeStart || c == kCodeField || c == kCodeEnd ? '?' : c;
  };
  coded += catalogue;
  field(key);
  for (std::string_view part : parts) field(part);
  return coded + kCodeEnd;
}

std::string VUNMsgCatalog::InWords(std::string_view text) {
  if (!IsCoded(text)) return std::string(text);
  // The fields at the outer level; a coded part keeps its own separators.
  std::vector<std::string> fields(1);
  int depth = 0;
  for (const char c : text.substr(1, text.size() - 2)) {
    if (c == kCodeField && depth == 0) {
      fields.emplace_back();
      continue;
    }
    depth += c == kCodeStart ? 1 : c == kCodeEnd ? -1 : 0;
    fields.back() += c;
  }
  if (fields.size() < 2) return fields[0];
  std::vector<std::string> words;
  for (std::size_t i = 2; i < fields.size(); ++i) words.push_back(InWords(fields[i]));
  return Said(fields[0].c_str(), fields[1].c_str(),
              std::vector<std::string_view>(words.begin(), words.end()));
}

VUNUnicodeString VUNMsgCatalog::BuildMessage(const VUNString& catalogue, const VUNString& key,
                                             const VUNUnicodeString* parameters, int count,
                                             const char* defaultText) {
  VUNMsgCatalog messages;
  VUNUnicodeString text;
  if (!messages.LoadMsgCatalog(catalogue.ConvertToChar()) || !messages.FindMsg(key.ConvertToChar(), text))
    text = defaultText ? VUNUnicodeString(defaultText) : VUNUnicodeString(key);
  return Substitute(text, parameters, count);
}

VUNUnicodeString VUNMsgCatalog::BuildMessage(const VUNString& catalogue, const VUNString& key,
                                             const VUNUnicodeString* parameters, int count,
                                             const VUNUnicodeString& defaultText) {
  return BuildMessage(catalogue, key, parameters, count, defaultText.ConvertToChar());
}

std::string VUNMsgCatalog::SetResourceFolder(const std::string& folder) {
  CatalogueCache& cache = TheCache();
  std::lock_guard<std::mutex> hold(cache.mutex);
  std::string previous = cache.folder.value_or("");
  if (folder.empty())
    cache.folder.reset();
  else
    cache.folder = folder;
  cache.files.clear();
  cache.byName.clear();
  cache.languages.clear();
  cache.languageKnown = false;
  cache.recent.clear();
  return previous;
}

std::string VUNMsgCatalog::GetResourceFoldersKey() {
  CatalogueCache& cache = TheCache();
  std::lock_guard<std::mutex> hold(cache.mutex);
  return FoldersKeyLocked(cache);
}

std::vector<std::filesystem::path> VUNMsgCatalog::GetResourceFolders() {
  {
    CatalogueCache& cache = TheCache();
    std::lock_guard<std::mutex> hold(cache.mutex);
    if (cache.folder) return {*cache.folder};
  }
  std::vector<std::filesystem::path> folders;
  if (const char* env = VUNGetEnv("VUNResourcePath"); env && *env) {
    std::string_view rest(env);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view part = rest.substr(0, colon);
      if (!part.empty()) folders.emplace_back(std::string(part));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    if (!folders.empty()) return folders;
  }
  folders.push_back(VUNResourceFolder() / "msg");
  return folders;
}

void VUNMsgCatalog::ClearCache() {
  CatalogueCache& cache = TheCache();
  std::lock_guard<std::mutex> hold(cache.mutex);
  cache.files.clear();
  cache.byName.clear();
  cache.languages.clear();
  cache.languageKnown = false;
  cache.recent.clear();
}

std::vector<std::string> VUNMsgCatalog::ListLanguages() {
  CatalogueCache& cache = TheCache();
  std::string key;
  {
    std::lock_guard<std::mutex> hold(cache.mutex);
    key = FoldersKeyLocked(cache);
    if (auto it = cache.languages.find(key); it != cache.languages.end()) return it->second;
  }
  std::vector<std::string> names{kSourceLanguage};
  for (const std::filesystem::path& folder : GetResourceFolders()) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (it->is_directory(ec) && IsLanguageName(name)) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::lock_guard<std::mutex> hold(cache.mutex);
  cache.languages.emplace(std::move(key), names);
  return names;
}

std::string VUNMsgCatalog::SetLanguage(const std::string& language) {
  CatalogueCache& cache = TheCache();
  std::lock_guard<std::mutex> hold(cache.mutex);
  std::string previous = cache.language.value_or("");
  if (language.empty())
    cache.language.reset();
  else
    cache.language = language;
  return previous;
}

std::string VUNMsgCatalog::LanguageOf(std::string_view locale) {
  std::optional<std::vector<std::string>> available;
  return PickLanguage(locale, available);
}

std::string VUNMsgCatalog::GetLanguage() {
  return LanguageNow(nullptr);
}

namespace {
// As gettext: the first entry of LANGUAGE that has catalogues, else the first of LC_ALL,
// LC_MESSAGES and LANG that is set; English when that one has none.
std::string EnvironmentLanguage(const LookupEnv& env) {
  std::optional<std::vector<std::string>> available;
  if (const char* list = env.language; list && *list) {
    std::string_view rest(list);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      if (std::string picked = PickLanguage(rest.substr(0, colon), available); !picked.empty()) return picked;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* locale : {env.lcAll, env.lcMessages, env.lang})
    if (locale && *locale) {
      std::string picked = PickLanguage(locale, available);
      return picked.empty() ? VUNMsgCatalog::kSourceLanguage : picked;
    }
  return VUNMsgCatalog::kSourceLanguage;
}

std::string LanguageNow(std::string* foldersKey) {
  CatalogueCache& cache = TheCache();
  // The environment is read on every call, so that a change of it shows at the next lookup;
  // only the working out is kept while its variables and the folders stay the same.
  const LookupEnv env = ReadLookupEnv();
  std::string key;
  {
    std::lock_guard<std::mutex> hold(cache.mutex);
    key = FoldersKeyLocked(cache, env.resourcePath);
    if (foldersKey) *foldersKey = key;
    if (cache.language) return *cache.language;
    if (cache.languageKnown && cache.languageFoldersKey == key && cache.seenLanguage.Same(env.language) &&
        cache.seenLcAll.Same(env.lcAll) && cache.seenLcMessages.Same(env.lcMessages) &&
        cache.seenLang.Same(env.lang))
      return cache.environmentLanguage;
  }
  std::string language = EnvironmentLanguage(env);
  std::lock_guard<std::mutex> hold(cache.mutex);
  cache.languageKnown = true;
  cache.seenLanguage.Take(env.language);
  cache.seenLcAll.Take(env.lcAll);
  cache.seenLcMessages.Take(env.lcMessages);
  cache.seenLang.Take(env.lang);
  cache.languageFoldersKey = std::move(key);
  cache.environmentLanguage = language;
  return language;
}
}  // namespace

int VUNMsgCatalog::Parse(const std::string& content, VUNMsgTable& table) {
  int skipped = 0;
  std::string_view rest(content);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a UTF-8 byte order mark
  std::string key, text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!ParseLine(line, key, text)) {
      ++skipped;
      continue;
    }
    if (!key.empty()) table[key] = text;
  }
  return skipped;
}

std::vector<std::string> VUNMsgCatalog::ListCatalogues() {
  std::vector<std::string> names;
  for (const std::filesystem::path& folder : GetResourceFolders()) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".msg" && it->is_regular_file(ec))
        names.push_back(it->path().stem().string());
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}
