#!/usr/bin/env bash
# Builds the fuzz preset (libFuzzer, ASan + UBSan, clang) and runs every fuzz target for
# SECONDS each (default 600), one after another, from its seeds: fuzz/corpus/<name>/ plus
# the game's own files for the content targets. Stops at the first crash, leaving the input
# that caused it in build/fuzz/crashes/<name>/.
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]     e.g. scripts/fuzz.sh 15   or   scripts/fuzz.sh 3600 scene_file
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
jobs="${FUZZ_BUILD_JOBS:-$(nproc)}"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in fuzz/*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi

[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${names[@]/#/fuzz_}"

work=build/fuzz/run
# Seeds taken from the game's own content, so they follow it as it changes.
seed() {
  local name="$1" dir="$work/seeds/$1"
  rm -rf "$dir"; mkdir -p "$dir"
  [ -d "fuzz/corpus/$name" ] && cp fuzz/corpus/"$name"/* "$dir"/ 2>/dev/null || true
  case "$name" in
    scene_file) cp data/scenes/*.scene.json "$dir"/ ;;
    data_asset) find data -name '*.json' ! -name '*.scene.json' ! -name build.json -exec cp {} "$dir"/ \; ;;
    build_list) cp data/build.json "$dir"/ ;;
    text_layout)
      # Every string of the content, one seed each (Persian, Latin, numbers, tags).
      python3 - "$dir" <<'PY'
import hashlib, json, pathlib, sys
out = pathlib.Path(sys.argv[1])
def strings(v):
    if isinstance(v, str): yield v
    elif isinstance(v, dict):
        for x in v.values(): yield from strings(x)
    elif isinstance(v, list):
        for x in v: yield from strings(x)
seen = set()
for f in sorted(pathlib.Path("data").rglob("*.json")):
    for s in strings(json.loads(f.read_text(encoding="utf-8"))):
        if len(s) > 1 and s not in seen and not s.startswith(("$", "@")):
            seen.add(s)
            b = b"\x01" + s.encode("utf-8")
            (out / hashlib.sha1(b).hexdigest()[:16]).write_bytes(b)
PY
      ;;
  esac
}

status=0
for name in "${names[@]}"; do
  seed "$name"
  corpus="$work/corpus/$name"; crashes="build/fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  echo "== fuzz_$name: ${seconds}s"
  # Content files run to 200 KB; -rss_limit_mb keeps a runaway allocation a finding.
  if ! build/fuzz/fuzz/fuzz_"$name" "$corpus" "$work/seeds/$name" -max_total_time="$seconds" \
       -max_len=262144 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$crashes/" 2>"$work/$name.log"; then
    status=1
    tail -n 60 "$work/$name.log"
    echo "fuzz_$name: crashed; the input is in $crashes/"
  else
    grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|#[0-9]+ +DONE)' "$work/$name.log" || true
  fi
done
exit $status
