/*
 * Reads the pending level number at scene start, using 1 without a singleton, and loads that
 * battle scene asynchronously.
 */
#include "battle/LoaderSceneScript.h"

#include <string>

#include "battle/LevelDataSingleton.h"

namespace game {

void LoaderSceneScript::Start() {
    LoadLevel(LevelDataSingleton::Instance ? LevelDataSingleton::Instance->LevelNumber : 1);
}

void LoaderSceneScript::LoadLevel(int LevelNumber) {
    SceneManager::LoadSceneAsync("Level " + std::to_string(LevelNumber));
}

}  // namespace game
