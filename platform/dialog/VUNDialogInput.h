// A user's input on a page of widgets, given as text: KEY=VALUE, where KEY names one widget
// below the page and VALUE is an input of that widget's kind (VUNDialog::PlayInput). This is
// the route of the host's --do input, of scripts and of tests: the page's widgets decide
// what an input means, this only finds the widget.
//
// KEY is a widget key, qualified by ancestor keys as A/B/KEY (each an ancestor, top down,
// not necessarily a direct parent) where the key alone is not unique on the page. A dialog
// window the page opened (a panel) takes ok or cancel under its key even where another widget
// has the same key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class VUNDialog;

class VUNDialogInput {
 public:
  // Plays each KEY=VALUE on `page` in order, running the event loop after a panel's ok or
  // cancel. False with the reason in `problem` at the first input refused.
  static bool Play(const VUNDialog* page, const std::vector<std::string>& input, std::string& problem);
  static bool Play(const VUNDialog* page, std::string_view key, std::string_view value, std::string& problem);

  // The one widget below `page` that `key` names, or null with the reason in `problem`
  // (a malformed, unknown or ambiguous key). Widgets whose destruction was requested are
  // gone for the user.
  static VUNDialog* Resolve(const VUNDialog* page, std::string_view key, std::string& problem);
  // The key that names `widget` below `page`: its own where it is unique, else its path of
  // keys from just below the page.
  static std::string NameOf(const VUNDialog* page, const VUNDialog* widget);

  // Every widget below `page` that takes input, in tree order: the shortest key that names
  // it (its own, else qualified by the one ancestor that makes it unique, else its path) and
  // the form of its input (VUNDialog::InputForm).
  struct Key {
    std::string key;
    std::string form;
  };
  static std::vector<Key> Keys(const VUNDialog* page);

  // A tab's check of the value given to its widgets of key `key` (the last part of a KEY),
  // run on the whole input before any of it is played: where an earlier input writes a file
  // at once (a panel's OK), a bad value further on still stops the run before anything was
  // written, even though its widget is only made by the input before it. Empty when the
  // value is good, else what is expected. Tabs register theirs when the plug-in is loaded.
  using EarlyCheck = std::string (*)(std::string_view value);
  static void RegisterEarlyCheck(const char* key, EarlyCheck check);
};
