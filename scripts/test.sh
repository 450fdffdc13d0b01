#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (unit tests, content check, headless battles) in
# the release build and again under the asan preset (clang, AddressSanitizer + UBSan), then
# checks the format (scripts/format.sh) and runs clang-tidy (scripts/tidy.sh).
# JOBS sets the parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
export JOBS="$jobs"
step() { echo "== $1 ($(date -u +%H:%M:%S))"; }

step "release build"
scripts/setup.sh release
step "release tests"
ctest --preset release -j "$jobs"

step "asan build"
scripts/setup.sh asan
step "asan tests"
ctest --preset asan -j "$jobs"

# Both checks run even when one fails, so a run reports every problem.
failed=()
step "format"
scripts/format.sh || failed+=(format)
step "clang-tidy"
scripts/tidy.sh asan || failed+=(clang-tidy)
# Every fuzz target briefly (about a minute in all); scripts/fuzz.sh alone runs them longer.
step "fuzz"
FUZZ_BUILD_JOBS="$jobs" scripts/fuzz.sh "${FUZZ_SECONDS:-15}" || failed+=(fuzz)
step "done"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
