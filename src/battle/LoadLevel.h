#pragma once
// Travel from the menu to a level's battle (through the loader scene) and back.

namespace game {

class LoadLevel {
public:
    // 0 or less: the main menu. Otherwise the loader scene, which opens "Level {n}".
    static void Load(int LevelNumber);
};

}  // namespace game
