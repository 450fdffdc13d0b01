#!/usr/bin/env bash
# Two headless runs with the same seed report the same battle (wall time aside).
set -euo pipefail
game="$1"; data="$2"
run() { "$game" --headless --level 2 --autoplay --seed 7 --quiet --data-dir "$data" --max-seconds 120 \
          | sed -E 's/"wall_ms":[0-9.]+//'; }
a=$(run); b=$(run)
echo "$a"
[ -n "$a" ] && [ "$a" = "$b" ] || { echo "reports differ:"; echo "$b"; exit 1; }
