#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy: reserved identifiers and naming, as errors) over
# the game's, the app's and the engine's sources, using a build's compile commands. Tests,
# benchmarks and tools are left out to keep CI within its time on a small machine; their
# headers are still checked where the sources include them.
# Usage: scripts/tidy.sh [preset]   (default: asan, the clang build)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
db="build/$preset"
[ -f "$db/compile_commands.json" ] || { echo "tidy: no $db/compile_commands.json; build the $preset preset first" >&2; exit 1; }
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'engine/*.cpp' 'app/*.cpp')
jobs="${JOBS:-$(nproc)}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\n' "${files[@]}" | xargs -n 8 -P "$jobs" clang-tidy -p "$db" --quiet >"$log" 2>&1 || status=$?
if [ $status -ne 0 ]; then
  grep -E "error:|warning:" "$log" | sort -u | head -200
  echo "tidy: clang-tidy found problems"
  exit 1
fi
echo "tidy: ${#files[@]} files clean"
