// The command line of vunhost: its own options, and one subcommand per command of the table
// in the source, each with its options, arguments and help, parsed with CLI11.
#pragma once

#include <memory>
#include <optional>

class VUNHostPlugin;

class VUNHostCommandLine {
 public:
  VUNHostCommandLine();
  ~VUNHostCommandLine();
  VUNHostCommandLine(const VUNHostCommandLine&) = delete;
  VUNHostCommandLine& operator=(const VUNHostCommandLine&) = delete;

  // Sets the language that `--lang LANG` (or --lang=LANG) names, when it is one of the
  // catalogues', before any text is made: the help and the errors of the parse are then in it
  // too. Parse checks the option itself and refuses an unknown language.
  static void ChooseLanguage(int argc, char** argv);
  // Parses the arguments. Returns nothing when a command is to run; otherwise the exit status
  // after the help, the version or a one-line error was printed.
  std::optional<int> Parse(int argc, char** argv);
  // Runs the command chosen (the default session's summary when none) on a host session of
  // its own; returns the process exit status.
  int Run(const VUNHostPlugin& plugin);

 private:
  // Defines the options of the commands `argv` names (of every command for the help).
  void DefineCommands(int argc, char** argv);

  struct Impl;
  std::unique_ptr<Impl> impl_;  // keeps the parser's header out of this one
};
