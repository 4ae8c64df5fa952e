// The language of the catalogues: chosen from the environment as gettext chooses, or set by the
// session; a translation's texts over the English ones, an English text for a key it lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "VUNDialogTestSupport.h"
#include "VUNEnv.h"
#include "VUNMsg.h"
#include "VUNMsgCatalog.h"

namespace {

using vuntest::CatalogueFolder;

class MsgLanguageTest : public ::testing::Test {
 protected:
  // The language folder must exist before the writes, because Write opens a file without creating
  // its folder. Clearing the session's language lets the environment decide, and the previous one
  // is kept for the destructor, so that no test leaves its choice to the next.
  MsgLanguageTest() {
    std::filesystem::create_directories(folder.path() / "fr");
    std::filesystem::create_directories(folder.path() / "icons");  // pictures, not a language
    folder.Write("VUNHaloFrame", "Halo.Title = \"Halo around\";\nHalo.ShortHelp = \"Draws a halo\";\n");
    folder.Write("fr/VUNHaloFrame", "Halo.Title = \"Halo autour\";\n");
    previous_ = VUNMsgCatalog::SetLanguage("");
  }
  ~MsgLanguageTest() override { VUNMsgCatalog::SetLanguage(previous_); }

  CatalogueFolder folder;
  std::string previous_;
};

TEST_F(MsgLanguageTest, TheEnvironmentChoosesAsGettextDoes) {
  // English is listed without a folder of its own, since its catalogues lie in the resource folder
  // itself. The icons folder holds no catalogue and is left out.
  EXPECT_EQ(VUNMsgCatalog::ListLanguages(), (std::vector<std::string>{"en", "fr"}));
  // The two sources treat an unknown language differently. LANGUAGE "de:it" has no entry with
  // catalogues, so the search goes on to LANG and gives "fr". LC_MESSAGES "de_DE" ends the search
  // although LANG is "fr_FR", and gives "en". An empty variable counts as unset, and empty entries
  // of LANGUAGE are passed over.
  const struct {
    const char* language;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null: unset
    const char* all;
    const char* messages;
    const char* lang;
    const char* expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, nullptr, "en"},
      {nullptr, nullptr, nullptr, "fr", "fr"},
      {nullptr, nullptr, nullptr, "fr_FR", "fr"},
      {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "fr"},
      {nullptr, nullptr, nullptr, "fr_CA@euro", "fr"},
      {nullptr, nullptr, nullptr, "C", "en"},
      {nullptr, nullptr, nullptr, "POSIX", "en"},
      {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
      {nullptr, nullptr, nullptr, "", "en"},
      // The first of LC_ALL, LC_MESSAGES and LANG that is set decides, known or not.
      {nullptr, nullptr, "fr_BE", "en_US.UTF-8", "fr"},
      {nullptr, "C", "fr_FR", "fr_FR", "en"},
      {nullptr, "fr_FR.UTF-8", "C", "C", "fr"},
      {nullptr, "", "", "fr", "fr"},
      {nullptr, nullptr, "de_DE", "fr_FR", "en"},
      // LANGUAGE comes first: its first entry with catalogues.
      {"fr", nullptr, nullptr, "C.UTF-8", "fr"},
      {"de:fr_FR:en", nullptr, nullptr, nullptr, "fr"},
      {"en:fr", nullptr, nullptr, "fr_FR.UTF-8", "en"},
      {"de:it", nullptr, nullptr, "fr_FR.UTF-8", "fr"},
      {"::fr", "C", nullptr, nullptr, "fr"},
      {"", nullptr, nullptr, "fr_FR", "fr"},
      {"icons", nullptr, nullptr, nullptr, "en"},
  };
  // Keeps null apart from the empty string: the first unsets the variable, the second sets it to
  // nothing.
  const auto value = [](const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; };
  for (const auto& c : cases) {
    // All four variables are given in each case, the unset ones too, so the locale of the machine
    // running the tests cannot change a result.
    VUNScopedEnv language("LANGUAGE", value(c.language)), all("LC_ALL", value(c.all)),
        messages("LC_MESSAGES", value(c.messages)), lang("LANG", value(c.lang));
    EXPECT_EQ(VUNMsgCatalog::GetLanguage(), c.expected)
        << "LANGUAGE=" << value(c.language).value_or("(unset)")
        << " LC_ALL=" << value(c.all).value_or("(unset)")
        << " LC_MESSAGES=" << value(c.messages).value_or("(unset)")
        << " LANG=" << value(c.lang).value_or("(unset)");
  }
}

TEST_F(MsgLanguageTest, ALanguageSetOverridesTheEnvironmentUntilCleared) {
  VUNScopedEnv language("LANGUAGE", std::nullopt), all("LC_ALL", std::nullopt),
      messages("LC_MESSAGES", std::nullopt), lang("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(VUNMsg::BuildMessage("VUNHaloFrame", "Halo.Title"), "Halo autour");
  // SetLanguage returns the language set before it: "" here, as the fixture cleared it, and "en"
  // at the next call.
  EXPECT_EQ(VUNMsgCatalog::SetLanguage("en"), "");
  EXPECT_EQ(VUNMsgCatalog::GetLanguage(), "en");
  EXPECT_EQ(VUNMsg::BuildMessage("VUNHaloFrame", "Halo.Title"), "Halo around");
  EXPECT_EQ(VUNMsgCatalog::SetLanguage(""), "en");
  EXPECT_EQ(VUNMsg::BuildMessage("VUNHaloFrame", "Halo.Title"), "Halo autour");
}

TEST_F(MsgLanguageTest, EachLookupSeesTheEnvironmentAsItIsNow) {
  // Starts with the four variables unset, whatever the process inherited.
  VUNScopedEnv language("LANGUAGE", std::nullopt), all("LC_ALL", std::nullopt),
      messages("LC_MESSAGES", std::nullopt), lang("LANG", std::nullopt);
  // One after the other in the same process, each variable set, changed in place or unset
  // between two lookups of the same text.
  const struct {
    const char* variable;
    const char* value;  // null: unset
    const char* expected;
  } steps[] = {
      {"LANG", "fr_FR.UTF-8", "Halo autour"}, {"LANG", "de_DE.UTF-8", "Halo around"},
      {"LANG", "fr_FR.UTF-8", "Halo autour"}, {"LC_MESSAGES", "C", "Halo around"},
      {"LC_ALL", "fr", "Halo autour"},        {"LC_ALL", nullptr, "Halo around"},
      {"LANGUAGE", "de:fr", "Halo autour"},   {"LANGUAGE", "en", "Halo around"},
      {"LANGUAGE", nullptr, "Halo around"},   {"LC_MESSAGES", nullptr, "Halo autour"},
  };
  for (const auto& step : steps) {
    if (step.value)
      ::setenv(step.variable, step.value, 1);
    else
      ::unsetenv(step.variable);
    EXPECT_EQ(VUNMsg::BuildMessage("VUNHaloFrame", "Halo.Title"), step.expected)
        << step.variable << "=" << (step.value ? step.value : "(unset)");
  }
}

TEST_F(MsgLanguageTest, AKeyTheTranslationLacksKeepsItsEnglishText) {
  VUNMsgCatalog::SetLanguage("fr");
  folder.Write("VUNOnlyEnglish", "Title = \"Only in English\";\n");
  folder.Write("fr/VUNOnlyFrench", "Title = \"Seulement en français\";\n");
  // The order is translation, English text, default text, key. An English text therefore comes
  // before the caller's default, and a catalogue that exists only in French is found without an
  // English one.
  const struct {
    const char* catalogue;
    const char* key;
    const char* defaultText;
    const char* expected;
  } cases[] = {
      {"VUNHaloFrame", "Halo.Title", nullptr, "Halo autour"},
      {"VUNHaloFrame", "Halo.ShortHelp", nullptr, "Draws a halo"},
      {"VUNHaloFrame", "Halo.ShortHelp", "the default", "Draws a halo"},
      {"VUNHaloFrame", "Missing", "the default", "the default"},
      {"VUNOnlyEnglish", "Title", nullptr, "Only in English"},
      {"VUNOnlyFrench", "Title", nullptr, "Seulement en français"},
      {"fr/VUNHaloFrame", "Halo.Title", nullptr, "Halo.Title"},  // a language folder is no catalogue
  };
  for (const auto& c : cases)
    EXPECT_EQ(VUNMsg::BuildMessage(c.catalogue, c.key, nullptr, 0, c.defaultText), c.expected)
        << c.catalogue << " " << c.key;
  // A loaded catalogue object follows the same fallback as BuildMessage.
  VUNMsgCatalog catalogue;
  ASSERT_NE(catalogue.LoadMsgCatalog("VUNHaloFrame"), 0);
  EXPECT_EQ(catalogue.GetCatalogMsg("Halo.ShortHelp"), "Draws a halo");
  // The catalogues listed are the English ones: a translation adds none.
  EXPECT_EQ(VUNMsgCatalog::ListCatalogues(), (std::vector<std::string>{"VUNHaloFrame", "VUNOnlyEnglish"}));
}

// The cache is not cleared between the changes, so a French text already read must not be served
// once English is set.
TEST_F(MsgLanguageTest, AChangedLanguageIsReadAtTheNextLookUp) {
  VUNMsgCatalog::SetLanguage("fr");
  EXPECT_EQ(VUNMsg::BuildMessage("VUNHaloFrame", "Halo.Title"), "Halo autour");
  VUNMsgCatalog::SetLanguage("en");
  EXPECT_EQ(VUNMsg::BuildMessage("VUNHaloFrame", "Halo.Title"), "Halo around");
  // A language without a folder gives the English texts, and so does a name that is no
  // language's (a path is never followed).
  for (const char* language : {"de", "../fr", "fr/..", "FR"}) {
    VUNMsgCatalog::SetLanguage(language);
    EXPECT_EQ(VUNMsg::BuildMessage("VUNHaloFrame", "Halo.Title"), "Halo around") << language;
  }
}

// The name is cut at the first underscore, dot or at sign, and what remains counts only if it has
// catalogues: "fr_CA@euro" gives "fr", "de_AT" gives nothing. The empty result keeps an unknown
// language apart from "en", which "en_GB" gives although English has no folder. "_FR" is empty
// once cut.
TEST_F(MsgLanguageTest, LocaleNamesGiveTheirLanguage) {
  const struct {
    const char* locale;
    const char* expected;
  } cases[] = {
      {"fr", "fr"},    {"fr_FR", "fr"}, {"fr_FR.UTF-8", "fr"}, {"fr_CA@euro", "fr"}, {"fr.ISO-8859-1", "fr"},
      {"en_GB", "en"}, {"C", ""},       {"POSIX", ""},         {"de_AT", ""},        {"", ""},
      {"_FR", ""},     {"icons", ""}};
  for (const auto& c : cases) EXPECT_EQ(VUNMsgCatalog::LanguageOf(c.locale), c.expected) << c.locale;
}

}  // namespace
