#!/usr/bin/env bash
# A headless battle with --save-dir keeps its result in the stored profile; one without writes
# nothing; killing battles at random moments never leaves a profile that cannot be read; a
# damaged profile is reported, kept and replaced by its backup.
set -euo pipefail
game="$1"; data="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
dir="$work/saves"
args=(--headless --level 1 --autoplay --quiet --data-dir "$data" --save-dir "$dir")
battle() { "$game" "${args[@]}" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

# Hermetic: without --save-dir nothing is written, not even in the per-user folder.
HOME="$work/home" XDG_DATA_HOME="$work/home/share" "$game" --headless --level 1 --autoplay --quiet \
  --data-dir "$data" > /dev/null
[ -z "$(find "$work" -type f)" ] || fail "a run without --save-dir wrote $(find "$work" -type f)"

battle | grep -q '"result":"Win"' || fail "level 1 was not won"
profile=$("$game" --save-dir "$dir" --print-profile)
python3 - "$profile" <<'PY'
import json, sys
p = json.loads(sys.argv[1])
assert p["CurrentLevel"] == 2, p["CurrentLevel"]
assert p["Cash"] > 300, "the battle's reward is paid: %d" % p["Cash"]
levels = p["Levels"]
assert len(levels) == 2, "a record for level 1 and one for level 2: %d" % len(levels)
assert levels[0]["CompletionPercentage"] == 100, levels[0]
done = [g["Order"] for g in levels[0]["Goals"] if g["Progress"] >= 100]
assert done, "level 1's goals are recorded"
assert levels[1]["CompletionPercentage"] == 0
assert "RestoreDuration" not in p and "MaxEnergy" not in p
print("after the win: CurrentLevel %d, Cash %d (paid %d), level 1 goals done %s" %
      (p["CurrentLevel"], p["Cash"], p["Cash"] - 300, done))
PY

# The next UTC day, by the debug clock shift: a second consecutive login day.
battle --clock-offset 86400 > /dev/null
"$game" --save-dir "$dir" --print-profile | grep -q '"ConsecutiveLoginDays":2,"LoginDaysCount":2' ||
  fail "a launch on the next day did not count: $("$game" --save-dir "$dir" --print-profile)"

# A level the profile has not opened is refused.
if "$game" --headless --level 5 --quiet --data-dir "$data" --save-dir "$dir" 2>"$work/err"; then
  fail "--level 5 ran on a profile whose newest level is 2"
fi
grep -q "not open" "$work/err" || fail "no reason for the refused level: $(cat "$work/err")"

# SIGKILL at random moments (the runs last well under a tenth of a second here).
killed=0
for i in $(seq 1 40); do
  "$game" "${args[@]}" > /dev/null 2>&1 &  # the game itself, so the kill reaches it
  pid=$!
  sleep "0.0$((RANDOM % 9))$((RANDOM % 10))"
  kill -9 "$pid" 2>/dev/null || true
  status=0; wait "$pid" 2>/dev/null || status=$?
  if [ "$status" -eq 137 ]; then killed=$((killed + 1)); fi  # 128 + SIGKILL: it was still running
  "$game" --save-dir "$dir" --print-profile > /dev/null 2>"$work/err" || fail "after kill $i: $(cat "$work/err")"
done
if ls "$dir" | grep -q unreadable; then fail "a killed run left an unreadable file: $(ls "$dir")"; fi
[ "$killed" -gt 0 ] || fail "no run was killed before it ended"
echo "$killed of 40 runs killed while running"

# A damaged profile: --print-profile says why and fails; the next run keeps it and uses the backup.
head -c 100 "$dir/Data.sav" > "$work/cut" && cp "$work/cut" "$dir/Data.sav"
if "$game" --save-dir "$dir" --print-profile > /dev/null 2>"$work/err"; then fail "a cut profile printed"; fi
grep -q "cut short" "$work/err" || fail "no reason for the cut profile: $(cat "$work/err")"
battle 2>"$work/log" > /dev/null
grep -q "cannot be read (cut short" "$work/log" || fail "no log line for the cut profile: $(cat "$work/log")"
ls "$dir" | grep -q '^Data.sav.unreadable-' || fail "the cut profile was not kept"
cmp -s "$work/cut" "$dir"/Data.sav.unreadable-* || fail "the kept copy is not the cut file"
"$game" --save-dir "$dir" --print-profile | grep -q '"CurrentLevel":2' || fail "the backup did not take its place"
echo "saved profile checks passed"
