#!/usr/bin/env bash
# Builds every configuration of KIVO and runs all of its tests.
#
#   ./test.sh
#
# 1. Installs the Debian packages that are missing (as root, or through sudo).
# 2. Cross-builds the device and stereo-shift programs for ARM (armhf) into
#    build-armhf-device/ and build-armhf-stereo-shift/.
# 3. Builds for this machine: desktop (build/, with the benchmarks when
#    bench/ has them), device (build-device/), stereo-shift
#    (build-stereo-shift/) and desktop with AddressSanitizer and
#    UndefinedBehaviorSanitizer (build-asan/).
# 4. Runs the tests of every build; the desktop build's tests come last and
#    also check the ARM programs (that they are ARM executables, and that the
#    device program, started under qemu-arm-static, shows its login window and
#    ends cleanly when it is closed).
#
# Runs again quickly: a build directory is configured once (and again only
# when the options below change) and only what changed is rebuilt.
# The exit status is 0 only when every build and every test passed.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

host_packages=(build-essential cmake pkg-config libgtk2.0-dev libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick espeak-ng file python3 gawk debhelper lintian)
arm_packages=(crossbuild-essential-armhf libgtk2.0-dev:armhf qemu-user-static)

say() { printf '==> %s\n' "$*"; }

# --- 1. Packages -------------------------------------------------------------

source "$root/tools/packages.sh"

install_missing() {
    command -v dpkg-query >/dev/null || {
        say "not a Debian system: install these yourself: ${host_packages[*]} ${arm_packages[*]}"
        return 0
    }
    local missing=() pkg
    local want=("${host_packages[@]}")
    if [[ $(dpkg --print-architecture) != armhf ]]; then
        if ! grep -qx armhf <<<"$(dpkg --print-foreign-architectures)"; then
            say "adding the armhf architecture for the ARM cross-build"
            as_root dpkg --add-architecture armhf ||
                say "could not add the armhf architecture (run as root, or with sudo)"
        fi
        want+=("${arm_packages[@]}")
    fi
    for pkg in "${want[@]}"; do
        is_installed "$pkg" || missing+=("$pkg")
    done
    ((${#missing[@]} == 0)) && return 0
    if ! as_root true 2>/dev/null; then
        say "missing: ${missing[*]}; not root and no sudo, so going on without them"
        return 0
    fi
    say "installing: ${missing[*]}"
    local try
    for try in 1 2; do
        if as_root env DEBIAN_FRONTEND=noninteractive apt-get -q update &&
            as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends \
                -o Dpkg::Use-Pty=0 install "${missing[@]}"; then
            return 0
        fi
        ((try == 1)) && say "apt-get failed; trying once more in 10 s" && sleep 10
    done
    say "could not install: ${missing[*]}"
    exit 1
}

install_missing

# --- 2. and 3. Builds ---------------------------------------------------------

# configure DIR OPTION...: configures DIR unless it was configured with
# exactly these options before (then cmake --build alone does the rest, and
# re-runs CMake itself when a CMakeLists.txt changed).
configure() {
    local dir=$1
    shift
    local stamp=$dir/.kivo-test-options
    if [[ -f $dir/CMakeCache.txt && -f $stamp && $(<"$stamp") == "$*" ]]; then
        return 0
    fi
    say "configuring $dir"
    rm -f "$stamp"
    cmake -S "$root" -B "$dir" "$@"
    printf '%s\n' "$*" >"$stamp"
}

# build DIR: builds DIR; a failure is noted and the other builds go on, so
# that one run shows every fault.
failed_builds=()
build() {
    say "building $1"
    cmake --build "$1" -j "$jobs" || {
        failed_builds+=("$1")
        say "the build in $1 FAILED"
        return 1
    }
}
built() { [[ " ${failed_builds[*]} " != *" $1 "* ]]; }

# The ARM cross-builds come first: the desktop build's tests check them.
arm_options=(-DKIVO_ARM_DEVICE_PROGRAM= -DKIVO_ARM_STEREO_SHIFT_PROGRAM=)
if command -v arm-linux-gnueabihf-g++ >/dev/null; then
    for config in device stereo-shift; do
        configure "build-armhf-$config" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/armhf.cmake" \
            -DKIVO_CONFIG="$config" -DKIVO_TESTS=OFF -DKIVO_BENCH=OFF -DKIVO_SANITIZE=OFF
        build "build-armhf-$config" || true
    done
    arm_options=(-DKIVO_ARM_DEVICE_PROGRAM="$root/build-armhf-device/kivo"
        -DKIVO_ARM_STEREO_SHIFT_PROGRAM="$root/build-armhf-stereo-shift/kivo")
else
    say "no ARM cross compiler (arm-linux-gnueabihf-g++): the ARM builds and their checks are left out"
fi

bench=OFF
[[ -f bench/CMakeLists.txt ]] && bench=ON

configure build -DKIVO_CONFIG=desktop -DKIVO_TESTS=ON -DKIVO_BENCH="$bench" -DKIVO_SANITIZE=OFF \
    "${arm_options[@]}"
configure build-device -DKIVO_CONFIG=device -DKIVO_TESTS=ON -DKIVO_BENCH=OFF -DKIVO_SANITIZE=OFF
configure build-stereo-shift -DKIVO_CONFIG=stereo-shift -DKIVO_TESTS=ON -DKIVO_BENCH=OFF -DKIVO_SANITIZE=OFF
configure build-asan -DKIVO_CONFIG=desktop -DKIVO_TESTS=ON -DKIVO_BENCH=OFF -DKIVO_SANITIZE=ON
for dir in build build-device build-stereo-shift build-asan; do
    build "$dir" || true
done

# --- 4. Tests -----------------------------------------------------------------

failed=()
run_tests() {
    local dir=$1
    shift
    built "$dir" || return 0
    say "running the tests of $dir"
    (cd "$dir" && env "$@" ctest --output-on-failure -j "$jobs" --timeout 900) || failed+=("$dir")
}

run_tests build-device
run_tests build-stereo-shift
# An undefined-behaviour report must fail its test, not only be printed.
run_tests build-asan UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
tests/package/check_package.sh || failed+=(package)
((${#failed_builds[@]})) && say "builds FAILED in: ${failed_builds[*]}"
((${#failed[@]})) && say "tests FAILED in: ${failed[*]}"
((${#failed_builds[@]} + ${#failed[@]})) || say "all builds done, and the other builds' tests passed"
# Last, so that its summary closes the output.
run_tests build
((${#failed[@]} == 0 && ${#failed_builds[@]} == 0))
