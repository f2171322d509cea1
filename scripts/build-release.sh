#!/usr/bin/env bash
# Configures and builds a Release build of the program alone, for ./run and the scripts.
# Usage: scripts/build-release.sh [BUILD_DIR [TARGET [CMAKE_OPTION...]]]
#   BUILD_DIR defaults to build/ and TARGET to bstree; options are added to the
#   configuration (./benchmark adds -DBSTREE_BENCH=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build} target=${2:-bstree}
shift $(($# < 2 ? $# : 2))
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBSTREE_TESTS=OFF "$@" >/dev/null
cmake --build "$dir" --target "$target"
