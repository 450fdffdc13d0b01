/*
 * The first instance to wake claims Instance and survives scene changes; any later one destroys
 * its own object.
 */
#include "battle/LevelDataSingleton.h"

namespace game {

void LevelDataSingleton::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void LevelDataSingleton::Reflect(Fields& f) {
    f("LevelNumber", LevelNumber);
}

}  // namespace game
