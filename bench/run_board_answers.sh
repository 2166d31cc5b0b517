#!/bin/sh
# Starts a private Xvfb (tests/support/xvfb.py) and runs the board-answers
# benchmark on it: a returning user with a year of logs, the press on a
# letter and on the first word offered, timed from outside.
#   bench/run_board_answers.sh BUILD_DIR [RUNS] [more options]
# BUILD_DIR is a build configured with -DKIVO_BENCH=ON. RUNS defaults to 5.
# Further options go to kivo_board_answers_bench, e.g. --locale C.UTF-8
# --locale en_US.UTF-8. The year's folder is kivo_make_logs's (built once).
set -eu
build=${1:?usage: run_board_answers.sh BUILD_DIR [RUNS] [options]}
runs=${2:-5}
[ $# -ge 2 ] && shift 2 || shift $#
here=$(cd "$(dirname -- "$0")" && pwd)
build=$(cd "$build" && pwd)
"$build/bench/kivo_make_logs" >/dev/null
data=${KIVO_BENCH_DATA:-$build/bench/data}
. "$here/support/on_xvfb.sh"
on_xvfb "$build" kivo_board_answers_bench --speech "$build/bench/kivo_fixed_speech" \
    --existing-logs "$data/365d/users/u/logs" --runs "$runs" "$@"
