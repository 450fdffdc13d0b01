#pragma once
// A real battle of the game's own content started the way --equip starts it: the cards go into
// the new profile's slots, the level scene loads, the equipment manager equips the weapons and
// loads the cards, and the briefing's start button is pressed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessRunner.h"
#include "SessionSteps.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "engine/core/Core.h"
#include "engine/platform/Input.h"
#include "profile/Player.h"
#include "weapons/Drone.h"
#include "weapons/EquipmentManager.h"
#include "weapons/Gun.h"
#include "weapons/HellFire.h"
#include "weapons/Hydra70.h"

namespace cardtest {

using engine::Engine;
using engine::GameObject;
using engine::Time;
using engine::Vec3;

class CardsBattle : public ::testing::Test, protected SessionSteps {
public:
    void TearDown() override {
        engine::Input::Reset();
        Time::timeScale = 1.f;
    }

    // Level 10: the arrival loadout owns all three weapons.
    void Start(std::vector<std::string> equip, int level = 10, uint64_t seed = 1) {
        game::Player::CreateNew();
        session = app::BattleSession{};
        options = app::Options{};
        options.level = level;
        options.quiet = true;
        options.seed = seed;
        options.equip = std::move(equip);
        ASSERT_TRUE(session.Begin(options, std::string(OVERHAWK_SOURCE_DIR) + "/data", true));
        engine::Input::Install();
        ASSERT_TRUE(Until([this] { return session.Started(); }, 120)) << "the battle starts";
        ASSERT_TRUE(Manager());
    }
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

    static game::EquipmentManager* Manager() { return game::EquipmentManager::Instance.Get(); }
    static game::Gun* GunW() { return dynamic_cast<game::Gun*>(Manager()->WeaponsData[0].weapon.Get()); }
    static game::Hydra70* HydraW() { return dynamic_cast<game::Hydra70*>(Manager()->WeaponsData[1].weapon.Get()); }
    static game::HellFire* HellfireW() { return dynamic_cast<game::HellFire*>(Manager()->WeaponsData[2].weapon.Get()); }
    static game::Entity* Friend() {
        game::EntityManager* r = game::EntityManager::Instance.Get();
        return r ? r->MainObjectiveFriend() : nullptr;
    }
    static game::EntityManager& Registry() { return *game::EntityManager::Instance.Get(); }
};

// An entity with no behaviour of its own, to be hit.
class Dummy : public game::Entity {
public:
    void Die() override {}
};

}  // namespace cardtest
