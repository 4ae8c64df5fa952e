// The host's words come from its catalogue: every key the host code and the Python module use
// is in the English catalogue with a placeholder for each part the call gives, and the French
// catalogue has a text for every key with the same placeholders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "VUNHostRunTest.h"
#include "VUNHostWords.h"
#include "VUNMsgCatalog.h"

namespace {
namespace fs = std::filesystem;

const fs::path kSource = VUN_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

VUNMsgTable ReadCatalogue(const fs::path& path) {
  VUNMsgTable table;
  const std::string content = ReadText(path);
  EXPECT_FALSE(content.empty()) << path;
  EXPECT_EQ(VUNMsgCatalog::Parse(content, table), 0) << path << ": malformed lines";
  return table;
}

// The numbers N of the /pN a text holds.
std::set<int> Placeholders(const std::string& text) {
  std::set<int> numbers;
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '/' && text[i + 1] == 'p' && std::isdigit(static_cast<unsigned char>(text[i + 2])))
      numbers.insert(std::stoi(text.substr(i + 2, 3)));
  return numbers;
}

// One call of VUNHostText or VUNHostHelpText in a source: the keys its first argument names (a ternary names
// two), and the number of parts its list gives.
struct Use {
  std::string where;
  std::vector<std::string> keys;
  int parts = 0;
};

// The index just past the string or character literal that starts at `i`.
std::size_t SkipLiteral(const std::string& s, std::size_t i) {
  const char quote = s[i++];
  while (i < s.size() && s[i] != quote) i += s[i] == '\\' ? 2 : 1;
  return i + 1;
}

// The calls in `text`, read with their brackets balanced and literals skipped.
std::vector<Use> Uses(const std::string& text, const std::string& file) {
  std::vector<Use> uses;
  for (const std::string call : {"VUNHostText(", "VUNHostHelpText("})
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      // The function's own declaration and definition name no key.
      const std::string declared = "std::string ";
      if (at >= declared.size() && text.compare(at - declared.size(), declared.size(), declared) == 0)
        continue;
      Use use;
      use.where = file + ":" + std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1);
      std::size_t i = at + call.size();
      int depth = 0, argument = 0, braceDepth = -1;
      bool partsSeen = false;
      while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
          const std::size_t end = SkipLiteral(text, i);
          if (argument == 0 && depth == 0 && c == '"') use.keys.push_back(text.substr(i + 1, end - i - 2));
          if (braceDepth >= 0 && depth == braceDepth + 1) partsSeen = true;
          i = end;
          continue;
        }
        if (c == '(' || c == '{' || c == '[') {
          if (c == '{' && argument == 1 && depth == 0) braceDepth = depth;
          ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
          if (depth == 0) break;
          --depth;
        } else if (c == ',' && depth == 0) {
          ++argument;
        } else if (c == ',' && braceDepth >= 0 && depth == braceDepth + 1) {
          ++use.parts;
        } else if (braceDepth >= 0 && depth == braceDepth + 1 &&
                   !std::isspace(static_cast<unsigned char>(c))) {
          partsSeen = true;
        }
        ++i;
      }
      if (partsSeen) ++use.parts;
      uses.push_back(use);
    }
  return uses;
}

std::vector<Use> AllUses() {
  std::vector<Use> uses;
  for (const char* folder : {"host", "host/shared", "python"})
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource / folder)) {
      const fs::path& path = entry.path();
      if (path.extension() != ".cpp" && path.extension() != ".h") continue;
      for (Use& use : Uses(ReadText(path), (fs::path(folder) / path.filename()).string()))
        uses.push_back(std::move(use));
    }
  return uses;
}

class HostWordsTest : public ::testing::Test {
 protected:
  const VUNMsgTable english_ = ReadCatalogue(kSource / "resources/msg/VUNHost.msg");
  const VUNMsgTable french_ = ReadCatalogue(kSource / "resources/msg/fr/VUNHost.msg");
};

TEST_F(HostWordsTest, EveryKeyTheCodeUsesIsInTheEnglishCatalogueWithAPlaceholderPerPart) {
  const std::vector<Use> uses = AllUses();
  ASSERT_GT(uses.size(), 100u) << "the sources were not found under " << kSource;
  std::set<std::string> used;
  for (const Use& use : uses) {
    // A key computed at run time would escape this check: every call names its keys.
    ASSERT_FALSE(use.keys.empty()) << use.where << ": the key is not a literal";
    for (const std::string& key : use.keys) {
      used.insert(key);
      const auto text = english_.find(key);
      if (text == english_.end()) {
        ADD_FAILURE() << use.where << ": " << key << " is not in VUNHost.msg";
        continue;
      }
      std::set<int> expected;
      for (int n = 1; n <= use.parts; ++n) expected.insert(n);
      EXPECT_EQ(Placeholders(text->second), expected)
          << use.where << ": " << key << " = \"" << text->second << "\" is given " << use.parts << " parts";
    }
  }
  // A text no code shows is a key misspelt on one side.
  for (const auto& [key, text] : english_) EXPECT_TRUE(used.count(key)) << key << " is used by no code";
}

TEST_F(HostWordsTest, EveryEnglishTextHasAFrenchOneWithTheSamePlaceholders) {
  for (const auto& [key, text] : english_) {
    const auto french = french_.find(key);
    if (french == french_.end()) {
      ADD_FAILURE() << key << " has no French text";
      continue;
    }
    EXPECT_EQ(Placeholders(french->second), Placeholders(text)) << key << ": \"" << french->second << "\"";
    EXPECT_FALSE(french->second.empty()) << key;
  }
  for (const auto& [key, text] : french_) EXPECT_TRUE(english_.count(key)) << key << " is only in French";
}

TEST_F(HostWordsTest, TheReadingOfTheCallsCountsKeysAndParts) {
  const std::vector<Use> uses = Uses(
      "VUNHostText(\"A.B\");\n"
      "VUNHostText(on ? \"A.On\" : \"A.Off\", {name});\n"
      "VUNHostText(\"A.C\", {f(a, b), \"x, y\", std::string(\"z\")});\n"
      "VUNHostText(\"A.D\", {VUNHostText(\"A.E\", {p, q}), r});\n"
      "VUNHostText(key);\n"
      "std::string VUNHostText(const char* key, std::initializer_list<std::string_view> parts) {\n",
      "t");
  ASSERT_EQ(uses.size(), 6u);
  const std::vector<std::vector<std::string>> keys = {{"A.B"}, {"A.On", "A.Off"}, {"A.C"},
                                                      {"A.D"}, {"A.E"},           {}};
  const std::vector<int> parts = {0, 1, 3, 2, 2, 0};
  for (std::size_t i = 0; i < uses.size(); ++i) {
    EXPECT_EQ(uses[i].keys, keys[i]) << i;
    EXPECT_EQ(uses[i].parts, parts[i]) << i;
  }
}

TEST(HostTextTest, PartsReplaceThePlaceholdersAndAMissingKeyStillShowsThem) {
  const std::string previous = VUNMsgCatalog::SetResourceFolder((kSource / "resources/msg").string());
  EXPECT_EQ(VUNHostText("Settings.IndexOutside", {"Pixel[9]", "Pixel", "4", "3"}),
            "Pixel[9]: Pixel has 4 values, Pixel[0] to Pixel[3]");
  // A part that holds a placeholder's form is shown as it is.
  EXPECT_EQ(VUNHostText("Usage.UnknownOption", {"/p1"}), "unknown option /p1");
  EXPECT_EQ(VUNHostText("No.Such.Key", {"a", "b"}), "[No.Such.Key: a, b]");
  EXPECT_EQ(VUNHostText("No.Such.Key"), "[No.Such.Key]");
  VUNMsgCatalog::SetResourceFolder(previous);
}

// vunhost takes its words from the catalogue it finds: with the French texts in the place of
// the English ones it speaks French, while the names, numbers and files it prints and writes
// stay as they are.
class HostWordsRunTest : public VUNHostRunTest {
 protected:
  // The environment of a run whose resource folder holds every catalogue, the host's in French.
  std::string French() {
    const fs::path msg = root_ / "msg";
    fs::create_directories(msg);
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "resources/msg"))
      if (entry.is_regular_file() && entry.path().extension() == ".msg")
        fs::copy_file(entry.path(), msg / entry.path().filename());
    fs::copy_file(kSource / "resources/msg/fr/VUNHost.msg", msg / "VUNHost.msg",
                  fs::copy_options::overwrite_existing);
    return "VUNResourcePath='" + msg.string() + "'";
  }
};

TEST_F(HostWordsRunTest, AFrenchCatalogueMakesTheMessagesFrenchAndKeepsNamesNumbersAndFiles) {
  const std::string french = French();
  struct Case {
    const char* arguments;
    int status;
    const char* english;
    const char* inFrench;
  } cases[] = {
      {"settings set StaticLOD=7 --dry-run", 0, "dry run: nothing was saved",
       "essai à blanc : rien n'a été enregistré"},
      {"settings set StaticLOD=1e9", 1, "StaticLOD: 1e9 is outside 0..40",
       "StaticLOD : 1e9 est hors de 0..40"},
      {"settings get StaticLD", 2, "unknown attribute StaticLD (did you mean StaticLOD",
       "attribut inconnu StaticLD (vouliez-vous dire StaticLOD"},
      {"frobnicate", 2, "unknown command frobnicate", "commande inconnue frobnicate"},
      {"options --page Nope", 2, "no page titled \"Nope\"", "aucune page intitulée « Nope »"},
      {"run --press ok", 2, "COMMAND is required", "COMMAND est obligatoire"},
      {"", 0, "look level: 2", "niveau d'apparence : 2"},
      {"--help", 0, "Run 'vunhost COMMAND --help' for the options of a command.",
       "Lancez 'vunhost COMMAND --help' pour les options d'une commande."},
  };
  // What a key missing from the catalogue shows instead of its text.
  const std::regex bareKey(R"(\[[A-Z][A-Za-z0-9]*\.[A-Za-z0-9.]+[\]:])");
  ASSERT_TRUE(std::regex_search("x [Settings.DryRun] y [Run.Ended: VUNCmdGauge]", bareKey));
  for (const Case& c : cases) {
    const VUNHostRun en = Host(c.arguments), fr = Host(c.arguments, french);
    EXPECT_EQ(en.status, c.status) << c.arguments << "\n" << en.err;
    EXPECT_EQ(fr.status, c.status) << c.arguments << "\n" << fr.err;
    EXPECT_NE((en.out + en.err).find(c.english), std::string::npos) << c.arguments << "\n"
                                                                    << en.out << en.err;
    EXPECT_NE((fr.out + fr.err).find(c.inFrench), std::string::npos) << c.arguments << "\n"
                                                                     << fr.out << fr.err;
    EXPECT_EQ((fr.out + fr.err).find(c.english), std::string::npos) << c.arguments;
    EXPECT_FALSE(std::regex_search(fr.out + fr.err, bareKey)) << c.arguments << "\n" << fr.out << fr.err;
  }

  // What a setting's line and its file say is the same in both languages.
  const fs::path file = user_ / "Visualization.toml";
  const VUNHostRun en = Host("settings set StaticLOD=7");
  ASSERT_EQ(en.status, 0) << en.err;
  const std::string written = Slurp(file);
  fs::remove(file);
  const VUNHostRun fr = Host("settings set StaticLOD=7", french);
  ASSERT_EQ(fr.status, 0) << fr.err;
  EXPECT_EQ(Slurp(file), written);
  EXPECT_EQ(Host("settings get StaticLOD", french).out, Host("settings get StaticLOD").out);
  EXPECT_EQ(Host("settings list", french).out, Host("settings list").out);
}
}  // namespace
