#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (unit tests, content check, headless battles).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
ctest --preset release -j "$(nproc)"
