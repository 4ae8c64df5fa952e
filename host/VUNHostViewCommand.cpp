#include "VUNHostViewCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "VUNCSO.h"
#include "VUNDlgDialog.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNHostOutput.h"
#include "VUNHostPresentation.h"
#include "VUNHostScene.h"
#include "VUNHostValidators.h"
#include "VUNOptionsDialog.h"
#include "VUNOptionsInput.h"
#include "VUNPathElement.h"
#include "VUNSession.h"
#include "VUNViewer.h"

namespace {
constexpr const char* kName = "view";
// The largest picture side; a framebuffer of the software renderer holds it.
constexpr int kLargestSide = 8192;

int Refuse(const std::string& problem) {
  return VUNHostError(kName, problem, 2);
}

// "WxH" with each side 1 to kLargestSide.
bool ParseSize(const std::string& text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto w = std::from_chars(begin, begin + x, width);
  const auto h = std::from_chars(begin + x + 1, end, height);
  return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end && width >= 1 &&
         height >= 1 && width <= kLargestSide && height <= kLargestSide;
}
}  // namespace

void VUNHostViewCommand::Define(CLI::App& app) {
  app.description("the 3D window: the scene drawn with OpenGL beside the options dialog, or a picture of it");
  app.footer(
      "Opens the session's application frame in a window: the current 3D window draws the scene\n"
      "read from each --scene FILE (as 'vunhost run' reads them) with what the options hold\n"
      "(background, selection colours, quality, anti-aliasing, culling, edges, gauge, scale plane),\n"
      "and the menu Tools has Options... and the commands. The parts of each --select PART are\n"
      "selected. Left button: rotate; middle button or Shift+left: pan; right button or wheel:\n"
      "zoom, at the Navigation tab's mouse speed; arrow keys: rotate by its keyboard angle; Home:\n"
      "the whole scene; a click selects the part under the pointer.\n"
      "With --page, each --do and --press is played on that tab of the options dialog first, as\n"
      "'vunhost options' plays them. With --png, one picture of the 3D window, --size pixels\n"
      "(default 1024x768), is written to FILE instead of opening the window.\n"
      "A window and a picture need a display whose OpenGL gives version 3.3 (Xvfb with Mesa's\n"
      "llvmpipe will do). Exit status 1 without one, with the reason; 2 for a scene that cannot\n"
      "be read, an unknown part, page or key, or input the page refuses.");
  app.add_option("--scene", scenes_, "read a model file into the 3D window's scene")
      ->type_name("FILE")
      ->allow_extra_args(false);
  app.add_option("--select", selections_, "select the parts of this name")
      ->type_name("PART")
      ->allow_extra_args(false);
  pageOption_ =
      app.add_option("--page", page_, "the options tab that --do and --press play on")->type_name("TITLE");
  app.add_option("--do", actions_, "change a widget of the tab as a user would")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->check(VUNKeyValue())
      ->needs(pageOption_);
  app.add_option("--press", presses_, "press a button of the options dialog, after the changes")
      ->type_name("ok|cancel|reset")
      ->allow_extra_args(false)
      ->check(VUNOneOf({"ok", "cancel", "reset"}))
      ->needs(pageOption_);
  CLI::Option* png =
      app.add_option("--png", png_, "write one picture of the 3D window to FILE")->type_name("FILE");
  app.add_option("--size", size_, "the picture's size in pixels (default 1024x768)")
      ->type_name("WxH")
      ->needs(png);
  app.add_flag("--verbose", verbose_, "let the Qt presentation's own warnings through to standard error");
}

int VUNHostViewCommand::Check() {
  if (!ParseSize(size_, width_, height_))
    return VUNHostUsageError(kName,
                             "--size " + size_ + ": expected WxH, each 1 to " + std::to_string(kLargestSide));
  for (std::size_t i = 0; i + 1 < presses_.size(); ++i)
    if (presses_[i] != "reset")
      return VUNHostUsageError(kName,
                               "nothing can be pressed after " + presses_[i] + ": it closes the dialog");
  return 0;
}

int VUNHostViewCommand::Run(VUNSession& session) {
  if (verbose_) VUNQtSetVerbose(true);
  VUNFrmWindow* window = session.Layout().GetCurrentWindow();
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  VUN3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) return Refuse("the current window shows no 3D viewer");
  if (!VUNHostSceneReadSeconds())
    return Refuse(std::string("VUNSceneReadSeconds=") + std::getenv("VUNSceneReadSeconds") +
                  " is not a number of seconds above 0 and at most 86400");
  std::string problem;
  if (!VUNHostReadScenes(scenes_, *viewpoint, problem)) return Refuse(problem);
  std::vector<VUNRef<VUNPathElement>> selected;
  if (!VUNHostFindParts(selections_, *viewpoint, selected, problem)) return Refuse(problem);
  if (VUNCSO* cso = session.Editor().GetCSO())
    for (const VUNRef<VUNPathElement>& path : selected) cso->AddElement(path.get());

  // A user's input on a tab of the options dialog, before the window or the picture.
  if (pageOption_->count() > 0) {
    VUNOptionsDialog dialog;
    if (dialog.Open() == 0) return VUNHostError(kName, "the plug-in offers no options page", 1);
    auto cancel = [&] {
      if (dialog.IsOpen()) dialog.GetDialog()->UserPressCancel();
      session.RunEventLoop();
    };
    const int tab = dialog.FindTab(page_);
    if (tab < 0) {
      cancel();
      return Refuse("no page titled \"" + page_ + "\"");
    }
    dialog.SetCurrentTab(tab);
    if (!VUNOptionsInput::Play(dialog, tab, actions_, problem)) {
      cancel();
      return Refuse(problem + "; nothing was committed");
    }
    for (const std::string& press : presses_)
      if (!VUNOptionsInput::Press(dialog, press)) {
        cancel();
        return Refuse("the dialog refused a press");
      }
    session.RunEventLoop();
    if (dialog.IsOpen()) {
      // What the page holds without OK or Cancel is not kept: the picture shows what is
      // committed.
      cancel();
    } else {
      std::printf("options dialog closed (%s)\n",
                  dialog.GetLastClosing() == VUNOptionsDialog::Closing::kOK ? "OK" : "Cancel");
    }
  }

  const int status = png_.empty() ? VUNQtRunSceneWindow(session, problem)
                                  : VUNQtRenderSceneToPng(session, png_, width_, height_, problem);
  if (VUNCSO* cso = session.Editor().GetCSO()) cso->Empty();
  if (status < 0) return VUNHostError(kName, (png_.empty() ? "no window: " : "no picture: ") + problem, 1);
  if (!png_.empty()) std::printf("picture written to %s\n", png_.c_str());
  return 0;
}
