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

}  // namespace
