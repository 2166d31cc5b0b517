# Sourced by the run_*.sh drivers: on_xvfb BUILD_DIR PROGRAM [ARGS...] runs
# BUILD_DIR/bench/PROGRAM with --kivo BUILD_DIR/kivo and --runtime runtime/
# on a private Xvfb (tests/support/xvfb.py), so that the real board is
# measured on a display nobody else uses.
on_xvfb() {
    on_xvfb_build=$(cd "$1" && pwd)
    on_xvfb_program=$2
    shift 2
    on_xvfb_source=$(cd "$(dirname -- "$0")/.." && pwd)
    command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
    exec python3 "$on_xvfb_source/tests/support/xvfb.py" --screen 1280x1024x24 -- \
        "$on_xvfb_build/bench/$on_xvfb_program" --kivo "$on_xvfb_build/kivo" \
        --runtime "$on_xvfb_source/runtime" "$@"
}
