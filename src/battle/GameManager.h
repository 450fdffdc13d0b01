#pragma once
// Frames one battle: onPlay when the player starts it, OnEnd once when it is decided, and
// what the outcome means for the profile and for the reward.

#include <string_view>

#include "Common.h"
#include "core/BattleEvents.h"
#include "services/AudioManager.h"

namespace game {

class GameManager : public BattleFlow {
public:
    static inline Ref<GameManager> Instance;

    AudioClipRef OnPositionAudioClip;  // once, when the battle starts
    AudioClipRef Music;                // battle music, from the start of the battle
    AudioClipRef BgNoise;              // looping background, from scene start

    // The level of this battle is the newest unlocked one (or beyond); fixed at scene start.
    bool isNewestLevel = false;
    GameResult gameResult = GameResult::None;  // Win once a win is recorded; None on a loss

    // Share of each killed enemy's money this battle pays: 1.0, 0.8 or 0.2.
    float GetRewardMultiplier() const;
    void EndGame(GameResult result);
    void PlayGame();

    void Awake() override;
    void Start() override;

    std::string_view ClassName() const override { return "GameManager"; }
    void Reflect(Fields& f) override;

    // The battle's level, taken at scene start.
    int LevelNumber() const { return levelNumber_; }

private:
    int levelNumber_ = 0;  // of this battle, taken at scene start
};

}  // namespace game
