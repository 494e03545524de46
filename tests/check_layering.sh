#!/bin/sh
# Fails when a Qt header is included from a layer that must stay Qt-free.
cd "$(dirname "$0")/.." || exit 2
dirs=""
for d in src/texts src/engine src/players src/net src/gameserver src/sockets src/connectivity \
         src/presentation/scene server tools/sim; do
  [ -d "$d" ] && dirs="$dirs $d"
done
files=$(find src/presentation -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null)
files="$files $(find $dirs -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null)"
if grep -nE '#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]|qt6/|Qt[A-Z])' $files; then
  echo "Qt header in a Qt-free layer" >&2
  exit 1
fi
exit 0
