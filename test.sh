#!/usr/bin/env bash
# Builds every configuration of KIVO and runs all of its tests.
#
#   ./test.sh
#
# 1. Installs the Debian packages that are missing (as root, or through sudo).
# 2. Cross-builds for ARM (armhf) into build-armhf/: the engine, its tests
#    and the device and stereo-shift programs (build-armhf/variants/).
# 3. Builds for this machine: build/ holds the engine, its tests, the
#    benchmarks and the program of each of the three builds (the engine is the
#    same in all of them); build-asan/ holds the engine and its unit tests
#    with AddressSanitizer and UndefinedBehaviorSanitizer; build-tsan/ the
#    threaded unit tests with ThreadSanitizer; build-fuzz/ the fuzz targets
#    (clang).
# 4. Runs each test once for this machine and once under qemu-arm-static for
#    ARM: the unit tests in build-asan/ and build-armhf/, the threaded ones in
#    build-tsan/; the fuzz targets for a bounded time; in build-armhf/ the
#    runtime and end-to-end tests too; the Debian package built, checked with
#    lintian and started from an unpacked root; last, in build/, the unit,
#    runtime and end-to-end tests, a tiny run of every benchmark, and the
#    checks of the ARM programs (that they are ARM executables, and that the
#    device program shows its login window and ends cleanly when closed).
#
# Runs again quickly: a build directory is configured once (and again only
# when the options below change) and only what changed is rebuilt.
# The exit status is 0 only when every build and every test passed.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
root=$(pwd)
jobs=$(nproc 2>/dev/null || echo 2)

host_packages=(build-essential cmake pkg-config libgtk2.0-dev libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-utils imagemagick espeak-ng file python3 gawk debhelper lintian locales
    appstream librsvg2-common)
# kivo-speak's voice and sound outputs; the speech benchmark's own sound server.
host_packages+=(libespeak-ng-dev libpulse-dev libasound2-dev pulseaudio pulseaudio-utils)
# The fuzz targets' compiler and its fuzzer and sanitizer runtimes.
host_packages+=(clang libclang-rt-14-dev)
arm_packages=(crossbuild-essential-armhf libgtk2.0-dev:armhf libgtest-dev:armhf qemu-user-static
    libespeak-ng-dev:armhf libpulse-dev:armhf libasound2-dev:armhf)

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

# The tests of text order run in these too: English, German and Swedish (whose
# collation puts Å, Ä and Ö after Z) differ from byte order and from each
# other. A locale that is not there makes those tests say so and skip it.
test_locales=(en_US.UTF-8 en_GB.UTF-8 de_DE.UTF-8 sv_SE.UTF-8)
generate_locales "${test_locales[@]}" || say "could not generate the locales ${test_locales[*]}; their tests are skipped"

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

# build DIR [OPTION...]: builds DIR; a failure is noted and the other builds go on, so
# that one run shows every fault.
failed_builds=()
build() {
    say "building $1"
    cmake --build "$1" -j "$jobs" "${@:2}" || {
        failed_builds+=("$1")
        say "the build in $1 FAILED"
        return 1
    }
}
built() { [[ " ${failed_builds[*]} " != *" $1 "* ]]; }

# The ARM cross-build comes first: the tests in build/ check its programs.
# One compilation gives both ARM programs (variants/device,
# variants/stereo-shift) and the tests, which run under qemu-arm-static.
arm_options=(-DKIVO_ARM_DEVICE_PROGRAM= -DKIVO_ARM_STEREO_SHIFT_PROGRAM=)
if command -v arm-linux-gnueabihf-g++ >/dev/null; then
    configure build-armhf -DCMAKE_TOOLCHAIN_FILE="$root/cmake/armhf.cmake" -DKIVO_CONFIG=device \
        -DKIVO_TESTS=ON -DKIVO_BENCH=OFF -DKIVO_SANITIZE=OFF
    build build-armhf || true
    arm_options=(-DKIVO_ARM_DEVICE_PROGRAM="$root/build-armhf/variants/device/kivo"
        -DKIVO_ARM_STEREO_SHIFT_PROGRAM="$root/build-armhf/variants/stereo-shift/kivo")
else
    say "no ARM cross compiler (arm-linux-gnueabihf-g++): the ARM builds and their checks are left out"
fi

bench=OFF
[[ -f bench/CMakeLists.txt ]] && bench=ON

configure build -DKIVO_CONFIG=desktop -DKIVO_TESTS=ON -DKIVO_BENCH="$bench" -DKIVO_SANITIZE=OFF \
    "${arm_options[@]}"
configure build-asan -DKIVO_CONFIG=desktop -DKIVO_TESTS=ON -DKIVO_BENCH=OFF -DKIVO_SANITIZE=ON
build build || true
build build-asan --target kivo_tests || true
# ThreadSanitizer: the tests that run the scanning thread, or the runner's
# waits, beside other threads.
configure build-tsan -DKIVO_CONFIG=desktop -DKIVO_TESTS=ON -DKIVO_BENCH=OFF -DKIVO_SANITIZE=OFF -DKIVO_TSAN=ON
build build-tsan --target kivo_tests || true

# --- 4. Tests -----------------------------------------------------------------

failed=()
# run_tests DIR [ctest option...]
run_tests() {
    local dir=$1
    shift
    built "$dir" || return 0
    say "running the tests of $dir"
    (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 900 "$@") || failed+=("$dir")
}

# --- Fuzzing ------------------------------------------------------------------
# The libFuzzer targets (build-fuzz/, built with clang) each run for a short,
# bounded time here; tools/fuzz.sh alone runs them for as long as it is asked.
if command -v clang++ >/dev/null; then
    say "fuzzing the readers and text forms, 25 s per target (all at once)"
    tools/fuzz.sh 25 || failed+=(build-fuzz)
else
    say "no clang++: the fuzz targets are left out"
fi
# ------------------------------------------------------------------------------

# An undefined-behaviour report must fail its test, not only be printed.
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_tests build-asan -L unit
TSAN_OPTIONS=halt_on_error=1 run_tests build-tsan -L unit -R 'ScanningThread|RunnerWait'
# The ARM build's unit, runtime and end-to-end tests, under the emulator.
if [[ -d build-armhf ]]; then run_tests build-armhf; fi
tests/package/check_package.sh || failed+=(package)
((${#failed_builds[@]})) && say "builds FAILED in: ${failed_builds[*]}"
((${#failed[@]})) && say "tests FAILED in: ${failed[*]}"
((${#failed_builds[@]} + ${#failed[@]})) || say "all builds done, and the sanitizer build's tests passed"
# Last, so that its summary closes the output.
run_tests build
((${#failed[@]} == 0 && ${#failed_builds[@]} == 0))
