#include "VUNHostStandardsCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VUNDialogInput.h"
#include "VUNDialogPrinter.h"
#include "VUNDlgDialog.h"
#include "VUNDlgFrame.h"
#include "VUNHostOutput.h"
#include "VUNHostValidators.h"
#include "VUNHostWords.h"
#include "VUNIStandardUserEditorFactory.h"
#include "VUNIStandardUserFrame.h"
#include "VUNLineTypeStandard.h"
#include "VUNOptionsInput.h"
#include "VUNRef.h"
#include "VUNSession.h"

namespace {
// The key of the catalogue texts that document the input of a standard's page.
constexpr const char* kStandardHelpKey = "StandardInput.Help";

int Refuse(const std::string& problem) {
  std::fprintf(stderr, "%s\n", VUNHostText("Standards.Refused", {problem}).c_str());
  return 2;
}

// The lines of `after` that `before` does not have, in order.
void PrintChangedLines(const std::string& before, const std::string& after) {
  std::istringstream old(before), now(after);
  std::string line;
  std::vector<std::string> kept;
  while (std::getline(old, line)) kept.push_back(line);
  while (std::getline(now, line))
    if (std::find(kept.begin(), kept.end(), line) == kept.end())
      std::printf("%s\n", VUNHostText("Standards.Changed", {line}).c_str());
}
}  // namespace

void VUNHostStandardsCommand::Define(CLI::App& app) {
  // The page documents its own input in its catalogue, gathered when the help is shown.
  app.footer([] {
    return VUNHostHelpText("Help.Standards.Footer") + VUNOptionsInput::HelpTexts(kStandardHelpKey) +
           VUNHostHelpText("Help.Standards.Exit");
  });
  app.add_option("--file", file_, VUNHostHelpText("Help.Standards.File"))
      ->type_name("PATH.LineTypes")
      ->required();
  app.add_option("--do", actions_, VUNHostHelpText("Help.Standards.Do"))
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->check(VUNKeyValue());
  app.add_option("--press", press_, VUNHostHelpText("Help.Standards.Press"))
      ->type_name("save|cancel")
      ->check(VUNOneOf({"save", "cancel"}));
}

int VUNHostStandardsCommand::Run(VUNSession& session) {
  const std::string suffix = VUNLineTypeStandard::kSuffix;
  if (file_.size() <= suffix.size() ||
      file_.compare(file_.size() - suffix.size(), suffix.size(), suffix) != 0)
    return Refuse(VUNHostText("Standards.NotStandard", {file_, suffix}));
  std::string error;
  std::unique_ptr<VUNLineTypeStandard> standard = VUNLineTypeStandard::Load(file_, error);
  if (!standard) return Refuse(error);
  if (standard->IsReadOnly() && (!actions_.empty() || press_ == "save"))
    return Refuse(VUNHostText("Standards.ReadOnly", {file_}));

  auto factory = VUNRef<VUNIStandardUserEditorFactory>::Adopt(
      VUNFindStandardUserEditorFactory(VUNLineTypeStandard::kEditorLateType));
  if (!factory) return VUNHostError("standards", VUNHostText("Standards.NoEditor"), 1);
  auto dialog = std::make_unique<VUNDlgDialog>(nullptr, "StandardsEditor", 0);
  dialog->SetVisibility(VUNDlgShown);
  VUNDlgFrame* page = nullptr;
  if (FAILED(factory->CreateStandardEditor(standard.get(), dialog.get(), &page)) || !page)
    return VUNHostError("standards", VUNHostText("Standards.NoPage", {file_}), 1);

  const std::string before = VUNLineTypeStandard::Format(standard->GetValues(), standard->IsReadOnly());
  int status = 0;
  std::string problem;
  if (!VUNDialogInput::Play(page, actions_, problem)) {
    status = Refuse(problem);
  } else if (press_ == "save") {
    VUNRef<VUNIStandardUserFrame> frame;
    if (FAILED(page->QueryInterface(IID_VUNIStandardUserFrame, frame.out())) || !frame ||
        FAILED(frame->SaveToStandard())) {
      const std::string& why = standard->GetLastSaveError();
      status = VUNHostError("standards",
                            why.empty() ? VUNHostText("Standards.NotSaved", {file_})
                                        : VUNHostText("Standards.NotSavedWhy", {file_, why}),
                            1);
    } else {
      std::printf("%s\n", VUNHostText("Standards.Saved", {file_}).c_str());
      PrintChangedLines(before, VUNLineTypeStandard::Format(standard->GetValues(), standard->IsReadOnly()));
    }
  } else if (press_ == "cancel") {
    std::printf("%s\n", VUNHostText("Standards.Cancelled", {file_}).c_str());
  } else {
    std::string tree;
    VUNDialogPrinter::Print(page, tree);
    std::fputs(tree.c_str(), stdout);
  }
  session.RunEventLoop();
  dialog.reset();
  session.RunEventLoop();
  return status;
}
