#!/usr/bin/env bash
# Starts an ARM build of KIVO under the processor emulator, on the display
# that DISPLAY names (tests/support/xvfb.py gives it one of its own), in a
# fresh working directory made from runtime/, waits for the
# login window "User Name", closes that window and expects the program to end
# with status 0 after printing the trace "ISOK = 0".
#
# Usage: login_window.sh PROGRAM RUNTIME_DIR
# KIVO_ARM_WINDOW_TIMEOUT (seconds, default 180) bounds the wait for the
# window: the first start of GTK under emulation can take a while.
# KIVO_ARM_SETTLE (seconds, default 2) is the time given to the window to
# finish drawing before it is closed.
set -euo pipefail

program=${1:?usage: login_window.sh PROGRAM RUNTIME_DIR}
runtime=${2:?usage: login_window.sh PROGRAM RUNTIME_DIR}

fail() {
    echo "FAIL: $*"
    exit 1
}

[ -f "$program" ] || fail "$program does not exist (was the ARM build made?)"
[ -d "$runtime" ] || fail "$runtime is not a folder"
if qemu=$(command -v qemu-arm-static); then
    run=("$qemu" ./kivo)
elif [ -e /proc/sys/fs/binfmt_misc/qemu-arm ]; then
    run=(./kivo)
else
    fail "neither qemu-arm-static nor a binfmt handler for ARM is installed"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kivo-arm.XXXXXX")
trap 'rm -rf "$work"' EXIT

cp -R "$runtime/." "$work/"
cp "$program" "$work/kivo"
chmod +x "$work/kivo"

KIVO_LOGIN_WINDOW_TIMEOUT=${KIVO_ARM_WINDOW_TIMEOUT:-180} KIVO_LOGIN_SETTLE=${KIVO_ARM_SETTLE:-2} \
    bash "$(dirname "${BASH_SOURCE[0]}")/../support/login_window_check.sh" "$work" "${run[@]}"
[ -d "$work/users" ] || fail "kivo made no users/ folder in its working directory"
