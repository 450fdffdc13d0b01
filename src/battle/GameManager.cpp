/*
 * Runs a battle's start and end. Awake hooks PlayGame and EndGame to the battle events, Start
 * compares the level with the profile, and EndGame writes the outcome to the profile, saves it and
 * sends it on. Start has to run before EndGame and GetRewardMultiplier, which both rely on its
 * isNewestLevel.
 */
#include "battle/GameManager.h"

#include "battle/ScreenHooks.h"
#include "core/LevelData.h"
#include "forces/ForceFactory.h"
#include "profile/Player.h"
#include "profile/PlayerHelpers.h"
#include "weapons/DroneGlitch.h"

namespace game {

void GameManager::Awake() {
    if (!Instance) Instance = this;
    if (!Current) Current = this;
    // Battle scenes list the GameManager first, so EndGame is the first OnEnd subscriber.
    OnEnd.Add(this, &GameManager::EndGame);
    onPlay.Add(this, &GameManager::PlayGame);
    Time::targetFrameRate = 60;
}

void GameManager::Start() {
    AudioManager::PlayMusic(BgNoise, 0.35f, true);
    if (DroneGlitch::instance) DroneGlitch::instance->StartGlitch(0.8f, 0.f);

    // Without a level or a profile the method stops here, leaving levelNumber_ at 0 and
    // isNewestLevel false.
    const LevelData* level = ForceFactory::Instance ? ForceFactory::Instance->levelData.Get() : nullptr;
    Player* player = Player::CurrentPlayer;
    if (!level || !player) {
        Log::Error("GameManager: the battle has no level data or no profile");
        return;
    }
    levelNumber_ = level->LevelNumber();
    isNewestLevel = levelNumber_ >= player->CurrentLevel;
}

void GameManager::PlayGame() {
    AudioManager::PlaySFX(OnPositionAudioClip, 1.f, 1.f, 1.f, false);
    AudioManager::PlayMusic(Music, 0.4f, true);
}

// Being first on OnEnd, this updates the profile and gameResult before the other subscribers run.
// With no profile it returns early, and gameResult stays None even after a win.
void GameManager::EndGame(GameResult result) {
    // One-shot: the current raise still reaches every subscriber; later ones find nobody.
    OnEnd.Clear();
    Player* player = Player::CurrentPlayer;
    if (!player) {
        Log::Error("GameManager: the battle ended without a profile");
        return;
    }
    if (result == GameResult::Win) {
        // Only the newest level moves progress or the fail count; a replay is still saved and sent
        // below.
        if (isNewestLevel) {
            player->LastLevelFailsCount = 0;
            player->CurrentLevel += 1;
            player->Levels.emplace_back();
        }
        gameResult = GameResult::Win;
        if (RatePrompt* prompt = RatePrompt::Current.Get()) prompt->SetShouldShowPopup(true);
    } else if (result == GameResult::LooseFriendDie || result == GameResult::LooseLowAmmo) {
        if (isNewestLevel) player->LastLevelFailsCount += 1;
    }
    Player::SavePlayer();
    PlayerHelpers::SendPlayerToServer(result);
}

float GameManager::GetRewardMultiplier() const {
    if (isNewestLevel) return 1.f;
    const int current = Player::CurrentPlayer ? Player::CurrentPlayer->CurrentLevel : 1;
    return levelNumber_ == current - 1 ? 0.8f : 0.2f;
}

void GameManager::Reflect(Fields& f) {
    f("OnPositionAudioClip", OnPositionAudioClip);
    f("Music", Music);
    f("BgNoise", BgNoise);
}

}  // namespace game
