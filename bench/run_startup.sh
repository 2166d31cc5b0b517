#!/bin/sh
# Starts a private Xvfb and runs the start-up benchmark on it.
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
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }

# A display number that no server holds yet.
n=90
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT INT TERM
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ]; do
    i=$((i + 1))
    [ "$i" -lt 100 ] || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done

DISPLAY=":$n" "$build/bench/kivo_startup_bench" --kivo "$build/kivo" \
    --runtime "$here/../runtime" --runs "$runs" --cpu-seconds "$cpu" "$@"
