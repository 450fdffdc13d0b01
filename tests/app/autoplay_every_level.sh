#!/usr/bin/env bash
# The built-in pilot plays every level of the build list with several seeds: each battle must end
# with its report (a win or a loss, no crash, no error), and the pilot must win most of them.
# Without a player every level is lost: the drone is what holds the field.
set -euo pipefail
game="$1"; data="$2"; seeds="${3:-3}"; min_percent="${4:-70}"
levels=$("$game" --list-levels --quiet --data-dir "$data")
played=0; won=0; failed=0
for level in $levels; do
  line=""
  for seed in $(seq 1 "$seeds"); do
    if ! out=$("$game" --headless --level "$level" --autoplay --seed "$seed" --quiet --data-dir "$data" 2>&1); then
      echo "level $level seed $seed: exit status $?"; echo "$out" | tail -5; failed=$((failed + 1)); continue
    fi
    report=$(echo "$out" | grep '^{"level"' || true)
    result=$(echo "$report" | sed -nE 's/.*"result":"([A-Za-z]+)".*/\1/p')
    if [ -z "$result" ] || [ "$result" = "None" ] || echo "$out" | grep -q "error: "; then
      echo "level $level seed $seed: the battle did not end cleanly"; echo "$out" | tail -5; failed=$((failed + 1)); continue
    fi
    played=$((played + 1)); [ "$result" = "Win" ] && won=$((won + 1))
    line="$line $result"
  done
  alone=$("$game" --headless --level "$level" --quiet --data-dir "$data" 2>&1 | sed -nE 's/.*"result":"([A-Za-z]+)".*/\1/p')
  if [ "$alone" = "Win" ] || [ -z "$alone" ]; then
    echo "level $level without a player: '$alone' (the friend must fall)"; failed=$((failed + 1))
  fi
  echo "level $level:$line; without a player: $alone"
done
echo "won $won of $played battles (need ${min_percent}%), $failed failed"
[ "$failed" -eq 0 ] && [ "$played" -gt 0 ] && [ $((won * 100)) -ge $((played * min_percent)) ]
