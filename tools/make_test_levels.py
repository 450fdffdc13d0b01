#!/usr/bin/env python3
"""Writes the scene and level-data files of every level, the battle rig and screens they copy
(data/templates/battle.json), and the build list.

The levels are laid out in code so that paths, rings of units and the shared battle rig stay
consistent; the JSON it writes is the content the game reads (review the JSON like any content).
Run from the repository root: tools/make_test_levels.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levelgen import air_water, common, early, ground, menu_ui, missiles_finale, previews  # noqa: E402

LEVEL_MODULES = [early, ground, air_water, missiles_finale]


def main():
    common.dump("data/templates/battle.json", common.templates())
    levels = {}
    for module in LEVEL_MODULES:
        for n, write in module.LEVELS.items():
            assert n not in levels, f"level {n} is written twice"
            levels[n] = write

    common.dump("data/scenes/Startup.scene.json", menu_ui.startup_scene())
    common.dump("data/scenes/MainMenu.scene.json", menu_ui.main_menu_scene(sorted(levels)))
    common.dump("data/ui/menus.json", menu_ui.templates())
    common.dump("data/scenes/Loader.scene.json", {"scene": "Loader", "objects": [
        {"name": "Loader", "components": [{"type": "LoaderSceneScript"}]},
    ]})

    for n in sorted(levels):
        levels[n]()
    previews.write(sorted(levels))
    common.dump("data/build.json", {"scenes": ["Startup", "MainMenu", "Loader"] + [f"Level {n}" for n in sorted(levels)]})


if __name__ == "__main__":
    main()
