#pragma once
// The guns' small battle with a registry, a protected friend and the autopilot: units of each
// kind with a 2-unit box, the drone 10 units up at the origin, the three real weapons.

#include <array>

#include "bot/AutoPilot.h"
#include "bot/LookSteering.h"
#include "bot/TargetChooser.h"
#include "bot/WeaponChooser.h"
#include "core/EntityManager.h"
#include "engine/assets/ClassRegistry.h"
#include "guns_Fixture.h"
#include "weapons/DroneManager.h"

namespace game::testing {

// Stand-ins for the battle's missiles and special units, registered under their own names and
// told apart by the pilot through its class table, as the real ones are.
class BotTestMissile : public GunTarget {};
class BotTestScudMissile : public GunTarget {};
class BotTestHeliMissile : public GunTarget {};
class BotTestDestroyer : public GunTarget {};
class BotTestJammer : public GunTarget {};
class BotTestCarrier : public GunTarget {};
inline constexpr const char* kBotTestMissile = "BotTestMissile";

inline constexpr std::array<ThreatClass, 6> kBotTestClasses{{
    {"BotTestScudMissile", Threat::Missile, 0, EntityTechnicalType::AirBorn},
    {"BotTestMissile", Threat::Missile, 1, EntityTechnicalType::AirBorn},
    {"BotTestHeliMissile", Threat::Missile, 2, EntityTechnicalType::AirBorn},
    {"BotTestDestroyer", Threat::Stopper, 0, EntityTechnicalType::WaterBorn},
    {"BotTestJammer", Threat::Jammer, 0, EntityTechnicalType::WheeledVehicle},
    {"BotTestCarrier", Threat::Carrier, 0, EntityTechnicalType::AirBorn},
}};

inline TargetChoice BotTestChoice() {
    TargetChoice c;
    c.classes = kBotTestClasses;
    return c;
}

class BotFixture : public GunsFixture {
protected:
    enum class Kind {
        Soldier,
        Truck,
        Tank,
        Missile,
        ScudMissile,
        HeliMissile,
        Destroyer,
        Jammer,
        Carrier,
        Aircraft,
        Boat
    };

    void SetUp() override {
        GunsFixture::SetUp();
        engine::ClassRegistry::Register<BotTestMissile>(kBotTestMissile);
        engine::ClassRegistry::Register<BotTestScudMissile>("BotTestScudMissile");
        engine::ClassRegistry::Register<BotTestHeliMissile>("BotTestHeliMissile");
        engine::ClassRegistry::Register<BotTestDestroyer>("BotTestDestroyer");
        engine::ClassRegistry::Register<BotTestJammer>("BotTestJammer");
        engine::ClassRegistry::Register<BotTestCarrier>("BotTestCarrier");
        registry = GameObject::Create("EntityManager")->AddComponent<EntityManager>();
        drone->transform().SetPosition(Vec3(0.f, 10.f, 0.f));
    }

    Entity* Unit(Kind kind, Vec3 at, float hitPoints = 1000.f, EntityType side = EntityType::Enemy) {
        GameObject* go = GameObject::Create("Unit");
        go->SetActive(false);
        const bool missile = kind == Kind::Missile || kind == Kind::ScudMissile || kind == Kind::HeliMissile;
        const bool flying = missile || kind == Kind::Carrier || kind == Kind::Aircraft;
        go->SetLayer(flying ? engine::Layers::AirUnits : engine::Layers::GroundUnits);
        go->SetTag(kind == Kind::Soldier ? "Enemy" : "Vehicle");
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(missile ? 1.f : 2.f));
        go->AddComponent<Health>()->health = hitPoints;
        Entity* unit = nullptr;
        switch (kind) {
            case Kind::Missile:
                unit = go->AddComponent<BotTestMissile>();
                break;
            case Kind::ScudMissile:
                unit = go->AddComponent<BotTestScudMissile>();
                break;
            case Kind::HeliMissile:
                unit = go->AddComponent<BotTestHeliMissile>();
                break;
            case Kind::Destroyer:
                unit = go->AddComponent<BotTestDestroyer>();
                break;
            case Kind::Jammer:
                unit = go->AddComponent<BotTestJammer>();
                break;
            case Kind::Carrier:
                unit = go->AddComponent<BotTestCarrier>();
                break;
            default:
                unit = go->AddComponent<GunTarget>();
                break;
        }
        // Enemy missiles belong to neither side, as the battle's own do.
        unit->Type = missile && side == EntityType::Enemy ? EntityType::GameElement : side;
        if (missile) unit->SetIsNecessaryToKill(false);
        // The special units leave their technical type to the class table, as in the content.
        unit->TechnicalType = kind == Kind::Soldier                             ? EntityTechnicalType::Soldier
                              : kind == Kind::Truck                             ? EntityTechnicalType::WheeledVehicle
                              : kind == Kind::Tank                              ? EntityTechnicalType::TrackedVehicle
                              : kind == Kind::Aircraft || kind == Kind::Carrier ? EntityTechnicalType::AirBorn
                              : kind == Kind::Boat                              ? EntityTechnicalType::WaterBorn
                                                                                : EntityTechnicalType::None;
        go->SetActive(true);
        return unit;
    }
    Entity* Friend(Vec3 at) {
        Entity* f = Unit(Kind::Truck, at, 1000.f, EntityType::Freind);
        f->isMainObjective = true;
        return f;
    }

    // The weapons hang under the drone, as on the real rig: shots start near the view.
    void Mount() {
        for (Weapon* w : {static_cast<Weapon*>(gun), static_cast<Weapon*>(hydra), static_cast<Weapon*>(hellfire)})
            if (w) w->transform().SetPosition(drone->transform().Position());
    }

    AutoPilot* Pilot() {
        Mount();
        // Rounds strike aircraft and missiles too, as in the content (the pool is full by now).
        if (ObjectPool* bullets = pools->GetPoolObject("GunBullet"))
            for (const Ref<GameObject>& b : bullets->AllPooledObjectsList)
                if (GunBullet* g = b ? b->GetComponent<GunBullet>() : nullptr)
                    g->layer = g->layer | (1 << engine::Layers::AirUnits);
        AutoPilot* p = AutoPilot::Attach(drone->gameObject());
        p->Choice = BotTestChoice();
        return p;
    }

    // Degrees between the view and the line to `at`.
    float ViewError(Vec3 at) const {
        const Transform& view = mainCamera->transform();
        const Vec3 to = glm::normalize(at - view.Position());
        return std::acos(math::Clamp(glm::dot(view.Forward(), to), -1.f, 1.f)) * math::Rad2Deg;
    }

    EntityManager* registry = nullptr;
};

}  // namespace game::testing
