#!/usr/bin/env bash
# Whole-process cost of a settings command: `vunhost settings get NAME` of the default build
# (the Qt presentation built beside it) against the same command of a build without the
# presentation (build/noqt, VUN_WITH_QT=OFF). A command that shows no window must not pay for
# Qt: goal, at most 1.2 times in median wall time and in median maximum resident set size.
#   bench/process_startup.sh [runs] [attribute]     (default 300 runs of StaticLOD)
# Wall time is measured by hyperfine (no shell in between, warm-up runs first), the maximum
# resident set size by /usr/bin/time over as many runs; both are reported as medians.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
runs=${1:-300}
attribute=${2:-StaticLOD}
jobs=${VUN_JOBS:-8}

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target vunhost >/dev/null
cmake -S "$root" -B "$root/build/noqt" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUN_WITH_QT=OFF \
  -DVUN_BUILD_TESTS=OFF -DVUN_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/noqt" -j "$jobs" --target vunhost >/dev/null

with_qt=$root/build/default/bin/vunhost
without_qt=$root/build/noqt/bin/vunhost
[ -e "$root/build/default/bin/libvunqtpresentation.so" ] ||
  echo "process_startup: warning: the default build has no Qt presentation; both programs are alike" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VUNUserSettingPath=$work/user VUNAdminSettingPath=$work/admin
unset DISPLAY WAYLAND_DISPLAY LD_DEBUG
mkdir -p "$VUNUserSettingPath" "$VUNAdminSettingPath"

hyperfine -N --style none --warmup 20 --runs "$runs" --export-json "$work/wall.json" \
  "$with_qt settings get $attribute" "$without_qt settings get $attribute" >/dev/null 2>"$work/hyperfine.err" ||
  { cat "$work/hyperfine.err" >&2; exit 1; }
for build in default noqt; do
  for ((i = 0; i < runs; ++i)); do
    /usr/bin/time -a -o "$work/$build.rss" -f %M "$root/build/$build/bin/vunhost" settings get "$attribute" >/dev/null
  done
done

python3 - "$work" "$runs" "$attribute" <<'END'
import json, statistics, sys

work, runs, attribute = sys.argv[1], int(sys.argv[2]), sys.argv[3]
results = json.load(open(f"{work}/wall.json"))["results"]
walls = [statistics.median(r["times"]) * 1e3 for r in results]
rss = [statistics.median(int(line) for line in open(f"{work}/{b}.rss")) / 1024 for b in ("default", "noqt")]
print(f"vunhost settings get {attribute}: medians of {runs} runs each")
print(f"  {'':34}{'wall ms':>9}{'max RSS MiB':>13}")
print(f"  {'with the Qt presentation built':34}{walls[0]:9.3f}{rss[0]:13.2f}")
print(f"  {'without it (VUN_WITH_QT=OFF)':34}{walls[1]:9.3f}{rss[1]:13.2f}")
goal = 1.2
ratios = walls[0] / walls[1], rss[0] / rss[1]
print(f"  ratio: wall {ratios[0]:.3f}, max RSS {ratios[1]:.3f} (goal at most {goal}): "
      + ("met" if max(ratios) <= goal else "MISSED"))
END
