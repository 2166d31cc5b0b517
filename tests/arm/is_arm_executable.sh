#!/bin/sh
# Passes when the program is an ARM (32-bit, hard-float Linux) executable.
# Usage: is_arm_executable.sh PROGRAM
set -u
program=${1:?usage: is_arm_executable.sh PROGRAM}
if [ ! -f "$program" ]; then
    echo "FAIL: $program does not exist (was the ARM build made?)"
    exit 1
fi
what=$(file -b "$program") || exit 1
echo "$program: $what"
case $what in
    "ELF 32-bit LSB "*executable*ARM*) echo "OK: an ARM executable"; exit 0 ;;
esac
echo "FAIL: not an ARM executable"
exit 1
