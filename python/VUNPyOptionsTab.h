// vun.Tab: one tab of an options dialog of the Python module, by its index.
#pragma once

#include <memory>
#include <string>
#include <vector>

class VUNPyOptionsDialog;

class VUNPyOptionsTab {
 public:
  VUNPyOptionsTab(std::shared_ptr<VUNPyOptionsDialog> dialog, int index);

  std::string Title() const;
  // The input of vunhost's --do on this tab (it becomes the current tab).
  void Play(const std::vector<std::string>& input);
  // A button of the dialog; reset gives this tab the administrator values.
  void Press(const std::string& button);
  std::string Text() const;

 private:
  std::shared_ptr<VUNPyOptionsDialog> dialog_;
  int index_;
};
