#pragma once
// Small blast scenes in memory: units with real colliders on the GroundUnits layer, the goal
// manager that hears about kills, and damagers standing in for each kind of weapon.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common.h"
#include "World_Fixture.h"
#include "battle/RunTimeGoalManager.h"
#include "core/DamageCalculator.h"
#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/ExplosionPushHost.h"
#include "core/Health.h"
#include "core/IDamager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game::damage_test {

class Unit : public Entity {
public:
    int deaths = 0;
    GameObject* alsoHide = nullptr;        // as a transport hides what it carries
    const ExplosionDTO* blowUp = nullptr;  // as a fuel truck explodes when it dies
    void Die() override {
        ++deaths;
        if (alsoHide) alsoHide->SetActive(false);
        if (blowUp) DamageCalculator::PerformExplosion(nullptr, *blowUp, nullptr, gameObject());
        Destroy(gameObject());
    }
};

// One stand-in per run-time kind the damage model tells apart.
class TestGun : public IDamager {
public:
    WeaponType DamagerWeaponType() const override { return WeaponType::Gun; }
};
class TestMiniGun : public TestGun {};  // derived from the gun: still the gun
class TestHydra : public IDamager {
public:
    WeaponType DamagerWeaponType() const override { return WeaponType::Hydra; }
};
class TestHellFire : public IDamager {
public:
    WeaponType DamagerWeaponType() const override { return WeaponType::Hellfire; }
};
class TestSupportMissile : public IDamager {
public:
    WeaponType DamagerWeaponType() const override { return WeaponType::DontUse_Support; }
};
class TestBarrel : public IDamager {};

enum class Who { Gun, MiniGun, Hydra, HellFire, Support, Barrel, Nobody };

class DamageFixture : public ::game::testing::WorldFixture {
protected:
    static constexpr int kUnits = engine::Layers::GroundUnits;

    void SetUp() override {
        Log::SetQuiet(true);
        Fresh();
    }
    void TearDown() override {
        engine::Engine::Reset(0);
        engine::Physics::ResetSettings();
        Log::SetQuiet(false);
    }

    // A new world with a goal manager; table tests call it per row.
    void Fresh() {
        engine::Engine::Reset(3);
        engine::Physics::ResetSettings();
        goals = GameObject::Create("Goals")->AddComponent<RunTimeGoalManager>();
        bonus = NewWeaponExtraCondition();
        bonus[EntityTechnicalType::Soldier] = 7.f;
    }

    IDamager* Damager(Who who) {
        switch (who) {
            case Who::Gun:
                return &gun;
            case Who::MiniGun:
                return &miniGun;
            case Who::Hydra:
                return &hydra;
            case Who::HellFire:
                return &hellFire;
            case Who::Support:
                return &support;
            case Who::Barrel:
                return &barrel;
            case Who::Nobody:
                break;
        }
        return nullptr;
    }

    // Centre at the origin, radius 10, inner radius 2, on the units' layer, with the bonus map.
    ExplosionDTO Blast(float amount = 100.f, Vec3 at = Vec3(0.f)) const {
        return ExplosionDTO(at, 1 << kUnits, 10.f, 2.f, amount, 2.f, 50.f, &bonus);
    }

    // A unit with a sphere collider of radius 0.5 on its own object.
    Unit* Make(const std::string& name, EntityType side, Vec3 at, EntityTechnicalType kind = EntityTechnicalType::None,
               WeaponFilter filter = WeaponFilter::None, float hitPoints = 1000.f, bool withForceData = false,
               int layer = kUnits) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        go->AddComponent<Health>()->health = hitPoints;
        Unit* unit = go->AddComponent<Unit>();
        unit->Type = side;
        unit->TechnicalType = kind;
        unit->weaponFilter = filter;
        if (withForceData) unit->entityForceData = &kind_;
        go->SetActive(true);
        return unit;
    }
    Unit* Enemy(const std::string& name, Vec3 at, float hitPoints = 1000.f, bool withForceData = true) {
        return Make(name, EntityType::Enemy, at, EntityTechnicalType::None, WeaponFilter::None, hitPoints,
                    withForceData);
    }
    // A collider on a child object of `parent`, at `offset` from it.
    static GameObject* ChildShape(GameObject* parent, const std::string& name, Vec3 offset, int layer = kUnits) {
        GameObject* child = GameObject::Create(name, &parent->transform());
        child->SetLayer(layer);
        child->transform().SetLocalPosition(offset);
        child->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return child;
    }

    // A dynamic body without gravity on `go`.
    static engine::Rigidbody* Body(GameObject* go) {
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        return rb;
    }
    // A collider with no Health: debris, a wreck.
    static GameObject* Wreck(const std::string& name, Vec3 at) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(kUnits);
        go->transform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        return go;
    }

    static float Lost(const Unit* u) { return 1000.f - u->health->health; }

    RunTimeGoalManager* goals = nullptr;
    WeaponExtraCondition bonus;
    TestGun gun;
    TestMiniGun miniGun;
    TestHydra hydra;
    TestHellFire hellFire;
    TestSupportMissile support;
    TestBarrel barrel;

private:
    EntityForceData kind_;
};

}  // namespace game::damage_test
