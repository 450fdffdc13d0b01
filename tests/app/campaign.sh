#!/usr/bin/env bash
# The campaign pilot from a new profile wins all ten levels; run again on the same saves it goes
# on from where the profile stands; started after one front-door battle it begins at level 2.
set -euo pipefail
game="$1"; data="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
campaign() { "$game" --headless --campaign --autoplay --seed 1 --quiet --data-dir "$data" --save-dir "$1"; }

out=$(campaign "$work/new") || fail "the campaign did not finish: $out"
# A second new profile with the same seed plays the same campaign, battle for battle.
twice=$(campaign "$work/twice") || fail "the second campaign did not finish: $twice"
[ "$(sed -E 's/"wall_ms":[0-9.]+//' <<<"$out")" = "$(sed -E 's/"wall_ms":[0-9.]+//' <<<"$twice")" ] ||
  fail "two campaigns with the same seed differ: $(diff <(echo "$out") <(echo "$twice") | head -5)"
last=$(tail -n 1 <<<"$out")
python3 - "$last" "$(grep -c '"result"' <<<"$out")" <<'PY'
import json, sys
t = json.loads(sys.argv[1])
assert t["campaign"] == "finished" and t["levels_won"] == 10, t
assert t["battles"] == int(sys.argv[2]) >= 10 and t["won"] == 10 and t["lost"] == t["battles"] - 10, t
for key in ("gold", "cash", "cards", "weapon_levels"):
    assert key in t, key
assert t["weapon_levels"][0] > 1, "the gun was never upgraded"
assert t["goals_claimed"] > 0, t
# Days pass every few battles: a reward a day, the daily missions claimed, the gold spent on drops
# and the cards they gave equipped; the rockets were saved for and bought.
assert t["days"] >= 2 and t["daily_rewards_claimed"] == t["days"] + 1, t
assert t["daily_missions_claimed"] >= 4 and t["supply_drops_opened"] > 0 and t["cards"] > 0, t
assert t["weapon_levels"][1] >= 1, "the rockets were never unlocked"
PY
# The pilot went through the first battle's guide as a player would, so it is recorded.
"$game" --save-dir "$work/new" --print-profile | grep -q '"first_time_mission_entering"' ||
  fail "the first battle's guide was not recorded"
# With every level won the mission page opens on the level after the last (coming soon).
"$game" --headless --flow --menu-page mission --quiet --data-dir "$data" --save-dir "$work/new" |
  grep -q '"current_level":11' || fail "the mission page of a finished campaign did not open"
again=$(campaign "$work/new") || fail "a finished campaign run again failed"
grep -q '"result"' <<<"$again" && fail "a finished campaign played again: $again"
grep -q '"levels_won":10,"battles":0' <<<"$again" || fail "unexpected totals: $again"
# The front door on a finished campaign says why no mission starts (not the energy).
if "$game" --headless --flow --autoplay --quiet --data-dir "$data" --save-dir "$work/new" > /dev/null 2>"$work/err"; then
  fail "a front-door run on a finished campaign succeeded"
fi
grep -q 'there is no mission 11 yet' "$work/err" || fail "no mission 11, but: $(cat "$work/err")"

"$game" --headless --flow --autoplay --quiet --data-dir "$data" --save-dir "$work/one" > /dev/null
# Start-up, menu, loader, level 1 and the menu again: the fourth scene change ends the first launch.
"$game" --save-dir "$work/one" --print-profile | grep -q '"isFirstLaunch":false' ||
  fail "the first-launch period did not end after the first battle"
rest=$(campaign "$work/one") || fail "the campaign from level 2 did not finish"
first=$(head -n 1 <<<"$rest")
grep -q '"level":2,' <<<"$first" || fail "the campaign after level 1 began with $first"
# Level 1 won on its own (no front door, no scene watcher), then the menu: the player is past the
# first launch and its first guide, so every tab is open and the first guide does not come back.
"$game" --headless --level 1 --autoplay --quiet --data-dir "$data" --save-dir "$work/solo" > /dev/null
"$game" --headless --flow --quiet --data-dir "$data" --save-dir "$work/solo" > /dev/null
profile=$("$game" --save-dir "$work/solo" --print-profile)
grep -q '"isFirstLaunch":false' <<<"$profile" || fail "a level won on its own left the first launch on"
grep -q '"start_the_first_level"' <<<"$profile" || fail "a level won on its own left the first guide to come"
echo ok
