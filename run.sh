#!/usr/bin/env bash
# Starts KIVO.
#
#   ./run.sh [GTK options]
#
# Installs the Debian packages that are missing (as root, or through sudo),
# builds the program into build-run/ when the sources changed (the desktop
# build unless KIVO_CONFIG=device or KIVO_CONFIG=stereo-shift is set, on every
# run), lays out the working directory ${KIVO_HOME:-~/.local/share/kivo} from
# runtime/ with tools/prepare_workdir.sh -- never overwriting a file that is
# already there, so the users' profiles and any edited settings stay as they
# are, except for speech and clean-up scripts nobody changed -- and starts KIVO
# in it.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
root=$(pwd)

display_option=
for arg in "$@"; do
    case $arg in --display | --display=*) display_option=yes ;; esac
done
if [[ -z ${DISPLAY:-} && -z $display_option ]]; then
    echo "kivo: no X display (DISPLAY is empty): start KIVO from the desktop, or set DISPLAY" >&2
    exit 1
fi

packages=(build-essential cmake pkg-config libgtk2.0-dev libgtest-dev espeak-ng libespeak-ng-dev libpulse-dev
    libasound2-dev gedit)

say() { printf 'kivo: %s\n' "$*" >&2; }

# --- Packages -----------------------------------------------------------------

source "$root/tools/packages.sh"

if command -v dpkg-query >/dev/null; then
    missing=()
    for pkg in "${packages[@]}"; do
        is_installed "$pkg" || missing+=("$pkg")
    done
    if ((${#missing[@]})); then
        say "installing: ${missing[*]}"
        if ! { as_root env DEBIAN_FRONTEND=noninteractive apt-get -q update &&
            as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends \
                install "${missing[@]}"; } >&2; then
            say "could not install ${missing[*]}; as root: apt-get install ${missing[*]}"
        fi
    fi
fi

# --- Build --------------------------------------------------------------------

# build-run/ is this script's own: ./test.sh never touches it. The build is the
# one KIVO_CONFIG names on this run, the desktop build when it is not set; a
# change of build rebuilds only the file that names it.
config=${KIVO_CONFIG:-desktop}
if [[ ! -f build-run/CMakeCache.txt ]] || ! grep -qx "KIVO_CONFIG:STRING=$config" build-run/CMakeCache.txt; then
    cmake -S "$root" -B build-run -DKIVO_CONFIG="$config" -DKIVO_TESTS=OFF -DKIVO_BENCH=OFF >&2
fi
cmake --build build-run --target kivo kivo-speak -j "$(nproc 2>/dev/null || echo 2)" >&2

# --- Working directory --------------------------------------------------------

home=$("$root/tools/working_directory.sh" run.sh)
# As for the installed kivo: what the lay-out could not do is said, here and
# in the board's dialog, and the board starts.
if ! trouble=$("$root/tools/prepare_workdir.sh" "$root/runtime" "$home" 2>&1 >/dev/null) || [[ -n $trouble ]]; then
    printf '%s\n' "$trouble" >&2
    export KIVO_LAYOUT_TROUBLE=$trouble
fi
# Absolute, so that the search path still names it once the board runs in it;
# "./" keeps a name such as "-" from reading as an option or OLDPWD.
case $home in /*) ;; *) home=./$home ;; esac
home=$(cd "$home" && pwd)

export KIVO_FALLBACK_CONF=${KIVO_FALLBACK_CONF:-$root/runtime/aac.conf.default}
export KIVO_GUIDE=${KIVO_GUIDE:-$root/docs/guide.html}
# The speech scripts speak with the kivo-speak built here.
export KIVO_SPEAK_PROGRAM=${KIVO_SPEAK_PROGRAM:-$root/build-run/kivo-speak}
export PATH="$home:$PATH"
cd "$home"
exec "$root/build-run/kivo" "$@"
