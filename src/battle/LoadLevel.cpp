#include "battle/LoadLevel.h"

#include "Common.h"
#include "battle/LevelDataSingleton.h"

namespace game {

void LoadLevel::Load(int LevelNumber) {
    if (LevelNumber <= 0) {
        SceneManager::LoadScene("MainMenu");
        return;
    }
    SceneManager::LoadScene("Loader");
    // The scene changes after this frame, so the loader always sees the new number.
    if (LevelDataSingleton::Instance)
        LevelDataSingleton::Instance->LevelNumber = LevelNumber;
    else
        Log::Error("LoadLevel: no LevelDataSingleton; the loader will open level 1");
}

}  // namespace game
