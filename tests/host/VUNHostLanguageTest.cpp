// vunhost in French: chosen by the environment or --lang; the same files written as in English,
// every text of every tab translated (no bare key), and pictures as wide as the English ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VUNHostRunTest.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kFrench = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8";
constexpr const char* kEnglish = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8";

class HostLanguageTest : public VUNHostRunTest {
 protected:
  // Every file under the user's folder, by its path there, then the folder emptied.
  std::map<std::string, std::string> TakeUserFiles() {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(user_))
      if (e.is_regular_file()) files[fs::relative(e.path(), user_).string()] = Slurp(e.path());
    for (const fs::directory_entry& e : fs::directory_iterator(user_)) fs::remove_all(e.path());
    return files;
  }
  // The width of a PNG file, from its header.
  static std::uint32_t PngWidth(const fs::path& path) {
    const std::string data = Slurp(path);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return 0;
    std::uint32_t width = 0;
    for (int i = 16; i < 20; ++i)
      width = (width << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
    return width;
  }
};

// One line of a tab's text print: the widget's class and key, the text it shows, its help.
struct PrintedWidget {
  std::string kind, key, shown, help;
};

std::vector<PrintedWidget> Widgets(const std::string& print) {
  static const std::regex line(
      R"re(^\s*(\S+) "([^"]*)" .*?(?:help="((?:[^"\\]|\\.)*)" .*)?shown "((?:[^"\\]|\\.)*)"$)re");
  std::vector<PrintedWidget> widgets;
  std::istringstream in(print);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) widgets.push_back({m[1], m[2], m[4], m[3]});
  }
  return widgets;
}

// The numbers of a text in order: what a French line must give as the English one does.
std::vector<std::string> Numbers(const std::string& text) {
  static const std::regex number(R"([0-9]+(\.[0-9]+)?)");
  std::vector<std::string> numbers;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    numbers.push_back(it->str());
  return numbers;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A French output against the English one: line for line the same numbers, none of the English
// words given, and no catalogue key shown bare ("[Viewer.Redraw: 1]").
void ExpectFrenchOf(const std::string& english, const std::string& french,
                    std::initializer_list<const char*> englishWords) {
  const std::vector<std::string> en = SplitLines(english), fr = SplitLines(french);
  ASSERT_EQ(fr.size(), en.size()) << english << "\n" << french;
  static const std::regex bareKey(R"(\[[A-Z][A-Za-z]*\.[A-Za-z.]+[]:])");
  for (std::size_t i = 0; i < en.size(); ++i) {
    SCOPED_TRACE(en[i] + "\n" + fr[i]);
    EXPECT_EQ(Numbers(fr[i]), Numbers(en[i]));
    EXPECT_FALSE(std::regex_search(fr[i], bareKey));
    for (const char* word : englishWords) EXPECT_EQ(fr[i].find(word), std::string::npos) << word;
  }
}

TEST_F(HostLanguageTest, TheEnvironmentOrLangChoosesTheLanguage) {
  const struct {
    const char* arguments;
    const char* environment;
    const char* title;
  } cases[] = {
      {"", kFrench, "tab \"Performances\" "},
      {"", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=fr_CA@euro", "tab \"Performances\" "},
      {"", "LANGUAGE=de:fr LC_ALL= LC_MESSAGES= LANG=C", "tab \"Performances\" "},
      {"", "LANGUAGE= LC_ALL=C LC_MESSAGES= LANG=fr_FR.UTF-8", "tab \"Performance\" "},
      {"", kEnglish, "tab \"Performance\" "},
      {"--lang en", kFrench, "tab \"Performance\" "},
      {"--lang fr", kEnglish, "tab \"Performances\" "},
  };
  for (const auto& c : cases) {
    const VUNHostRun run = Host(std::string(c.arguments) + " options --page Performance", c.environment);
    EXPECT_EQ(run.status, 0) << c.arguments << " " << c.environment << "\n" << run.err;
    EXPECT_EQ(run.out.rfind(c.title, 0), 0u) << c.arguments << " " << c.environment << "\n"
                                             << run.out.substr(0, 80);
  }
  const VUNHostRun refused = Host("--lang de options");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(Lines(refused.err, {"--lang", "en, fr", "de"}), 1) << refused.err;
  EXPECT_EQ(Lines(Host("--help").out, "--lang LANG"), 1);
  // The help is made before the command line is read: --lang still chooses its language.
  for (const char* arguments : {"--lang fr settings --help", "--lang=fr settings --help"}) {
    const VUNHostRun help = Host(arguments, kEnglish);
    EXPECT_EQ(help.status, 0) << arguments;
    EXPECT_EQ(help.out.rfind("lit, écrit et verrouille", 0), 0u) << arguments << "\n"
                                                                 << help.out.substr(0, 80);
  }
}

// A tab is found by its English title in every language, and by its French title in French.
TEST_F(HostLanguageTest, ATabIsFoundByItsShownOrItsEnglishTitle) {
  for (const char* page : {"Performance", "Performances"}) {
    const VUNHostRun run = Host(std::string("options --page ") + page, kFrench);
    EXPECT_EQ(run.status, 0) << page << "\n" << run.err;
    EXPECT_EQ(run.out.rfind("tab \"Performances\" ", 0), 0u) << page;
  }
  EXPECT_EQ(Host("options --page Performances", kEnglish).status, 2);
}

// One route of each tab, played in English then in French: the same bytes in the same files.
TEST_F(HostLanguageTest, AFrenchSessionWritesTheFilesAnEnglishOneWrites) {
  const char* const routes[] = {
      "--page Performance --do StaticSlider=2 --do FPSCheckButton=on --do PerfoIsopar=on",
      "--page Visualization --do EdgesLines=on --do ColorBackgroundMode=off",
      "--page Navigation --do GravityCheckButton=on --do FollowGroundButton=on --do HeightEditor=-12.5 "
      "--do CustomSpeed=on",
      "--page Linetype --do LineViewer=12 --do BiLineViewer=open:20 --do BiDimViewer=click:0,0 "
      "--do BiDimViewer=double:10,0 --do BiDimEditor=ok --do LinetypeEditor=ok --do LineViewer=13 "
      "--do MonoDimButton=click --do MonoDimViewer=0 --do MonoDimRatioSpinner=17 --do MonoDimEditor=ok",
      "--page Thickness --do ThicknessList=0,1,3 --do ThicknessList=2,2,1.25 --do SystemFonts=off",
      "--page VR --do VRGlider=on --do MaxFreq=25",
      "--page VRML --do SaveEdgesButton=on --do CreaseAngleSpinner=1.5 --do ImportUnit=1",
  };
  for (const char* route : routes) {
    SCOPED_TRACE(route);
    const std::string command = std::string("options ") + route + " --press ok";
    const VUNHostRun english = Host(command, kEnglish);
    ASSERT_EQ(english.status, 0) << english.err;
    const std::map<std::string, std::string> written = TakeUserFiles();
    EXPECT_FALSE(written.empty());
    const VUNHostRun french = Host(command, kFrench);
    ASSERT_EQ(french.status, 0) << french.err;
    const std::map<std::string, std::string> writtenInFrench = TakeUserFiles();
    EXPECT_EQ(writtenInFrench.size(), written.size());
    for (const auto& [path, content] : written) {
      const auto it = writtenInFrench.find(path);
      if (it == writtenInFrench.end())
        ADD_FAILURE() << path << " is not written in French";
      else
        EXPECT_EQ(it->second, content) << path;
    }
  }
}

// Every widget of every tab that shows a text in English shows a French one, never its key or
// a catalogue key; the widgets, their keys and their order are the same in both languages.
TEST_F(HostLanguageTest, EveryTabShowsFrenchTextsAndNoBareKey) {
  const VUNHostRun english = Host("options", kEnglish), french = Host("options", kFrench);
  ASSERT_EQ(english.status, 0) << english.err;
  ASSERT_EQ(french.status, 0) << french.err;
  const std::vector<PrintedWidget> en = Widgets(english.out), fr = Widgets(french.out);
  ASSERT_GT(en.size(), 300u);
  ASSERT_EQ(fr.size(), en.size());
  static const std::regex catalogueKey(
      R"(^[A-Za-z0-9_]+(\.[A-Za-z0-9_]+)*\.(Title|ShortHelp|LongHelp|Label|Text|Help)$)");
  int translated = 0;
  for (std::size_t i = 0; i < en.size(); ++i) {
    SCOPED_TRACE(en[i].kind + " \"" + en[i].key + "\"");
    EXPECT_EQ(fr[i].kind, en[i].kind);
    EXPECT_EQ(fr[i].key, en[i].key);
    if (en[i].shown != en[i].key) {
      EXPECT_NE(fr[i].shown, fr[i].key) << "\"" << en[i].shown << "\"";
      EXPECT_EQ(fr[i].shown.empty(), en[i].shown.empty());
    }
    EXPECT_FALSE(std::regex_match(fr[i].shown, catalogueKey)) << fr[i].shown;
    EXPECT_EQ(fr[i].help.empty(), en[i].help.empty());
    if (!en[i].help.empty()) {
      EXPECT_NE(fr[i].help, en[i].help);
    }
    translated += fr[i].shown != en[i].shown;
  }
  EXPECT_GT(translated, 100);
  for (const char* tab : {"Performances", "Visualisation", "Navigation", "Type de ligne", "Épaisseur",
                          "Réalité virtuelle", "VRML"})
    EXPECT_EQ(Lines(french.out, std::string("tab \"") + tab + "\" "), 1) << tab;
}

// The French pictures of every tab are as wide as the English ones, within a small margin: the
// layout grows for the longer texts instead of cutting them, and not much.
TEST_F(HostLanguageTest, FrenchPicturesAreAsWideAsTheEnglishOnes) {
  const fs::path en = root_ / "en", fr = root_ / "fr";
  const VUNHostRun english = Host("options --png '" + en.string() + "'", kEnglish);
  ASSERT_EQ(english.status, 0) << english.err;
  const VUNHostRun french = Host("options --png '" + fr.string() + "'", kFrench);
  ASSERT_EQ(french.status, 0) << french.err;
  int pictures = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(en)) {
    if (e.path().extension() != ".png") continue;
    ++pictures;
    const std::string name = e.path().filename().string();
    const std::uint32_t wide = PngWidth(e.path()), frenchWide = PngWidth(fr / name);
    ASSERT_GT(wide, 0u) << name;
    ASSERT_GT(frenchWide, 0u) << name << " is not drawn in French";
    EXPECT_GE(frenchWide, wide) << name;
    EXPECT_LE(frenchWide, wide + wide / 20) << name;
  }
  EXPECT_EQ(pictures, 7);
}

// What a run changed, printed in French: the words around the values translated, the values,
// names and numbers those of the English lines; the files written the same.
TEST_F(HostLanguageTest, TheChangeLinesOfARunAreInFrenchWithTheEnglishValues) {
  const char* const routes[] = {
      "options --page Visualization --do ColorBackground=10,20,30 --press ok",
      "options --page Performance --do StaticSlider=2 --do Occlusion=on --press ok",
      "options --page Linetype --do LineViewer=13 --do MonoDimButton=click --do MonoDimViewer=0 "
      "--do MonoDimRatioSpinner=17 --do MonoDimEditor=ok --press ok",
      "options --page Thickness --do ThicknessList=2,2,1.25 --press ok",
      "settings set BackgroundRGB=40,50,60",
  };
  for (const char* route : routes) {
    SCOPED_TRACE(route);
    const VUNHostRun english = Host(route, kEnglish);
    ASSERT_EQ(english.status, 0) << english.err;
    const std::map<std::string, std::string> written = TakeUserFiles();
    const VUNHostRun french = Host(route, kFrench);
    ASSERT_EQ(french.status, 0) << french.err;
    EXPECT_EQ(TakeUserFiles(), written);
    EXPECT_NE(french.out, english.out);
    ExpectFrenchOf(english.out, french.out,
                   {"viewer ", "window ", "background", "quality", "redraw", "colour", "line type",
                    "thickness", "culling", "command header", "samples", "flag"});
  }
}

// A settings document's problems in French: the same files and lines, the same names and
// numbers, the same exit status, in French words.
TEST_F(HostLanguageTest, TheProblemsOfAnImportAreInFrenchAtTheSameLines) {
  const fs::path document = root_ / "document.toml";
  std::ofstream(document) << "Stray = 1\n[Nope]\nA = 1\n[locks]\nX = true\n[Visualization]\n"
                             "ColorBackground = true\nStaticLOD = [1, 2]\nNoSuchSetting = 3\n"
                             "broken line\nStaticLOD = 2\nName = \"a\"\n[Visualization]\n";
  const std::string command = "settings import '" + document.string() + "'";
  const VUNHostRun english = Host(command, kEnglish), french = Host(command, kFrench);
  EXPECT_EQ(english.status, 2) << english.err;
  EXPECT_EQ(french.status, english.status) << french.err;
  EXPECT_GE(SplitLines(english.err).size(), 8u) << english.err;
  ExpectFrenchOf(english.err, french.err,
                 {"unknown", "outside", "ignored", "expected a", "expected true", ", found", "not valid",
                  "not a setting", "locks are", "left out", "problems", "nothing is imported", "a second"});
  const std::vector<std::string> en = SplitLines(english.err), fr = SplitLines(french.err);
  for (std::size_t i = 0; i + 1 < en.size() && i < fr.size(); ++i)
    EXPECT_EQ(fr[i].substr(0, fr[i].find(": ")), en[i].substr(0, en[i].find(": "))) << "the file and line";
  EXPECT_TRUE(TakeUserFiles().empty());
}

// A model the reader refuses, in French: the reason is found in the reader's child process and
// put in words by vunhost.
TEST_F(HostLanguageTest, TheModelReadersRefusalsAreInFrench) {
  const fs::path ply = root_ / "short.ply", points = root_ / "points.obj", glb = root_ / "short.glb";
  std::ofstream(ply) << "ply\nformat ascii 1.0\nelement vertex 100\nend_header\n1 2 3\n";
  std::ofstream(points) << "v 1 2 3\n";
  std::ofstream(glb) << "glTF\x02";
  for (const fs::path& model : {ply, points, glb, root_ / "missing.obj"}) {
    SCOPED_TRACE(model.string());
    const std::string command = "run VUNCmdTrianglesCount --scene '" + model.string() + "'";
    const VUNHostRun english = Host(command, kEnglish), french = Host(command, kFrench);
    EXPECT_EQ(english.status, 2) << english.err;
    EXPECT_EQ(french.status, english.status) << french.err;
    EXPECT_NE(french.err, english.err);
    ExpectFrenchOf(english.err, french.err, {"the file", "the model", "no such", "header", "not a model"});
  }
}

// A widget's refusal of what --do types, in French: the same keys, numbers and status.
TEST_F(HostLanguageTest, AWidgetsRefusalOfTypedInputIsInFrench) {
  const char* const inputs[] = {
      "--page Performance --do StaticSlider=99",
      "--page Performance --do Occlusion=maybe",
      "--page Performance --do LowRadioButton=off",
      "--page Visualization --do ColorBackground=1,2",
  };
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    const std::string command = std::string("options ") + input + " --press ok";
    const VUNHostRun english = Host(command, kEnglish), french = Host(command, kFrench);
    EXPECT_EQ(english.status, 2) << english.err;
    EXPECT_EQ(french.status, english.status) << french.err;
    EXPECT_NE(french.err, english.err);
    ExpectFrenchOf(english.err, french.err,
                   {"bad value", "expected", "a number", " or ", "cannot be", "instead", "component"});
    EXPECT_TRUE(TakeUserFiles().empty());
  }
}

// --lang chooses the language before the command line is read: its help and its errors are in
// that language too, whatever the environment says.
TEST_F(HostLanguageTest, LangChoosesTheLanguageOfTheHelpAndOfTheParseErrors) {
  const struct {
    const char* arguments;
    const char* environment;
    int status;
    bool onError;
    const char* fragment;
  } cases[] = {
      {"--lang fr options --help", kEnglish, 0, false, "affiche cette aide et termine"},
      {"--lang=fr settings list --help", kEnglish, 0, false, "seulement les attributs de ce contr"},
      {"--lang en options --help", kFrench, 0, false, "Print this help message and exit"},
      {"--lang fr settings import --bogus x", kEnglish, 2, true, "option inconnue --bogus"},
      {"--lang en settings import --bogus x", kFrench, 2, true, "unknown option --bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const VUNHostRun run = Host(c.arguments, c.environment);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(Lines(c.onError ? run.err : run.out, c.fragment), 1) << run.out << run.err;
  }
}

}  // namespace
