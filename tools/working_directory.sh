#!/bin/sh
# Prints the working directory of the user who runs KIVO: $KIVO_HOME, else
# ~/.local/share/kivo. The one place that says where it is; ./run.sh and the
# installed launchers of the board and of the progress report ask it, so
# that they all find the same folder. With neither variable set it says so,
# naming the program that asked ($1), and fails.
if [ -n "${KIVO_HOME:-}" ]; then
    printf '%s\n' "$KIVO_HOME"
elif [ -n "${HOME:-}" ]; then
    printf '%s\n' "$HOME/.local/share/kivo"
else
    echo "${1:-kivo}: neither KIVO_HOME nor HOME is set; set KIVO_HOME to the working directory to use" >&2
    exit 1
fi
