// `vunhost settings`: scripts and administrators read, write and lock settings through the
// plug-in's automation interfaces, reached by name through the component model and called
// by dispatch, as a script engine would; the repositories without a controller through the
// settings store. Also per-setting reset, and export and import of settings documents.
#pragma once

#include <string>
#include <vector>

#include "VUNHostCommand.h"

class VUNHostSettingsCommand : public VUNHostCommand {
 public:
  void Define(CLI::App& app) override;
  int Check() override;
  bool UsesWindows() const override;
  int Run(VUNSession& session) override;

  // What the parser fills in; the verb is the settings subcommand the command line chose.
  struct Request {
    std::string controller;                 // empty: search every controller
    std::string repository;                 // a repository instead of a controller
    std::vector<std::string> repositories;  // export: the repositories written
    std::vector<std::string> words;
    std::string file;      // export and import
    bool save = true;      // the changes are saved unless --dry-run asks only for a check
    bool dryRun = false;   // --dry-run (--save is accepted and changes nothing)
    bool all = false;      // export every value in force
    bool changed = false;  // list only the settings that differ from their defaults
  };

 private:
  CLI::App* app_ = nullptr;
  Request request_;
};
