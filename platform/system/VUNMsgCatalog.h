// Message catalogues: the texts a user sees, one file "<name>.msg" per catalogue in the
// resource folders. A file holds UTF-8 lines `Key = "Text";` (the ';' may be left out), with
// `//` comments and the escapes \" \\ \n \t; malformed lines are skipped, files over 1 MiB
// refused. A missing catalogue or key gives the caller's default or the key itself.
//
// Resource folders: the one set with SetResourceFolder, else those of the environment
// variable VUNResourcePath (':'-separated), else the folder "msg" of the application's resources
// (VUNInstallLayout.h). Files are read once per folder and name and then kept.
//
// Languages: the English texts are the files of a resource folder; a translation lives in a
// sub-folder named after its language ("fr/<name>.msg") and gives the texts it has, the English
// ones standing for the keys it lacks. The language is the one set with SetLanguage, else the
// environment's, read as gettext reads it (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG).
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "VUNUnicodeString.h"

// A catalogue's texts by key; looked up by any string type without a copy of the key. Hashed:
// a page looks up every text of its widgets each time it is built.
struct VUNMsgKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
using VUNMsgTable = std::unordered_map<std::string, std::string, VUNMsgKeyHash, std::equal_to<>>;

class VUNMsgCatalog {
 public:
  VUNMsgCatalog();
  ~VUNMsgCatalog();
  VUNMsgCatalog(const VUNMsgCatalog&);
  VUNMsgCatalog& operator=(const VUNMsgCatalog&);

  // Non-zero when the catalogue was found and read.
  int LoadMsgCatalog(const char* name);
  int IsLoaded() const { return table_ != nullptr; }
  const std::string& GetName() const { return name_; }

  // The text of `key`, or the key itself when the catalogue or the key is missing.
  VUNUnicodeString GetCatalogMsg(const char* key) const;
  // False when the catalogue or the key is missing.
  bool FindMsg(const char* key, VUNUnicodeString& text) const;

  // The text of `key` in `catalogue` with /p1, /p2 ... replaced by the parameters (a /pN
  // without its parameter stays). When missing: `defaultText` if given, else the key.
  static VUNUnicodeString BuildMessage(const VUNString& catalogue, const VUNString& key,
                                       const VUNUnicodeString* parameters = nullptr, int count = 0,
                                       const char* defaultText = nullptr);
  static VUNUnicodeString BuildMessage(const VUNString& catalogue, const VUNString& key,
                                       const VUNUnicodeString* parameters, int count,
                                       const VUNUnicodeString& defaultText);
  // The text of `key` in `catalogue` with /p1, /p2 ... replaced by `parts`: the words the
  // platform itself shows (journal lines, file problems, refusals). Every key is a literal at
  // its call, so that a test can read them from the sources; a catalogue or key missing still
  // shows its parts: "[Key: part, part]".
  static std::string Text(const char* catalogue, const char* key,
                          std::initializer_list<std::string_view> parts = {});
  // The same text for another process to put in words: the catalogue, key and parts in one
  // string, made without reading a file or taking a lock, so that a child process may make it
  // after fork. InWords gives the text Text gives for it, and any other string unchanged.
  static std::string Coded(const char* catalogue, const char* key,
                           std::initializer_list<std::string_view> parts = {});
  static std::string InWords(std::string_view text);
  // Replaces /p1 ... /pN in `text`.
  static VUNUnicodeString Substitute(const VUNUnicodeString& text, const VUNUnicodeString* parameters,
                                     int count);

  // Sets the session's resource folder (empty: back to the environment's or the built-in
  // one) and forgets the files read. Returns the folder set before.
  static std::string SetResourceFolder(const std::string& folder);
  static std::vector<std::filesystem::path> GetResourceFolders();
  // A text that names the resource folders GetResourceFolders gives now, without building
  // them: equal texts, equal folders. Caches of what was found in the folders key on it.
  static std::string GetResourceFoldersKey();
  // Forgets the files read, so that changed files are read again.
  static void ClearCache();
  // The names of the catalogues in the resource folders, sorted, each once.
  static std::vector<std::string> ListCatalogues();

  // The language of the texts: "en" for English, which every catalogue has.
  static constexpr const char* kSourceLanguage = "en";
  // Sets the session's language (empty: back to the environment's). Returns the one set before.
  // A language without a folder gives the English texts.
  static std::string SetLanguage(const std::string& language);
  // The language the catalogues are read in now.
  static std::string GetLanguage();
  // "en" and the languages that have a folder in the resource folders, sorted.
  static std::vector<std::string> ListLanguages();
  // The language of ListLanguages that a locale name or a LANGUAGE entry names ("fr",
  // "fr_FR.UTF-8", "fr_CA@euro" give "fr"), else empty ("C", "POSIX", an unknown language).
  static std::string LanguageOf(std::string_view locale);

  // Parses catalogue text into `table`; returns the number of lines skipped as malformed.
  static int Parse(const std::string& content, VUNMsgTable& table);

  // Refused above this size.
  static constexpr std::uintmax_t kMaxFileSize = 1u << 20;

 private:
  std::string name_;
  std::shared_ptr<const VUNMsgTable> table_;
};
