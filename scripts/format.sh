#!/usr/bin/env bash
# Checks every tracked C++ file against .clang-format (the default), or rewrites them (--fix).
# Usage: scripts/format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mode=check
case "${1:-}" in
  "") ;;
  --fix) mode=fix ;;
  *) echo "usage: scripts/format.sh [--fix]" >&2; exit 2 ;;
esac
mapfile -d '' files < <(git ls-files -z -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.inl')
[ ${#files[@]} -gt 0 ] || exit 0
if [ "$mode" = fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format -i
else
  if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run -Werror; then
    echo "format: files differ from .clang-format (above); scripts/format.sh --fix rewrites them" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files match .clang-format"
fi
