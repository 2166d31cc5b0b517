#!/bin/sh
# Prints the working directory of the user who runs KIVO: $KIVO_HOME, else
# ~/.local/share/kivo. The one place that says where it is; ./run.sh and the
# installed launchers of the board and of the progress report ask it, so
# that they all find the same folder.
printf '%s\n' "${KIVO_HOME:-$HOME/.local/share/kivo}"
