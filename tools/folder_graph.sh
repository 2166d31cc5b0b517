#!/bin/sh
# Prints the include graph of the folders of src/engine/, one "folder -> folder"
# edge a line with the number of includes behind it, then any cycle among the
# folders and any include of the board's header from outside board/. Exits 1
# when there is either, so that the test suite fails on them.
# Usage: tools/folder_graph.sh [SOURCE_ROOT]
set -eu
root=${1:-$(dirname "$0")/..}
engine="$root/src/engine"

edges=$(cd "$engine" && grep -rHoE '^#include "engine/[a-z_]+/' --include='*.h' --include='*.cpp' . |
  sed -E 's|^\./([a-z_]+)/[^:]*:#include "engine/([a-z_]+)/$|\1 \2|' |
  awk '$1 != $2' | sort | uniq -c | awk '{print $2, $3, $1}')

printf '%s\n' "$edges" | awk 'NF == 3 {printf "%s -> %s (%d)\n", $1, $2, $3}'

status=0
# A cycle: a folder that reaches itself. Reachability by repeated relaxation.
cycles=$(printf '%s\n' "$edges" | awk '
  NF == 3 { e[$1, $2] = 1; n[$1] = 1; n[$2] = 1 }
  END {
    for (a in n) for (b in n) r[a, b] = ((a, b) in e)
    for (k in n) for (a in n) if (r[a, k]) for (b in n) if (r[k, b]) r[a, b] = 1
    for (a in n) if (r[a, a]) print a
  }' | sort)
if [ -n "$cycles" ]; then
  echo "cycle through: $(echo $cycles)"
  status=1
fi

outside=$(cd "$engine" && grep -rlE '^#include "engine/board/board\.h"' --include='*.h' --include='*.cpp' . |
  grep -v '^\./board/' || true)
if [ -n "$outside" ]; then
  echo "the board's header included outside board/:"
  printf '  %s\n' $outside
  status=1
fi
exit $status
