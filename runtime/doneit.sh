#!/bin/sh
# Reads out the finished sentence: doneit.sh TEXT
# Same rules as playit.sh, with speech.conf's slower, louder DONE_SPEED and
# DONE_AMPLITUDE. Always exits 0.
command -v espeak-ng >/dev/null 2>&1 || exit 0
case $0 in */*) here=${0%/*} ;; *) here=. ;; esac
KIVO_DONE=1
export KIVO_DONE
exec sh "$here/playit.sh" "$@"
