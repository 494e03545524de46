#!/usr/bin/env bash
# Builds the Game Server (Release) and starts it; arguments go to qel-gameserver.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh packages.txt
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=OFF -DQEL_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target qel-gameserver
exec build/release/server/qel-gameserver "$@"
