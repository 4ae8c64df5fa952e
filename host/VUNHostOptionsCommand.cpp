#include "VUNHostOptionsCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VUNDialogPrinter.h"
#include "VUNDlgDialog.h"
#include "VUNDlgNotify.h"
#include "VUNHostOutput.h"
#include "VUNHostPresentation.h"
#include "VUNHostValidators.h"
#include "VUNHostWords.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsInput.h"
#include "VUNOptionsSearch.h"
#include "VUNSession.h"
#include "VUNSettingRepository.h"

namespace {
// A refused input: the message alone, the usage would hide it.
int Refuse(const std::string& problem) {
  std::fprintf(stderr, "%s\n", VUNHostText("Options.Refused", {problem}).c_str());
  return 2;
}

void PrintTab(const VUNOptionsDialog& dialog, int index) {
  std::fputs(VUNOptionsInput::TabText(dialog, index).c_str(), stdout);
}

std::string TabTitles(const VUNOptionsDialog& dialog) {
  std::string titles;
  for (int i = 0; i < dialog.GetTabCount(); ++i)
    titles += (i ? ", \"" : "\"") + dialog.GetTabTitle(i).str() + "\"";
  return titles;
}

// The titles nearest to a page title that is none, else all of them, in parentheses.
std::string PageSuggestions(const VUNOptionsDialog& dialog, const std::string& title) {
  std::vector<std::string> titles;
  for (int i = 0; i < dialog.GetTabCount(); ++i) titles.push_back(dialog.GetTabTitle(i).str());
  const std::string near = VUNHostDidYouMean(title, titles);
  return near.empty() ? " (" + TabTitles(dialog) + ")" : near;
}

// Refuses the run: the dialog is cancelled, which rolls every page back.
int Abort(VUNSession& session, VUNOptionsDialog& dialog, const std::string& problem);

// One picture per tab (or of the one asked for), drawn without a display.
int RenderPictures(VUNSession& session, VUNOptionsDialog& dialog, const std::string& folder, int tab) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!VUNQtEnsureApplication())
    return Abort(session, dialog, VUNHostText("Options.PngNeedsQt", {VUNHostPresentation::Problem()}));
  const int written = VUNQtRenderOptionsDialogToPng(dialog, folder, tab);
  if (dialog.IsOpen()) dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
  if (written < 0) {
    std::fprintf(stderr, "%s\n", VUNHostText("Options.PicturesUnwritable", {folder}).c_str());
    return 1;
  }
  std::printf("%s\n", VUNHostText(written == 1 ? "Options.PictureWritten" : "Options.PicturesWritten",
                                  {std::to_string(written), folder})
                          .c_str());
  return 0;
}

// The dialog in a real window until the user closes it; false when there is no display.
// A display that is named but cannot be used gets one line saying why the text is shown (a
// presentation that cannot be loaded says so itself).
bool ShowInWindow(VUNSession& session, VUNOptionsDialog& dialog) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool named = (display && *display) || (wayland && *wayland);
  const int ok = VUNQtHasDisplay() && VUNQtEnsureApplication() ? VUNQtRunOptionsDialog(dialog) : -1;
  if (ok < 0) {
    const std::string why = named && VUNHostPresentation::Get() ? VUNQtNoWindowReason() : std::string();
    if (!why.empty()) std::fprintf(stderr, "%s\n", VUNHostText("Options.NoWindow", {why}).c_str());
    return false;
  }
  session.RunEventLoop();
  std::printf("%s\n", VUNHostText(ok == 1 ? "Options.ClosedOK" : "Options.ClosedCancel").c_str());
  VUNPrintSessionChanges(session);
  return true;
}

int Abort(VUNSession& session, VUNOptionsDialog& dialog, const std::string& problem) {
  if (dialog.IsOpen()) dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
  return Refuse(problem);
}

// One line per match, its fields separated by tabs: the tab, the widget's path of keys below
// the tab (a KEY for --do), the text it shows (quoted) and the settings it carries (comma
// separated); "-" for a field that has nothing. A tab whose title matches has a line of its
// own with the path "-". The dialog is cancelled: a search reads the pages, it changes nothing.
int PrintMatches(VUNSession& session, VUNOptionsDialog& dialog, const std::string& text, int onlyTab) {
  std::vector<VUNOptionsSearch::Tab> tabs = VUNOptionsSearch::Find(dialog, text);
  if (onlyTab >= 0) std::erase_if(tabs, [&](const VUNOptionsSearch::Tab& t) { return t.index != onlyTab; });
  int lines = 0;
  for (const VUNOptionsSearch::Tab& tab : tabs) {
    const std::string& title = tab.title.str();
    if (tab.titleMatches) {
      std::printf("%s\t-\t%s\t-\n", title.c_str(), VUNDialogPrinter::Quote(title).c_str());
      ++lines;
    }
    for (const VUNDialogSearch::Match& match : tab.widgets) {
      std::string settings;
      for (const std::string& name : match.settings) settings += (settings.empty() ? "" : ",") + name;
      std::printf("%s\t%s\t%s\t%s\n", title.c_str(), match.path.c_str(),
                  match.text.empty() ? "-" : VUNDialogPrinter::Quote(match.text).c_str(),
                  settings.empty() ? "-" : settings.c_str());
      ++lines;
    }
  }
  if (lines == 0) {
    const VUNDialogSearch search(text);
    const std::vector<std::string>& words = search.GetWords();
    const bool changedOnly = std::all_of(words.begin(), words.end(), [](const std::string& word) {
      return word == VUNOptionsSearch::kChangedWord;
    });
    std::string line;
    if (changedOnly)
      line = onlyTab >= 0 ? VUNHostText("Options.NoChangeOnPage", {dialog.GetTabTitle(onlyTab).str()})
                          : VUNHostText("Options.NoChange");
    else
      line = onlyTab >= 0 ? VUNHostText("Options.NoMatchOnPage", {text, dialog.GetTabTitle(onlyTab).str()})
                          : VUNHostText("Options.NoMatch", {text});
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
  return lines > 0 ? 0 : 1;
}
}  // namespace

namespace {
VUNOptionsDialog::ConflictChoice PrintConflicts(const std::vector<VUNSettingConflict>& conflicts,
                                                void* context) {
  const auto choice = *static_cast<const VUNOptionsDialog::ConflictChoice*>(context);
  const std::string kept = VUNHostText(
      choice == VUNOptionsDialog::ConflictChoice::kTheirs ? "Options.KeptTheirs" : "Options.KeptMine");
  for (const VUNSettingConflict& c : conflicts)
    std::printf("%s\n",
                VUNHostText("Options.Conflict", {c.repository, c.name, c.mine, c.theirs, kept}).c_str());
  return choice;
}
}  // namespace

void VUNHostOptionsCommand::Define(CLI::App& app) {
  // The tabs document their own input in their catalogues, gathered when the help is shown.
  app.footer([] {
    return std::string(VUNHostHelpText("Help.Options.Footer")) + VUNOptionsInput::HelpTexts() +
           VUNHostHelpText("Help.Options.Exit");
  });
  CLI::Option* page =
      app.add_option("--page", page_, VUNHostHelpText("Help.Options.Page"))->type_name("TITLE");
  lookOption_ = app.add_option("--look", look_, VUNHostHelpText("Help.Options.Look"))
                    ->type_name("N")
                    ->check(VUNInteger());
  app.add_flag("--text", text_, VUNHostHelpText("Help.Options.Text"));
  app.add_flag("--verbose", verbose_, VUNHostHelpText("Help.Options.Verbose"));
  pngOption_ = app.add_option("--png", pngFolder_, VUNHostHelpText("Help.Options.Png"))->type_name("DIR");
  app.add_option("--do", actions_, VUNHostHelpText("Help.Options.Do"))
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->check(VUNKeyValue())
      ->needs(page);
  CLI::Option* presses = app.add_option("--press", presses_, VUNHostHelpText("Help.Options.Press"))
                             ->type_name("ok|cancel|reset")
                             ->allow_extra_args(false)
                             ->check(VUNOneOf({"ok", "cancel", "reset"}))
                             ->needs(page);
  app.add_option("--keep", keep_, VUNHostHelpText("Help.Options.Keep"))
      ->type_name("mine|theirs")
      ->check(VUNOneOf({"mine", "theirs"}))
      ->needs(presses);
  pngOption_->excludes(presses);
  findOption_ = app.add_option("--find", find_, VUNHostHelpText("Help.Options.Find"))
                    ->type_name("TEXT")
                    ->allow_extra_args(false);
  findOption_->excludes(pngOption_)->excludes(presses)->excludes("--do");
  app.add_flag("--keys", keys_, VUNHostHelpText("Help.Options.Keys"))
      ->excludes(findOption_)
      ->excludes(pngOption_)
      ->excludes(presses)
      ->excludes("--do");
  pageOption_ = page;
  clusterOption_ =
      app.add_option("--cluster", cluster_, VUNHostHelpText("Help.Options.Cluster"))->type_name("STATE");
}

int VUNHostOptionsCommand::Check() {
  if (findOption_->count() > 0 && VUNDialogSearch(find_).IsEmpty())
    return VUNHostUsageError("options", VUNHostText("Options.FindNeedsText"));
  std::string problem;
  if (clusterOption_->count() > 0 && !VUNClusterEngineState::Parse(cluster_, clusterState_, problem))
    return VUNHostUsageError("options", "--cluster: " + problem);
  for (std::size_t i = 0; i + 1 < presses_.size(); ++i)
    if (presses_[i] != "reset")
      return VUNHostUsageError("options", VUNHostText("Options.PressAfterClose", {presses_[i]}));
  return 0;
}

int VUNHostOptionsCommand::Run(VUNSession& session) {
  if (verbose_) VUNQtSetVerbose(true);
  const bool hasActions = !actions_.empty();
  const bool hasPage = pageOption_->count() > 0;
  if (lookOption_->count() > 0) session.SetVisLook(look_);
  if (clusterOption_->count() > 0) session.SetClusterEngine(&clusterState_);

  VUNOptionsDialog dialog;
  if (dialog.Open() == 0) {
    std::fprintf(stderr, "%s\n", VUNHostText("Options.NoPage").c_str());
    return 1;
  }
  const int tab = hasPage ? dialog.FindTab(page_) : -1;
  if (hasPage && tab < 0)
    return Abort(session, dialog,
                 VUNHostText("Options.UnknownPage", {page_, PageSuggestions(dialog, page_)}));
  if (findOption_->count() > 0) return PrintMatches(session, dialog, find_, tab);
  if (keys_) {
    // A list reads the pages: nothing is changed.
    for (int i = 0; i < dialog.GetTabCount(); ++i)
      if (tab < 0 || i == tab) std::fputs(VUNOptionsInput::KeysText(dialog, i).c_str(), stdout);
    dialog.GetDialog()->UserPressCancel();
    session.RunEventLoop();
    return 0;
  }
  const bool pictures = pngOption_->count() > 0;
  if (pictures && !hasActions) return RenderPictures(session, dialog, pngFolder_, tab);
  if (!hasPage) {
    // A person at a display gets the dialog in a window; otherwise, or with --text, the tree.
    if (!text_ && ShowInWindow(session, dialog)) return 0;
    for (int i = 0; i < dialog.GetTabCount(); ++i) PrintTab(dialog, i);
    return 0;
  }
  dialog.SetCurrentTab(tab);

  // Only what the input and the presses change is reported.
  session.Journal().Clear();
  VUNDlgNotify::ClearRecords();
  std::string problem;
  if (!VUNOptionsInput::Play(dialog, dialog.GetCurrentTab(), actions_, problem))
    return Abort(session, dialog, problem);
  // The messages a user would have had to acknowledge.
  for (const VUNDlgNotifyRecord& r : VUNDlgNotify::Records())
    if (r.blocked) std::printf("%s\n", VUNHostText("Options.Message", {r.title, r.text}).c_str());
  // The page after the input, with the panels it opened, and nothing committed.
  if (pictures) {
    session.RunEventLoop();
    return RenderPictures(session, dialog, pngFolder_, tab);
  }
  // A setting another program saved while this run changed it: both values are printed and
  // the one --keep names is kept.
  VUNOptionsDialog::ConflictChoice keep =
      keep_ == "theirs" ? VUNOptionsDialog::ConflictChoice::kTheirs : VUNOptionsDialog::ConflictChoice::kMine;
  void* previousContext = nullptr;
  const VUNOptionsDialog::ConflictResolver previous =
      VUNOptionsDialog::SetConflictResolver(&PrintConflicts, &keep, &previousContext);
  const std::size_t shownBefore = VUNDlgNotify::Records().size();
  bool pressed = true;
  for (const std::string& press : presses_)
    if (pressed) pressed = VUNOptionsInput::Press(dialog, press);
  VUNOptionsDialog::SetConflictResolver(previous, previousContext);
  if (!pressed) return Abort(session, dialog, VUNHostText("Options.PressRefused"));
  // The changes an administrator's lock, added meanwhile, refused at OK.
  const std::vector<VUNDlgNotifyRecord>& shown = VUNDlgNotify::Records();
  for (std::size_t i = shownBefore; i < shown.size(); ++i)
    if (shown[i].key == "SettingsRefused")
      std::printf("%s\n", VUNHostText("Options.Message", {shown[i].title, shown[i].text}).c_str());
  session.RunEventLoop();

  if (dialog.IsOpen()) {
    PrintTab(dialog, dialog.GetCurrentTab());
  } else {
    std::printf("%s\n", VUNHostText(dialog.GetLastClosing() == VUNOptionsDialog::Closing::kOK
                                        ? "Options.ClosedOK"
                                        : "Options.ClosedCancel")
                            .c_str());
  }
  VUNPrintSessionChanges(session);
  return 0;
}
