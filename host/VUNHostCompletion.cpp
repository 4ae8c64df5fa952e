/*
 * Writes the bash completion script by walking the CLI11 command tree. Arms visits each command
 * from the root down and appends shell case arms to four strings, and Bash wraps each string in a
 * shell function and adds the fixed driver text. When completing, the driver rebuilds the command
 * path from the typed words and asks those functions about it, so PathOf and the driver must spell
 * a path alike, with names joined by single spaces. The words with a leading colon from
 * ValueSource are a contract with the driver: a new one needs its own branch there.
 */
#include "VUNHostCompletion.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <vector>

namespace {
// The subcommand path of `app` below vunhost ("settings set"), empty for vunhost itself.
std::string PathOf(const CLI::App* app) {
  // Climbs from the command to the root, putting each name in front: "set", then "settings set".
  // The root has no parent, so its name is left out.
  std::string path;
  for (; app && app->get_parent(); app = app->get_parent())
    path = path.empty() ? app->get_name() : app->get_name() + " " + path;
  return path;
}

std::vector<const CLI::App*> Subcommands(const CLI::App* app) {
  // The filter that accepts everything makes CLI11 return the defined subcommands; without a
  // filter it returns those the command line chose.
  return app->get_subcommands([](const CLI::App*) { return true; });
}

// What a value of a named option (or of the positional arguments) is completed from: the words
// of its type name when it lists choices ("ok|cancel"), else a source the script knows.
std::string ValueSource(const std::string& path, const CLI::Option* opt) {
  // An option that takes no items is a flag: the driver then does not treat the following word as
  // its value.
  if (opt->get_items_expected_max() == 0) return ":flag";
  const std::string type = opt->get_type_name();
  // Left empty for a pure positional, so that the tests on option names pass it by and the
  // positional branch below handles it.
  const std::string name = opt->get_positional() && !opt->nonpositional() ? "" : opt->get_name();
  if (name == "--page") return ":pages";
  if (name == "--repository") return ":repositories";
  // The answer depends on the path too, since another command may give --do a different meaning.
  if (name == "--do") return path == "options" ? ":keys" : ":none";
  if (name.empty()) {
    if (type == "NAME" || opt->get_name() == "NAME") return ":settings";
    if (opt->get_name() == "NAME=VALUE") return ":settings=";
    if (opt->get_name() == "COMMAND") return ":commands";
  }
  // A type name of small letters is the one word taken ("bash"); one with bars lists them.
  if (!type.empty() && std::all_of(type.begin(), type.end(), [](char c) {
        // The cast is needed because islower is undefined for a negative char.
        return c == '|' || std::islower(static_cast<unsigned char>(c));
      })) {
    // "ok|cancel|reset" becomes "ok cancel reset", which the driver's word loop splits at the
    // blanks.
    std::string words = type;
    for (char& c : words)
      if (c == '|') c = ' ';
    return words;
  }
  if (type == "DIR") return ":dir";
  if (type.find("FILE") != std::string::npos || type.find("PATH") != std::string::npos ||
      opt->get_name() == "FILE")
    return ":file";
  return ":none";
}

// Single quotes for the shell.
std::string Quote(const std::string& text) {
  // Nothing is escaped, so the text must hold no single quote.
  return "'" + text + "'";
}

// The case arms of each command path, depth first.
void Arms(const CLI::App* app, std::string& commands, std::string& options, std::string& values,
          std::string& positionals) {
  const std::string path = PathOf(app);
  std::string subs, names;
  for (const CLI::App* sub : Subcommands(app)) subs += (subs.empty() ? "" : " ") + sub->get_name();
  for (const CLI::Option* opt : app->get_options()) {
    if (!opt->nonpositional()) {
      // With several positionals the path gets several equal arms; bash runs the first that
      // matches, so the first one defined decides.
      positionals += "    " + Quote(path) + ") echo " + Quote(ValueSource(path, opt)) + " ;;\n";
      continue;
    }
    for (const std::string& long_name : opt->get_lnames()) {
      names += (names.empty() ? "--" : " --") + long_name;
      // Inside the quotes the bar is a plain character, not a pattern separator, so the arm
      // matches the joined "$1|$2".
      values +=
          "    " + Quote(path + "|--" + long_name) + ") echo " + Quote(ValueSource(path, opt)) + " ;;\n";
    }
  }
  // A command without subcommands gets no arm; the empty answer keeps the driver from extending
  // the path.
  if (!subs.empty()) commands += "    " + Quote(path) + ") echo " + Quote(subs) + " ;;\n";
  options += "    " + Quote(path) + ") echo " + Quote(names) + " ;;\n";
  for (const CLI::App* sub : Subcommands(app)) Arms(sub, commands, options, values, positionals);
}

// The first loop skips an option's value so that it is not mistaken for a subcommand, unless that
// value is the word being completed. For "vunhost options --page X --do " the path is "options",
// narrow holds --page X, and --do answers :keys; the names then come from "vunhost options --keys
// --page X", each with "=" added and no space after it.
constexpr const char* kDriver = R"SH(_vunhost() {
  local prog=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local path='' i w value
  local -a narrow=()  # --page, --repository and --controller given: they narrow the names
  for ((i = 1; i < COMP_CWORD; i++)); do
    w=${COMP_WORDS[i]}
    if [[ " $(_vunhost_commands "$path") " == *" $w "* ]]; then
      path=${path:+$path }$w
      continue
    fi
    [[ $w == -* ]] || continue
    value=$(_vunhost_value "$path" "$w")
    if [[ -n $value && $value != :flag && $i -lt $((COMP_CWORD - 1)) ]]; then
      case $w in --page | --repository | --controller) narrow+=("$w" "${COMP_WORDS[i + 1]}") ;; esac
      ((i++))
    fi
  done
  COMPREPLY=()
  # The value of KEY=VALUE or NAME=VALUE (bash splits the word at '='): free text.
  [[ $cur == = || $prev == = ]] && return 0
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_vunhost_options "$path")" -- "$cur"))
    return 0
  fi
  value=''
  [[ $prev == -* ]] && value=$(_vunhost_value "$path" "$prev")
  [[ -z $value || $value == :flag ]] && value=$(_vunhost_positional "$path")
  if [[ -z $value ]]; then
    COMPREPLY=($(compgen -W "$(_vunhost_commands "$path")" -- "$cur"))
    return 0
  fi
  local words='' suffix=''
  case $value in
    :file) COMPREPLY=($(compgen -f -- "$cur")); return 0 ;;
    :dir) COMPREPLY=($(compgen -d -- "$cur")); return 0 ;;
    :none) return 0 ;;
    :pages) words=$("$prog" options --keys 2>/dev/null | cut -f1 | uniq) ;;
    :keys)
      local page=()
      for ((i = 0; i < ${#narrow[@]}; i += 2)); do
        [[ ${narrow[i]} == --page ]] && page=(--page "${narrow[i + 1]}")
      done
      words=$("$prog" options --keys "${page[@]}" 2>/dev/null | cut -f2)
      suffix='=' ;;
    :repositories) words=$("$prog" settings repositories 2>/dev/null | cut -d: -f1) ;;
    :commands) words=$("$prog" run --list 2>/dev/null) ;;
    :settings | :settings=)
      local only=()
      for ((i = 0; i < ${#narrow[@]}; i += 2)); do
        [[ ${narrow[i]} != --page ]] && only+=("${narrow[i]}" "${narrow[i + 1]}")
      done
      words=$("$prog" settings list "${only[@]}" 2>/dev/null | cut -d' ' -f1)
      [[ $value == :settings= ]] && suffix='=' ;;
    *) words=$value ;;
  esac
  local word
  for word in $words; do
    [[ $word$suffix == "$cur"* ]] && COMPREPLY+=("$word$suffix")
  done
  [[ -n $suffix && ${#COMPREPLY[@]} -gt 0 ]] && compopt -o nospace 2>/dev/null
  return 0
}
complete -F _vunhost vunhost
)SH";
}  // namespace

std::string VUNHostCompletion::Bash(const CLI::App& app) {
  std::string commands, options, values, positionals;
  Arms(&app, commands, options, values, positionals);
  // A path without an arm prints nothing, which the driver reads as no answer. The value function
  // is spelled out below because it matches two arguments.
  auto function = [](const char* name, const char* what, const std::string& arms) {
    return std::string("# ") + what + "\n" + name + "() {\n  case \"$1\" in\n" + arms + "  esac\n}\n";
  };
  return "# bash completion for vunhost: source <(vunhost --completion bash)\n" +
         function("_vunhost_commands", "The commands below a command path.", commands) +
         function("_vunhost_options", "The options of a command path.", options) +
         // The value of an option of a command path: words, or a source (:file, :dir, :flag for
         // none, :none for free text, or names asked of vunhost).
         std::string(
             "# What option $2 of the command path $1 takes.\n_vunhost_value() {\n  case \"$1|$2\" in\n") +
         values + "  esac\n}\n" +
         function("_vunhost_positional", "What the arguments of a command path are.", positionals) + kDriver;
}
