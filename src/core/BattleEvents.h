#pragma once
// What every floor may hear of the battle, owned by the core so that units, weapons and services
// reach the battle's flow, its messages and its level without including the floors that run
// them. Each base is filled in by one component of a higher floor (the game manager, the message
// system, the wave factory), which sets `Current` in its Awake and clears it when destroyed.

#include <span>
#include <string>
#include <vector>

#include "Common.h"

namespace game {

class Entity;
class LevelData;

// The battle's start and end; the game manager is the one in a scene.
class BattleFlow : public Component {
public:
    static inline Ref<BattleFlow> Current;

    Event<> onPlay;
    // Raise only when it has subscribers; the game manager clears it, so the first result wins.
    Event<GameResult> OnEnd;
};

// Short on-screen messages: (message, delay in whole seconds; 0 shows it after half a second).
class MessageBoard : public Component {
public:
    static inline Ref<MessageBoard> Current;

    Event<const std::string&, int> OnMessage;

    // Raises OnMessage on the scene's board, if there is one.
    static void Post(const std::string& message, int delay) {
        if (MessageBoard* board = Current.Get()) board->OnMessage.Raise(message, delay);
    }
};

// The level being fought and the enemies whose deaths win it; the wave factory answers.
class LevelRoster : public Component {
public:
    static inline Ref<LevelRoster> Current;

    Ref<LevelData> levelData;

    virtual std::vector<Ref<Entity>> GetAllEnemiesInFactoryShouldKillThem() const = 0;
};

// Hears the enemies one blow killed and the weapon that dealt it; the goal manager counts them.
class KillTally : public Component {
public:
    static inline Ref<KillTally> Current;

    virtual void OnEnemyDead(std::span<Entity* const> enemyType, WeaponType EnemyDestroyedByWeapon) = 0;
};

}  // namespace game
