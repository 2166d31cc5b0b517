#!/bin/sh
# Starts a private Xvfb (tests/support/xvfb.py) and runs the start-up benchmark on it.
#   bench/run_startup.sh BUILD_DIR [RUNS] [CPU_SECONDS] [more options]
# BUILD_DIR is a build configured with -DKIVO_BENCH=ON (it holds kivo and
# bench/kivo_startup_bench). RUNS defaults to 20; CPU_SECONDS (default 60)
# adds one more start that scans that long and reports the board's CPU use;
# 0 leaves it out. Further options go to kivo_startup_bench, e.g.
# --existing-logs build-bench/bench/data/365d/users/u/logs for a returning
# user whose log folder is pruned at the start. Needs Xvfb (Debian: xvfb).
set -eu
build=${1:?usage: run_startup.sh BUILD_DIR [RUNS] [CPU_SECONDS]}
runs=${2:-20}
cpu=${3:-60}
[ $# -ge 3 ] && shift 3 || shift $#
here=$(cd "$(dirname -- "$0")" && pwd)
build=$(cd "$build" && pwd)
. "$here/support/on_xvfb.sh"
on_xvfb "$build" kivo_startup_bench --runs "$runs" --cpu-seconds "$cpu" "$@"
