#!/usr/bin/env bash
# Builds the Debian package(s) of KIVO from this source tree.
#
#   tools/build_package.sh [ARCH]
#
# ARCH is the architecture to build for: this machine's by default, or armhf
# for the cross build (the build dependencies of debian/control must be
# installed for armhf, with crossbuild-essential-armhf). The build runs in a
# temporary copy of the tree, so the checkout gets no build products, and the
# .deb files end up in build-package/ (or the folder named in
# KIVO_PACKAGE_DIR), whose path is printed for each of them.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
arch=${1:-$(dpkg --print-architecture)}
out=${KIVO_PACKAGE_DIR:-$root/build-package}
mkdir -p "$out"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kivo-package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/kivo"

# The files of the tree, as they are now: those git knows of or does not
# ignore; without git, everything but the build folders.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done) |
        tar -C "$root" --null -T - -cf - | tar -C "$tmp/kivo" -xf -
else
    tar -C "$root" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -C "$tmp/kivo" -xf -
fi

build_options=(-b -us -uc)
[[ $arch == "$(dpkg --print-architecture)" ]] || build_options+=(-a"$arch")
# No debug-symbol package: nobody on a carer's machine needs one.
(cd "$tmp/kivo" && DEB_BUILD_OPTIONS="noautodbgsym ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage "${build_options[@]}") >"$tmp/build.log" 2>&1 || {
    tail -n 40 "$tmp/build.log" >&2
    echo "build_package.sh: dpkg-buildpackage ${build_options[*]} failed" >&2
    exit 1
}
for deb in "$tmp"/*_"$arch".deb; do
    cp "$deb" "$out/"
    echo "$out/$(basename "$deb")"
done
