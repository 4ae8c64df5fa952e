// The platform's own words come from catalogues: every key its sources give VUNMsgCatalog::Text,
// VUNMsgCatalog::Coded or VUNChangeJournal::Words is in the English catalogue, with a
// placeholder for each part the call gives; and a coded text reads as the text Text gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "VUNMsgCatalog.h"

namespace {
namespace fs = std::filesystem;

const fs::path kSource = VUN_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<int> Placeholders(const std::string& text) {
  std::set<int> numbers;
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (text[i] == '/' && text[i + 1] == 'p' && std::isdigit(static_cast<unsigned char>(text[i + 2])))
      numbers.insert(std::stoi(text.substr(i + 2, 3)));
  return numbers;
}

// The index just past the string or character literal that starts at `i`.
std::size_t SkipLiteral(const std::string& s, std::size_t i) {
  const char quote = s[i++];
  while (i < s.size() && s[i] != quote) i += s[i] == '\\' ? 2 : 1;
  return i + 1;
}

// The arguments of the call whose '(' is at `open`, as written, split at the commas outside
// brackets and literals.
std::vector<std::string> Arguments(const std::string& text, std::size_t open) {
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (std::size_t i = open + 1; i < text.size();) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const std::size_t end = SkipLiteral(text, i);
      arguments.back() += text.substr(i, end - i);
      i = end;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') {
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0)
      arguments.emplace_back();
    else
      arguments.back() += c;
    ++i;
  }
  for (std::string& a : arguments) {
    a.erase(0, a.find_first_not_of(" \n\t"));
    a.erase(a.find_last_not_of(" \n\t") + 1);
  }
  return arguments;
}

// The number of parts a braced list gives ("{a, f(b, c)}" gives two), 0 for none.
int PartCount(const std::string& list) {
  if (list.size() < 2 || list.front() != '{') return -1;
  const std::string inside = "(" + list.substr(1, list.size() - 2) + ")";
  const std::vector<std::string> parts = Arguments(inside, 0);
  return parts.size() == 1 && parts[0].empty() ? 0 : static_cast<int>(parts.size());
}

// A literal's text, or empty when `argument` is no literal.
std::string Literal(const std::string& argument) {
  if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"') return "";
  return argument.substr(1, argument.size() - 2);
}

struct Use {
  std::string where, catalogue, key;
  int parts = 0;
};

// The uses in one source: the catalogue named by a literal, or by a constant of the file
// (`constexpr const char* kWords = "VUNModelReader";`).
std::vector<Use> Uses(const fs::path& path) {
  const std::string text = ReadText(path);
  std::map<std::string, std::string> constants;
  static const std::regex constant(R"re(constexpr const char\* (\w+) = "(\w+)";)re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator(); ++it)
    constants[(*it)[1]] = (*it)[2];
  std::vector<Use> uses;
  const struct {
    const char* call;
    const char* catalogue;  // null: the call's first argument names it
  } calls[] = {{"VUNChangeJournal::Words(", "VUNChangeJournal"},
               {"VUNMsgCatalog::Text(", nullptr},
               {"VUNMsgCatalog::Coded(", nullptr}};
  for (const auto& call : calls) {
    const std::string name = call.call;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
      std::vector<std::string> arguments = Arguments(text, at + name.size() - 1);
      // The function's own declaration and definition name no key.
      if (arguments[0].rfind("const char*", 0) == 0) continue;
      Use use;
      use.where = path.lexically_relative(kSource).string() + ":" +
                  std::to_string(std::count(text.begin(), text.begin() + at, '\n') + 1);
      if (call.catalogue) {
        use.catalogue = call.catalogue;
      } else {
        use.catalogue = constants.count(arguments[0]) ? constants[arguments[0]] : Literal(arguments[0]);
        arguments.erase(arguments.begin());
      }
      // A helper handing its caller's key on (VUNChangeJournal::Words, VUNHostText) names no
      // key itself.
      if (!arguments.empty() && arguments[0] == "key") continue;
      use.key = arguments.empty() ? "" : Literal(arguments[0]);
      use.parts = arguments.size() > 1 ? PartCount(arguments[1]) : 0;
      uses.push_back(use);
    }
  }
  return uses;
}

TEST(PlatformWordsTest, EveryKeyThePlatformUsesIsInItsCatalogueWithItsParts) {
  std::vector<Use> uses;
  for (const char* folder : {"platform", "host", "python"})
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(kSource / folder)) {
      const std::string extension = e.path().extension().string();
      if (!e.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      for (Use& use : Uses(e.path())) uses.push_back(std::move(use));
    }
  std::set<std::string> catalogues;
  std::map<std::string, VUNMsgTable> tables;
  for (const Use& use : uses) {
    SCOPED_TRACE(use.where);
    ASSERT_FALSE(use.catalogue.empty()) << "the catalogue is no literal and no constant of the file";
    ASSERT_FALSE(use.key.empty()) << "the key is no literal";
    ASSERT_GE(use.parts, 0) << "the parts are no braced list";
    catalogues.insert(use.catalogue);
    if (!tables.count(use.catalogue)) {
      const std::string content = ReadText(kSource / "resources" / "msg" / (use.catalogue + ".msg"));
      ASSERT_FALSE(content.empty()) << use.catalogue << ".msg";
      EXPECT_EQ(VUNMsgCatalog::Parse(content, tables[use.catalogue]), 0) << use.catalogue;
    }
    const VUNMsgTable& table = tables[use.catalogue];
    const auto found = table.find(use.key);
    if (found == table.end()) {
      ADD_FAILURE() << use.catalogue << " has no " << use.key;
      continue;
    }
    std::set<int> wanted;
    for (int i = 1; i <= use.parts; ++i) wanted.insert(i);
    EXPECT_EQ(Placeholders(found->second), wanted)
        << use.catalogue << " " << use.key << ": \"" << found->second << "\" for " << use.parts << " parts";
  }
  // The reading finds the calls of each route's catalogue, not none.
  for (const char* catalogue : {"VUNChangeJournal", "VUNSettingDocument", "VUNSettingRepository",
                                "VUNSettingFile", "VUNVRDaemonConfig", "VUNReaderProcess", "VUNModelReader",
                                "VUNDialogInput", "VUNClusterEngine", "VUNLineTypeStandard"})
    EXPECT_TRUE(catalogues.count(catalogue)) << catalogue;
}

class CodedWordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("vun-coded-words-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder_ / "fr");
    std::ofstream(folder_ / "Words.msg")
        << "Plain = \"plain\";\nTwo = \"/p1 and /p2\";\nAt = \"/p1 (at /p2)\";\n";
    std::ofstream(folder_ / "fr" / "Words.msg") << "Two = \"/p1 et /p2\";\n";
    previousFolder_ = VUNMsgCatalog::SetResourceFolder(folder_.string());
    previousLanguage_ = VUNMsgCatalog::SetLanguage("en");
  }
  void TearDown() override {
    VUNMsgCatalog::SetResourceFolder(previousFolder_);
    VUNMsgCatalog::SetLanguage(previousLanguage_);
    fs::remove_all(folder_);
  }
  fs::path folder_;
  std::string previousFolder_, previousLanguage_;
};

// A coded text reads as Text gives it, in the language in force where it is read.
TEST_F(CodedWordsTest, ACodedTextReadsAsTheTextOfItsKey) {
  const struct {
    std::string coded, english, french;
  } cases[] = {
      {VUNMsgCatalog::Coded("Words", "Plain"), "plain", "plain"},
      {VUNMsgCatalog::Coded("Words", "Two", {"1", "b c"}), "1 and b c", "1 et b c"},
      // A coded part is read too.
      {VUNMsgCatalog::Coded("Words", "At", {VUNMsgCatalog::Coded("Words", "Two", {"x", "y"}), "7"}),
       "x and y (at 7)", "x et y (at 7)"},
      // A part's bytes that would end a field or a text do not.
      {VUNMsgCatalog::Coded("Words", "Two", {"a\x1F", "\x1D\x1E"}), "a? and ??", "a? et ??"},
      // A key the catalogue lacks shows its parts, as Text does.
      {VUNMsgCatalog::Coded("Words", "None", {"p"}), "[None: p]", "[None: p]"},
      // Any other text is itself.
      {"not coded", "not coded", "not coded"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    VUNMsgCatalog::SetLanguage("en");
    EXPECT_EQ(VUNMsgCatalog::InWords(c.coded), c.english);
    VUNMsgCatalog::SetLanguage("fr");
    EXPECT_EQ(VUNMsgCatalog::InWords(c.coded), c.french);
  }
  VUNMsgCatalog::SetLanguage("en");
  EXPECT_EQ(VUNMsgCatalog::Text("Words", "Two", {"1", "2"}), "1 and 2");
  EXPECT_EQ(VUNMsgCatalog::Text("Missing", "Two", {"1", "2"}), "[Two: 1, 2]");
}

}  // namespace
