#include "VUNHostOptionsCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "VUNDialogPrinter.h"
#include "VUNDlgDialog.h"
#include "VUNDlgNotify.h"
#include "VUNHostOutput.h"
#include "VUNHostPresentation.h"
#include "VUNHostValidators.h"
#include "VUNNearestNames.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsInput.h"
#include "VUNOptionsSearch.h"
#include "VUNSession.h"

namespace {
// A refused input: the message alone, the usage would hide it.
int Refuse(const std::string& problem) {
  std::fprintf(stderr, "vunhost options: %s; nothing was committed\n", problem.c_str());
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
  const std::string near = VUNDidYouMean(title, titles);
  return near.empty() ? " (" + TabTitles(dialog) + ")" : near;
}

// Refuses the run: the dialog is cancelled, which rolls every page back.
int Abort(VUNSession& session, VUNOptionsDialog& dialog, const std::string& problem);

// One picture per tab (or of the one asked for), drawn without a display.
int RenderPictures(VUNSession& session, VUNOptionsDialog& dialog, const std::string& folder, int tab) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!VUNQtEnsureApplication())
    return Abort(session, dialog, "--png needs the Qt presentation: " + VUNHostPresentation::Problem());
  const int written = VUNQtRenderOptionsDialogToPng(dialog, folder, tab);
  if (dialog.IsOpen()) dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
  if (written < 0) {
    std::fprintf(stderr, "vunhost options: cannot write the pictures into %s\n", folder.c_str());
    return 1;
  }
  std::printf("%d picture%s written into %s\n", written, written == 1 ? "" : "s", folder.c_str());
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
    if (!why.empty())
      std::fprintf(stderr, "vunhost: no window (%s); the options are shown as text\n", why.c_str());
    return false;
  }
  session.RunEventLoop();
  std::printf("options dialog closed (%s)\n", ok == 1 ? "OK" : "Cancel");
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
    std::fprintf(stderr, "vunhost options: nothing matches \"%s\"%s\n", text.c_str(),
                 onlyTab >= 0 ? (" on the page \"" + dialog.GetTabTitle(onlyTab).str() + "\"").c_str() : "");
  }
  dialog.GetDialog()->UserPressCancel();
  session.RunEventLoop();
  return lines > 0 ? 0 : 1;
}
}  // namespace

void VUNHostOptionsCommand::Define(CLI::App& app) {
  // The tabs document their own input in their catalogues, gathered when the help is shown.
  app.footer([] {
    return std::string(
               "Without --page, opens the options dialog in a window when there is a display, else (or\n"
               "with --text) prints each tab with its widget tree and the values it loaded. With --page,\n"
               "prints that tab, or plays user input on it: each --do changes one widget, in order, then\n"
               "each --press presses a button of the dialog, in order (ok and cancel close the dialog, so\n"
               "they come last; reset reloads the page with the administrator values); then prints the\n"
               "page if the dialog is still open, and one line per change made to a viewer, a window or\n"
               "the representations.\n"
               "KEY is a widget key, qualified by ancestor keys as A/B/KEY where it is not unique on the\n"
               "page. VALUE: on or off for check buttons, on for radio buttons (a radio button is switched\n"
               "off by choosing another of its group), a number for sliders and spinners, a line index for\n"
               "combos, R,G,B (each 0 to 255) for colour combos, the index of their table for the\n"
               "application frame's index combos (line types, thicknesses), a text for editors (a number\n"
               "for numeric ones, typed as a user types it), click for push buttons, ROW,COLUMN,TEXT (both\n"
               "from 0) to type TEXT into a cell of a list, the path of an existing file for a file dialog,\n"
               "ok or cancel for a panel's buttons, and move:X,Y, click:X,Y, double:X,Y or end:X,Y at model\n"
               "coordinates for a 2D viewer. Messages the page shows are printed.\n") +
           VUNOptionsInput::HelpTexts() +
           "Exit status 2 for an unknown or ambiguous key, a wrong kind of value (a colour component\n"
           "outside 0 to 255, or a value outside the range a tab gives, too) or an insensitive widget:\n"
           "the dialog is cancelled and nothing is committed.\n"
           "--find TEXT lists what the window's search field finds, on every tab (or the one of\n"
           "--page) at the look level of --look: the tabs and widgets where each word of TEXT, in any\n"
           "order and any case, begins a word of the text the widget shows, of its key or of a\n"
           "setting it carries (StaticLOD has the words Static and LOD). One line per match, its\n"
           "fields separated by tabs: the tab, the widget's path of keys below it (a KEY for --do),\n"
           "the text it shows (quoted, - for none) and its settings (- for none). Nothing is\n"
           "changed. Exit status 0 with matches, 1 when nothing matches, 2 for an empty TEXT.\n"
           "--keys lists the KEYs --do takes, on every tab (or the one of --page) at the look level of\n"
           "--look: one line per widget that takes input, its fields separated by tabs: the tab, the\n"
           "KEY (qualified where it is not unique) and the form of its VALUE. Nothing is changed.";
  });
  CLI::Option* page = app.add_option("--page", page_, "the tab titled TITLE: print it, or play input on it")
                          ->type_name("TITLE");
  lookOption_ = app.add_option("--look", look_, "the look level (default 2; below 2 the smaller layouts)")
                    ->type_name("N")
                    ->check(VUNInteger());
  app.add_flag("--text", text_, "print the tabs as text even when a window could be shown");
  app.add_flag("--verbose", verbose_, "let the Qt presentation's own warnings through to standard error");
  pngOption_ =
      app.add_option(
             "--png", pngFolder_,
             "draw each tab (or the one of --page, after its --do input) into "
             "DIR/<title>.png, and each panel\n"
             "it has open into DIR/<title>-<panel>.png (the English title in every language); no display\n"
             "needed")
          ->type_name("DIR");
  app.add_option("--do", actions_, "change a widget as a user would")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->check(VUNKeyValue())
      ->needs(page);
  CLI::Option* presses =
      app.add_option("--press", presses_, "press a button of the dialog, after the changes")
          ->type_name("ok|cancel|reset")
          ->allow_extra_args(false)
          ->check(VUNOneOf({"ok", "cancel", "reset"}))
          ->needs(page);
  pngOption_->excludes(presses);
  findOption_ = app.add_option("--find", find_, "list the tabs and widgets matching every word of TEXT")
                    ->type_name("TEXT")
                    ->allow_extra_args(false);
  findOption_->excludes(pngOption_)->excludes(presses)->excludes("--do");
  app.add_flag("--keys", keys_,
               "list the KEYs that --do takes on every tab (or the one of --page), with their VALUE")
      ->excludes(findOption_)
      ->excludes(pngOption_)
      ->excludes(presses)
      ->excludes("--do");
  pageOption_ = page;
  clusterOption_ = app.add_option("--cluster", cluster_,
                                  "run the session on a cluster engine in this state (the options\n"
                                  "show it): frustum=on|off,pixel=1..3,lod=1..5,master=on|off,mouse=on|off,\n"
                                  "overlay=on|off, any of them, the others as a default cluster")
                       ->type_name("STATE");
}

int VUNHostOptionsCommand::Check() {
  if (findOption_->count() > 0 && VUNDialogSearch(find_).IsEmpty())
    return VUNHostUsageError("options", "--find needs a text to look for");
  std::string problem;
  if (clusterOption_->count() > 0 && !VUNClusterEngineState::Parse(cluster_, clusterState_, problem))
    return VUNHostUsageError("options", "--cluster: " + problem);
  for (std::size_t i = 0; i + 1 < presses_.size(); ++i)
    if (presses_[i] != "reset")
      return VUNHostUsageError("options",
                               "nothing can be pressed after " + presses_[i] + ": it closes the dialog");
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
    std::fprintf(stderr, "vunhost options: the plug-in offers no options page\n");
    return 1;
  }
  const int tab = hasPage ? dialog.FindTab(page_) : -1;
  if (hasPage && tab < 0)
    return Abort(session, dialog, "no page titled \"" + page_ + "\"" + PageSuggestions(dialog, page_));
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
    if (r.blocked) std::printf("message \"%s\": %s\n", r.title.c_str(), r.text.c_str());
  // The page after the input, with the panels it opened, and nothing committed.
  if (pictures) {
    session.RunEventLoop();
    return RenderPictures(session, dialog, pngFolder_, tab);
  }
  for (const std::string& press : presses_)
    if (!VUNOptionsInput::Press(dialog, press)) return Abort(session, dialog, "the dialog refused a press");
  session.RunEventLoop();

  if (dialog.IsOpen()) {
    PrintTab(dialog, dialog.GetCurrentTab());
  } else {
    std::printf("options dialog closed (%s)\n",
                dialog.GetLastClosing() == VUNOptionsDialog::Closing::kOK ? "OK" : "Cancel");
  }
  VUNPrintSessionChanges(session);
  return 0;
}
