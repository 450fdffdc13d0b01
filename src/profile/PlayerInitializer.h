#pragma once
// What runs once when the game starts, before its first scene: the profile is made ready.

namespace game {

class PlayerInitializer {
public:
    static void OnRuntimeMethodLoad();
};

}  // namespace game
