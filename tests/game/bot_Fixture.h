#pragma once
// The guns' small battle with a registry, a protected friend and the autopilot: units of each
// kind with a 2-unit box, the drone 10 units up at the origin, the three real weapons.

#include "bot/AutoPilot.h"
#include "bot/LookSteering.h"
#include "bot/TargetChooser.h"
#include "bot/WeaponChooser.h"
#include "engine/assets/ClassRegistry.h"
#include "forces/EntityManager.h"
#include "guns_Fixture.h"
#include "weapons/DroneManager.h"

namespace game::testing {

// Stands in for the enemy missiles, registered under its own name.
class BotTestMissile : public GunTarget {};
inline constexpr const char* kBotTestMissile = "BotTestMissile";

class BotFixture : public GunsFixture {
protected:
    enum class Kind { Soldier, Truck, Tank, Missile };

    void SetUp() override {
        GunsFixture::SetUp();
        engine::ClassRegistry::Register<BotTestMissile>(kBotTestMissile);
        registry = GameObject::Create("EntityManager")->AddComponent<EntityManager>();
        drone->transform().SetPosition(Vec3(0.f, 10.f, 0.f));
    }

    Entity* Unit(Kind kind, Vec3 at, float hitPoints = 1000.f, EntityType side = EntityType::Enemy) {
        GameObject* go = GameObject::Create("Unit");
        go->SetActive(false);
        go->SetLayer(engine::Layers::GroundUnits);
        go->SetTag(kind == Kind::Soldier ? "Enemy" : "Vehicle");
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(2.f));
        go->AddComponent<Health>()->health = hitPoints;
        Entity* unit = kind == Kind::Missile ? go->AddComponent<BotTestMissile>() : go->AddComponent<GunTarget>();
        unit->Type = side;
        unit->TechnicalType = kind == Kind::Soldier ? EntityTechnicalType::Soldier
                              : kind == Kind::Truck ? EntityTechnicalType::WheeledVehicle
                              : kind == Kind::Tank  ? EntityTechnicalType::TrackedVehicle
                                                    : EntityTechnicalType::AirBorn;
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
        AutoPilot* p = AutoPilot::Attach(drone->gameObject());
        p->Choice.missileClass = kBotTestMissile;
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
