#include "VUNHostViewCommand.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "VUNCSO.h"
#include "VUNDlgDialog.h"
#include "VUNEnv.h"
#include "VUNFrmEditor.h"
#include "VUNFrmLayout.h"
#include "VUNFrmWindow.h"
#include "VUNHostOutput.h"
#include "VUNHostPresentation.h"
#include "VUNHostScene.h"
#include "VUNHostValidators.h"
#include "VUNHostWords.h"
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
  app.description(VUNHostHelpText("Help.CommandView"));
  app.footer(VUNHostHelpText("Help.View.Footer"));
  app.add_option("--scene", scenes_, VUNHostHelpText("Help.View.Scene"))
      ->type_name("FILE")
      ->allow_extra_args(false);
  app.add_option("--select", selections_, VUNHostHelpText("Help.View.Select"))
      ->type_name("PART")
      ->allow_extra_args(false);
  pageOption_ = app.add_option("--page", page_, VUNHostHelpText("Help.View.Page"))->type_name("TITLE");
  app.add_option("--do", actions_, VUNHostHelpText("Help.View.Do"))
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->check(VUNKeyValue())
      ->needs(pageOption_);
  app.add_option("--press", presses_, VUNHostHelpText("Help.View.Press"))
      ->type_name("ok|cancel|reset")
      ->allow_extra_args(false)
      ->check(VUNOneOf({"ok", "cancel", "reset"}))
      ->needs(pageOption_);
  CLI::Option* png = app.add_option("--png", png_, VUNHostHelpText("Help.View.Png"))->type_name("FILE");
  app.add_option("--size", size_, VUNHostHelpText("Help.View.Size"))->type_name("WxH")->needs(png);
  app.add_flag("--verbose", verbose_, VUNHostHelpText("Help.Options.Verbose"));
}

int VUNHostViewCommand::Check() {
  if (!ParseSize(size_, width_, height_))
    return VUNHostUsageError(kName, VUNHostText("View.BadSize", {size_, std::to_string(kLargestSide)}));
  for (std::size_t i = 0; i + 1 < presses_.size(); ++i)
    if (presses_[i] != "reset")
      return VUNHostUsageError(kName, VUNHostText("Options.PressAfterClose", {presses_[i]}));
  return 0;
}

int VUNHostViewCommand::Run(VUNSession& session) {
  if (verbose_) VUNQtSetVerbose(true);
  VUNFrmWindow* window = session.Layout().GetCurrentWindow();
  VUNViewer* viewer = window ? window->GetViewer() : nullptr;
  VUN3DViewpoint* viewpoint = viewer ? viewer->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) return Refuse(VUNHostText("Run.No3DViewer"));
  if (!VUNHostSceneReadSeconds())
    return Refuse(VUNHostText("Run.BadReadSeconds", {VUNGetEnv("VUNSceneReadSeconds"), "86400"}));
  std::string problem;
  if (!VUNHostReadScenes(scenes_, *viewpoint, problem)) return Refuse(problem);
  std::vector<VUNRef<VUNPathElement>> selected;
  if (!VUNHostFindParts(selections_, *viewpoint, selected, problem)) return Refuse(problem);
  if (VUNCSO* cso = session.Editor().GetCSO())
    for (const VUNRef<VUNPathElement>& path : selected) cso->AddElement(path.get());

  // A user's input on a tab of the options dialog, before the window or the picture.
  if (pageOption_->count() > 0) {
    VUNOptionsDialog dialog;
    if (dialog.Open() == 0) return VUNHostError(kName, VUNHostText("View.NoPage"), 1);
    auto cancel = [&] {
      if (dialog.IsOpen()) dialog.GetDialog()->UserPressCancel();
      session.RunEventLoop();
    };
    const int tab = dialog.FindTab(page_);
    if (tab < 0) {
      cancel();
      return Refuse(VUNHostText("Options.UnknownPage", {page_, ""}));
    }
    dialog.SetCurrentTab(tab);
    if (!VUNOptionsInput::Play(dialog, tab, actions_, problem)) {
      cancel();
      return Refuse(VUNHostText("View.Refused", {problem}));
    }
    for (const std::string& press : presses_)
      if (!VUNOptionsInput::Press(dialog, press)) {
        cancel();
        return Refuse(VUNHostText("Options.PressRefused"));
      }
    session.RunEventLoop();
    if (dialog.IsOpen()) {
      // What the page holds without OK or Cancel is not kept: the picture shows what is
      // committed.
      cancel();
    } else {
      std::printf("%s\n", VUNHostText(dialog.GetLastClosing() == VUNOptionsDialog::Closing::kOK
                                          ? "Options.ClosedOK"
                                          : "Options.ClosedCancel")
                              .c_str());
    }
  }

  const int status = png_.empty() ? VUNQtRunSceneWindow(session, problem)
                                  : VUNQtRenderSceneToPng(session, png_, width_, height_, problem);
  if (VUNCSO* cso = session.Editor().GetCSO()) cso->Empty();
  if (status < 0)
    return VUNHostError(kName, VUNHostText(png_.empty() ? "View.NoWindow" : "View.NoPicture", {problem}), 1);
  if (!png_.empty()) std::printf("%s\n", VUNHostText("View.PictureWritten", {png_}).c_str());
  return 0;
}
