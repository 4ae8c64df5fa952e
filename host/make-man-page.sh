#!/bin/sh
# Writes the man page of vunhost, vunhost.1, from the program's own help: `vunhost --help` gives
# the description, the options, the synopses of the commands and the environment, and
# `vunhost COMMAND --help` each command's section, so the page says what the program says.
#   host/make-man-page.sh VUNHOST OUTPUT DATADIR SYSTEMDIR
# DATADIR and SYSTEMDIR are the installed resources folder and the system administrator folder,
# for the page's FILES.
set -eu
vunhost=$1
output=$2
datadir=$3
systemdir=$4

# The awk functions every part uses. esc: text for roff, a backslash and a minus kept as they
# are, a line that starts with a dot or a quote not taken for a request. verbatim: one line of a
# preformatted block, folded at 72 columns (a page 80 wide less the page's margin) under the
# column its text starts at: the description column of an option line, else the line's own
# indentation and `hang` more. entry: an option or a variable of the main help,
# "  NAME  text", as a tagged paragraph; its continuation lines follow as plain text.
functions=$(
  cat <<'AWK'
function esc(s) {
  gsub(/\\/, "\\e", s)
  gsub(/-/, "\\-", s)
  if (s ~ /^[.']/) s = "\\&" s
  return s
}
function verbatim(line, hang,   gap, start, indent, n, words, i, out, started) {
  if (length(line) <= 72) {
    print esc(line)
    return
  }
  gap = match(line, /^ *[^ ]+( [^ ]+)*  +/)
  if (!gap) match(line, /^ */)
  start = RLENGTH
  indent = gap ? start : start + hang
  out = substr(line, 1, start)
  n = split(substr(line, start + 1), words, / +/)
  for (i = 1; i <= n; i++) {
    if (words[i] == "") continue
    if (started && length(out) + 1 + length(words[i]) > 72) {
      print esc(out)
      out = sprintf("%" indent "s", "")
      started = 0
    }
    out = out (started ? " " : "") words[i]
    started = 1
  }
  print esc(out)
}
function entry(line) {
  line = substr(line, 3)
  match(line, /  +/)
  printf ".TP\n\\fB%s\\fR\n%s\n", esc(substr(line, 1, RSTART - 1)), esc(substr(line, RSTART + RLENGTH))
}
AWK
)

help=$("$vunhost" --help)
version=$("$vunhost" --version | sed 's/^vunhost //')
commands=$(printf '%s\n' "$help" | sed -n 's/^  vunhost \([a-z][a-z]*\).*/\1/p' | uniq)

# The main help's parts: "head" its first paragraph, its options and the commands' synopses;
# "environment" its environment.
main_help() {
  printf '%s\n' "$help" | awk -v part="$1" "$functions"'
    function flush() {
      if (synopsis != "") verbatim(synopsis, 8)
      synopsis = ""
    }
    /^usage:/ { section = "usage"; next }
    /^Options:$/ { section = "options"; if (part == "head") print ".SH OPTIONS"; next }
    /^commands:$/ { section = "commands"; if (part == "head") print ".SH COMMANDS\n.nf"; next }
    /^environment:$/ { section = "environment"; if (part == "environment") print ".SH ENVIRONMENT"; next }
    part == "head" && section == "" { if (!described++) print ".SH DESCRIPTION"; print esc($0); next }
    # A synopsis goes on over indented lines: joined, then folded again for the page.
    part == "head" && section == "commands" && /^  vunhost / { flush(); synopsis = substr($0, 3); next }
    part == "head" && section == "commands" && /^        / { sub(/^ +/, " "); synopsis = synopsis $0; next }
    part == "head" && section == "commands" && /^Run / { flush(); print ".fi\n.PP\n" esc($0); section = "after"; next }
    part == "head" && section == "commands" { flush(); verbatim(substr($0, 3), 0); next }
    (part == "head" && section == "options") || (part == "environment" && section == "environment") {
      if (/^  [^ ]/) entry($0)
      else if (/^    /) { sub(/^ +/, ""); print esc($0) }
    }
  '
}

{
  printf '.TH VUNHOST 1 "" "vunhost %s" "User Commands"\n.nh\n' "$version"
  printf '.SH NAME\nvunhost \\- the host program of the visualization options plug-in\n'
  printf '.SH SYNOPSIS\n.B vunhost\n[\\fIOPTIONS\\fR] [\\fICOMMAND\\fR [\\fIARGUMENTS\\fR]]\n'
  main_help head
  for command in $commands; do
    printf '.SS "vunhost %s"\n.nf\n' "$command"
    "$vunhost" "$command" --help | awk "$functions"'{ verbatim($0, 0) }'
    printf '.fi\n'
  done
  main_help environment
  cat <<EOF
.SH FILES
.TP
.I \$XDG_CONFIG_HOME/vun\\fR, else \\fI~/.config/vun
the user's settings, one file per repository, and the user's line font (Stroke/LINE.font)
.TP
.I $systemdir
the system administrator's settings and locks, read in every session
.TP
.I $datadir
the message catalogues (msg), the pictures (icons), the starting line font (Stroke/LINE.font)
and small model files (models)
EOF
} >"$output.tmp"
mv "$output.tmp" "$output"
