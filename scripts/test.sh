#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (unit tests, content check, headless battles).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
ctest --preset release -j "$(nproc)"
# Every fuzz target briefly (about a minute in all); scripts/fuzz.sh alone runs them longer.
scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
