#!/usr/bin/env bash
# A headless battle pointed at a freshly started back end syncs twice: at start-up and after
# the battle, the second time with the token the first one was given. Then the front door (start-up
# page, main menu, a mission, back) does the same as a second install and sends its analytics.
# Usage: headless_sync.sh OVERHAWK OVERHAWK_SERVER DATA_DIR
set -euo pipefail
game="$1" server="$2" data="$3"
dir="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$dir"' EXIT
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
"$server" --listen "127.0.0.1:$port" --db "$dir/backend.db" --quiet 2>"$dir/server.log" &
pid=$!
for _ in $(seq 100); do
  curl -sf "http://127.0.0.1:$port/api/Version" >/dev/null 2>&1 && break
  sleep 0.05
done
"$game" --headless --level 1 --autoplay --seed 1 --quiet --data-dir "$data" --server-url "http://127.0.0.1:$port"
stats="$(curl -sf "http://127.0.0.1:$port/api/stats")"
echo "$stats"
case "$stats" in
  *'"players":1,"syncs":2'*) ;;
  *) echo "expected one player with two syncs" >&2; exit 1 ;;
esac
"$game" --headless --flow --autoplay --quiet --data-dir "$data" --server-url "http://127.0.0.1:$port" >/dev/null
stats="$(curl -sf "http://127.0.0.1:$port/api/stats")"
echo "$stats"
case "$stats" in
  *'"players":2,"syncs":4,"events":'[1-9]*'"reason":"mission_reward"'*) ;;
  *) echo "expected a second player with two syncs, and its events with the battle's reward" >&2; exit 1 ;;
esac
