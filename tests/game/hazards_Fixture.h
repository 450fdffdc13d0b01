#pragma once
// Missiles and props in the small battle of the behaviour tests: blast victims with real
// colliders on the units' layer, missiles on the projectiles' layer, and a launcher stand-in.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "behaviour_Fixture.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "forces/Apache_missle.h"
#include "forces/MissleBase.h"

namespace game::testing {

// Stands in for the attack helicopter: counts the hits its missiles make it land.
class TestHelicopter : public TestUnit, public IMissleShooter {
public:
    int explodes = 0;
    void Explode() override { ++explodes; }
};

class HazardsFixture : public BehaviourFixture {
protected:
    static constexpr int kUnits = engine::Layers::GroundUnits;

    // An enemy with a sphere collider of radius 0.5 that blasts can find.
    TestUnit* Victim(const std::string& name, Vec3 at, float hitPoints = 1000.f, EntityType side = EntityType::Enemy) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(kUnits);
        go->transform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        go->AddComponent<Health>()->health = hitPoints;
        auto* unit = go->AddComponent<TestUnit>();
        unit->Type = side;
        go->SetActive(true);
        return unit;
    }

    // A missile at `from` aimed at the point `to`, blasting the units' layer.
    template <class M = MissleBase>
    M* Missile(Vec3 from, Vec3 to, const std::function<void(std::type_identity_t<M>&)>& edit = {}) {
        GameObject* go = GameObject::Create("missile");
        go->SetActive(false);
        go->SetLayer(engine::Layers::Projectiles);
        go->transform().SetPosition(from);
        auto* collider = go->AddComponent<engine::SphereCollider>();
        collider->SetRadius(0.3f);
        collider->SetIsTrigger(true);
        go->AddComponent<Health>()->health = 10.f;
        M* m = go->AddComponent<M>();
        m->DamagableLayer = 1 << kUnits;
        m->DamageAmount = 100;
        m->blast.damageArea = 5;
        m->blast.falloffDamageArea = 5;
        if (edit) edit(*m);
        go->SetActive(true);
        m->Init(to);
        return m;
    }

    // Something the missile touches, tagged and on a layer.
    engine::Collider* Contact(const std::string& tag, int layer = engine::Layers::Default) {
        GameObject* go = GameObject::Create(tag);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->transform().SetPosition({0, -100, 0});
        return go->AddComponent<engine::SphereCollider>();
    }
};

}  // namespace game::testing
