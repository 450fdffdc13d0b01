#!/usr/bin/env bash
# The window battle's frame cost under Xvfb: CPU time of the whole process (user + system) per
# drawn frame, and the report's draw calls per frame. Run the same way for two builds to compare,
# each with its own content (DATA_DIR, the data folder by default; run from the repository root).
#   [DATA_DIR=DIR] bench/frame_cost.sh GAME LEVEL WxH [SECONDS] [SEED]
# Prints: size, drawn frames, CPU ms per drawn frame, draw calls per frame, avg fps.
set -euo pipefail
game=$1 level=$2 size=$3 seconds=${4:-40} seed=${5:-1}
w=${size%x*} h=${size#*x}
data=${DATA_DIR:-data}
out=$(mktemp) times=$(mktemp) saves=$(mktemp -d)
trap 'rm -rf "$out" "$times" "$saves"' EXIT
# Every level open: the pilot's campaign (headless, under a second) makes the profile.
"$game" --headless --campaign --autoplay --seed 1 --data-dir "$data" --save-dir "$saves" --quiet >/dev/null
xvfb-run -a -s "-screen 0 ${w}x${h}x24" /usr/bin/time -f "%U %S" -o "$times" \
    "$game" --level "$level" --autoplay --seed "$seed" --window "$size" --data-dir "$data" --quiet \
    --save-dir "$saves" --max-seconds "$seconds" >"$out"
python3 - "$out" "$times" "$size" <<'PY'
import json, sys
report = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
user, system = map(float, open(sys.argv[2]).read().split()[-2:])
frames = report["drawn_frames"]
print(f'{sys.argv[3]} frames={frames} cpu_ms_per_frame={1000 * (user + system) / frames:.2f} '
      f'draw_calls_per_frame={report["draw_calls_per_frame"]} avg_fps={report["avg_fps"]}')
PY
