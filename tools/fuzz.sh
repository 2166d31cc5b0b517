#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each of
# them (or the TARGETs named), all at once, for SECONDS (default 600; hours
# for a long run).
#
#   tools/fuzz.sh [SECONDS [TARGET...]]
#
# Each target starts from its seed files in tests/fuzz/corpus/<target>/ and
# keeps what it learns in build-fuzz/fuzz-corpus/<target>/, so a later run goes
# on from there; the seed folders are never written. An input that breaks a
# property or trips a sanitizer is kept in build-fuzz/fuzz-findings/<target>/
# and its report in build-fuzz/fuzz-logs/<target>.log. Prints the executions of
# each target; the exit status is 0 only when no target found anything.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$(pwd)
seconds=${1:-600}
dir=$root/build-fuzz
[[ $seconds =~ ^[0-9]+$ ]] || {
    echo "usage: tools/fuzz.sh [SECONDS [TARGET...]]" >&2
    exit 2
}
shift $(($# > 0 ? 1 : 0))
for target in "$@"; do
    [[ -d $root/tests/fuzz/corpus/$target ]] || {
        echo "fuzz.sh: no fuzz target $target (see tests/fuzz/corpus/)" >&2
        exit 2
    }
done

command -v clang++ >/dev/null || {
    echo "fuzz.sh: clang++ is missing (Debian: clang libclang-rt-14-dev)" >&2
    exit 1
}
mkdir -p "$dir"
build_log=$dir/fuzz-build.log
if ! { [[ -f $dir/CMakeCache.txt ]] ||
    cmake -S "$root" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DKIVO_FUZZ=ON -DKIVO_TESTS=OFF \
        -DKIVO_BENCH=OFF -DKIVO_SANITIZE=OFF; } >"$build_log" 2>&1 ||
    ! cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target kivo_fuzz >>"$build_log" 2>&1; then
    cat "$build_log" >&2
    echo "fuzz.sh: the fuzz targets did not build" >&2
    exit 1
fi

targets=("$@")
if ((${#targets[@]} == 0)); then
    for seeds in "$root"/tests/fuzz/corpus/*/; do
        targets+=("$(basename "$seeds")")
    done
fi

mkdir -p "$dir/fuzz-logs"
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$dir/fuzz-corpus/$target" "$dir/fuzz-findings/$target"
    # The lines and words that matter are short; -max_len keeps each run quick
    # while still far beyond any field of the board.
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$dir/fuzz_$target" \
        -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/fuzz-findings/$target/" \
        "$dir/fuzz-corpus/$target" "$root/tests/fuzz/corpus/$target" >"$dir/fuzz-logs/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then result=clean; else result="FOUND SOMETHING (see $dir/fuzz-logs/$target.log)"; status=1; fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz-logs/$target.log")
    printf 'fuzz %-18s %12s executions in %ss: %s\n' "$target" "${runs:-?}" "$seconds" "$result"
done
exit $status
