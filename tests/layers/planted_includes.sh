#!/usr/bin/env bash
# The include check passes on the tree and fails on each wrong include planted in a copy of it:
# a lower src/ floor including a higher one, engine/ including the game, and an engine target
# including a header of a target it does not link.
set -euo pipefail
root="$1"
check="$root/scripts/check_includes.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$check" "$root"

plant() {  # plant FILE LINE EXPECTED-MESSAGE
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -r "$root/src" "$root/engine" "$work/tree/"
    printf '%s\n' "$2" >> "$work/tree/$1"
    if out=$(python3 "$check" "$work/tree"); then
        echo "not caught: $2 in $1"
        exit 1
    fi
    grep -qF "$3" <<<"$out" || { echo "wrong message for $1: $out"; exit 1; }
    echo "caught: $1: $3"
}

plant src/core/Entity.cpp '#include "screens/GameUiManager.h"' \
    'includes screens/GameUiManager.h from a higher floor'
plant src/forces/Force.cpp '#include "battle/GameManager.h"' \
    'includes battle/GameManager.h from a higher floor'
plant engine/core/Object.cpp '#include "core/Entity.h"' \
    'includes core/Entity.h of the game'
plant engine/ui/Text.cpp '#include "Common.h"' \
    'includes Common.h of the game'
plant engine/physics/Collider.cpp '#include "engine/render/Camera.h"' \
    'engine_physics does not link engine_render'
