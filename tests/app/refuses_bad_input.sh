#!/usr/bin/env bash
# The game binary refuses bad command lines (exit 2) and bad content (exit 1) with the reason,
# at once; a battle refuses what the content check refuses, with the same lines.
set -uo pipefail
game="$1"; data="$2"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
fails=0

# expect STATUS FRAGMENT ARGS...: runs the game (10 s at most) and checks its status and stderr.
expect() {
  local want="$1" fragment="$2"; shift 2
  local err status
  err=$(timeout 10 "$game" --quiet "$@" 2>&1 >/dev/null); status=$?
  if [ "$status" != "$want" ] || [[ "$err" != *"$fragment"* ]]; then
    echo "FAIL: overhawk $* -> status $status (want $want), stderr:"; echo "$err" | head -5
    echo "  (wanted: $fragment)"; fails=$((fails + 1))
  fi
}

expect 2 "--scene-file needs a path (not an empty one)" --headless --scene-file ""
expect 2 "--data-dir needs a folder (not an empty one)" --headless --data-dir ""
expect 2 "--save-dir needs a folder (not an empty one)" --headless --save-dir ""
expect 2 "--kill: bad time in 'all@nan'" --headless --kill all@nan
expect 2 "--kill: bad time in 'all@inf'" --headless --kill all@inf
expect 2 "--kill: no unit named before '@'" --headless --kill @5
expect 2 "--screenshot needs the window" --headless --level 1 --screenshot "$tmp/shot.png"

# Not regular files: refused at once instead of read for ever.
expect 1 "/dev/zero: is not a regular file" --headless --data-dir "$data" --scene-file /dev/zero
mkfifo "$tmp/pipe"
expect 1 "pipe: is not a regular file" --headless --data-dir "$data" --scene-file "$tmp/pipe"

# A broken scene file from outside the data folder, named like no scene: its problems listed.
python3 - "$data/scenes/Level1.scene.json" "$tmp/broken.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1], encoding="utf-8"))
scene["scene"] = "Modded"
def walk(o):
    for c in o.get("components", []):
        if c["type"] == "ForceFactory": c["fields"]["ForceWaves"][0]["Type"] = 7
    for child in o.get("children", []): walk(child)
for o in scene["objects"]: walk(o)
json.dump(scene, open(sys.argv[2], "w", encoding="utf-8"))
PY
line="broken.json: object 'ForceFactory', component ForceFactory, field ForceWaves[0].Type: 7 is out of range (0 to 3)"
expect 1 "$line" --headless --data-dir "$data" --scene-file "$tmp/broken.json"
expect 1 "$line" --check-content --data-dir "$data" --scene-file "$tmp/broken.json"

# A goal rule broken in a copy of the content: the battle and the check give the same lines.
cp -r "$data" "$tmp/data"
sed -i '0,/"Order": 2,/s//"Order": 1,/' "$tmp/data/levels/level1.json"
check=$("$game" --quiet --check-content --data-dir "$tmp/data" 2>&1 >/dev/null)
battle=$("$game" --quiet --headless --level 2 --data-dir "$tmp/data" 2>&1 >/dev/null); status=$?
if [ "$status" != 1 ] || [ "$check" != "$battle" ] || [[ "$check" != *"Order is used twice"* ]]; then
  echo "FAIL: the battle and the check differ (battle status $status)"; echo "check: $check"; echo "battle: $battle"
  fails=$((fails + 1))
fi

# No build list: nothing to play is a failure, not "0 levels".
rm "$tmp/data/build.json"
expect 1 "the content folder has no build list" --check-content --data-dir "$tmp/data"

[ "$fails" -eq 0 ] && echo "all refused as expected"
exit "$fails"
