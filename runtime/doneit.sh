#!/bin/sh
# Reads out the finished sentence: doneit.sh TEXT
# Same rules as playit.sh, with speech.conf's slower, louder DONE_SPEED and
# DONE_AMPLITUDE. Always exits 0. playit.sh as it stands in this folder
# speaks (one changed by hand too), in this same process.
case $0 in */*) here=${0%/*} ;; *) here=. ;; esac
[ -x "$here/kivo-speak" ] || [ -x "${KIVO_SPEAK_PROGRAM:-/nonexistent}" ] ||
    command -v espeak-ng >/dev/null 2>&1 || exit 0
KIVO_DONE=1
export KIVO_DONE
exec sh "$here/playit.sh" "$@"
