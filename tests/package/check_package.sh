#!/usr/bin/env bash
# Checks the Debian packages of KIVO:
#
# 1. builds the package for this machine (tools/build_package.sh), checks it
#    with lintian (an error fails), unpacks it into a temporary root and
#    starts the installed "kivo" from there, for a user without a working
#    directory, as far as the login window, which is closed again: the
#    program must end with status 0, and the working directory must have
#    been made from the package's files; then checks the report and the
#    simulator in the unpacked package (check_installed_tools.py): their
#    programs, manual pages and menu entry, --help, the report of a small
#    journal, kivo-sim on the package's runtime files, and the menu entry's
#    window;
# 2. where the ARM cross toolchain and the armhf build dependencies are
#    installed, builds the armhf packages and checks them with lintian.
#
# Usage: tests/package/check_package.sh
# The exit status is 0 only when every check passed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kivo-check-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

say() { printf '==> %s\n' "$*"; }
fail() {
    echo "FAIL: $*"
    exit 1
}

# build_and_lint ARCH: builds the packages for ARCH into $tmp/ARCH and checks
# each with lintian (which, run as root, says that it is not recommended).
build_and_lint() {
    local arch=$1 deb
    say "building the $arch package"
    mkdir -p "$tmp/$arch"
    KIVO_PACKAGE_DIR=$tmp/$arch "$root/tools/build_package.sh" "$arch" >/dev/null
    for deb in "$tmp/$arch"/*.deb; do
        say "lintian $(basename "$deb")"
        lintian --fail-on error "$deb" ||
            fail "lintian reports an error in $(basename "$deb")"
    done
}

native=$(dpkg --print-architecture)
build_and_lint "$native"

say "starting the installed kivo from a temporary root"
deb=$(ls "$tmp/$native"/kivo_*_"$native".deb)
dpkg-deb -x "$deb" "$tmp/root"
home=$tmp/home
mkdir "$tmp/run"
KIVO_HOME=$home python3 "$root/tests/support/xvfb.py" -- \
    bash "$root/tests/support/login_window_check.sh" "$tmp/run" "$tmp/root/usr/bin/kivo"
[ -d "$home/users" ] || fail "the installed kivo made no users/ folder in $home"
for file in aac.conf.default speech.conf playit.sh doneit.sh clean.sh steroshift dict/A2Zwordslist.txt dict/word-frequencies.txt; do
    cmp -s "$tmp/root/usr/share/kivo/$file" "$home/$file" ||
        fail "$file in the working directory is not the package's copy"
done
echo "OK: the installed kivo made its working directory and showed its login window"

say "checking kivo-progress and kivo-sim in the unpacked package"
python3 "$root/tests/support/xvfb.py" -- python3 "$root/tests/package/check_installed_tools.py" "$tmp/root" ||
    fail "the installed kivo-progress or kivo-sim failed its checks"

if [[ $native != armhf ]]; then
    if command -v arm-linux-gnueabihf-g++ >/dev/null && (cd "$root" && dpkg-checkbuilddeps -aarmhf) 2>/dev/null; then
        build_and_lint armhf
    else
        say "no ARM cross toolchain or armhf build dependencies: the armhf packages are not built"
    fi
fi
say "the packages passed their checks"
