/*
 * Passes each call on one tab to the shared dialog together with the tab's index; the shared_ptr
 * keeps the dialog object in existence while a tab refers to it.
 */
#include "VUNPyOptionsTab.h"

#include <utility>

#include "VUNPyOptionsDialog.h"

VUNPyOptionsTab::VUNPyOptionsTab(std::shared_ptr<VUNPyOptionsDialog> dialog, int index)
    : dialog_(std::move(dialog)), index_(index) {}

std::string VUNPyOptionsTab::Title() const {
  return dialog_->Title(index_);
}

void VUNPyOptionsTab::Play(const std::vector<std::string>& input) {
  dialog_->Play(index_, input);
}

void VUNPyOptionsTab::Press(const std::string& button) {
  dialog_->Press(index_, button);
}

std::string VUNPyOptionsTab::Text() const {
  return dialog_->Text(index_);
}
