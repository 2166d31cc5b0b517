#!/bin/sh
# Starts a private Xvfb (tests/support/xvfb.py) and runs the board-costs
# benchmark on it.
#   bench/run_board_costs.sh BUILD_DIR [SECONDS] [more options]
# BUILD_DIR is a build configured with -DKIVO_BENCH=ON. SECONDS (default 60)
# is how long the board, and then the moving-highlight floor, are watched.
# Further options go to kivo_board_costs_bench, e.g. --locale C.UTF-8
# --locale en_US.UTF-8 (C.UTF-8 alone by default) or --rounds 3.
set -eu
build=${1:?usage: run_board_costs.sh BUILD_DIR [SECONDS] [options]}
seconds=${2:-60}
[ $# -ge 2 ] && shift 2 || shift $#
here=$(cd "$(dirname -- "$0")" && pwd)
build=$(cd "$build" && pwd)
. "$here/support/on_xvfb.sh"
on_xvfb "$build" kivo_board_costs_bench --floor "$build/bench/kivo_gtk_floor" \
    --speech "$build/bench/kivo_fixed_speech" --seconds "$seconds" "$@"
