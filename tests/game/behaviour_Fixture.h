#pragma once
// A small battle for unit behaviour: the forces fixture (game manager, registry, factory, the
// protected friend) plus the shared tick, the pools units draw tracers and death effects from,
// the health bar template, and unit kinds made in code. Tests spawn units and step frames.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Boot.h"
#include "core/EntityForceData.h"
#include "core/Ticker.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/tween/Tweens.h"
#include "forces/BulletRay.h"
#include "forces/MovableForce.h"
#include "forces/PathPointMarker.h"
#include "forces_Fixture.h"
#include "services/ObjectPoolingManager.h"

namespace game::testing {

// Templates the units need; "Wreck", "Ragdoll" and "CustomVFX" carry an Animator whose
// controller names them, so tests can count the copies.
inline constexpr const char* kBehaviourTemplates = R"({"templates": [
  {"address": "Force_Health_Ui", "object": {"name": "Force_Health_Ui", "components": [{"type": "HealthUi"}]}},
  {"address": "BulletRay", "object": {"name": "BulletRay", "components": [{"type": "BulletRay"}]}},
  {"address": "LandExplosion1", "object": {"name": "LandExplosion1", "components": [{"type": "Poolable"}]}},
  {"address": "impact_2", "object": {"name": "impact_2", "components": [{"type": "Poolable"}]}},
  {"address": "Wreck", "object": {"name": "Wreck", "components": [{"type": "Animator", "fields": {"controller": "Wreck"}}]}},
  {"address": "Ragdoll", "object": {"name": "Ragdoll", "components": [{"type": "Animator", "fields": {"controller": "Ragdoll"}}]}},
  {"address": "CustomVFX", "object": {"name": "CustomVFX", "components": [{"type": "Animator", "fields": {"controller": "CustomVFX"}}]}}
]})";

struct FireFigures {
    float rate = 0.1f;
    float count = 3.f;
    float rest = 1.f;
    float initial = 0.2f;
    int32_t damage = 1;
};

class BehaviourFixture : public ForcesFixture {
protected:
    void SetUp() override {
        ForcesFixture::SetUp();
        RegisterGameClasses();
        engine::Tweens::Install();
        engine::Tweens::KillAll();
        engine::AssetDatabase::Clear();
        LoadContent();
        GameObject::Create("Ticker")->AddComponent<Ticker>();
    }
    void TearDown() override {
        ForcesFixture::TearDown();
        engine::AssetDatabase::Clear();
        engine::ClearContentRules();
        engine::ShaderRegistry::Reset();
    }

    // A new world between the cases of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }

    virtual void LoadContent() {
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/behaviour.json", kBehaviourTemplates))
            << engine::ToString(engine::AssetDatabase::Problems());
    }

    // The scene's pools, filled when the manager starts (the next frame).
    ObjectPoolingManager* Pools(int tracers = 20, int effects = 5) {
        GameObject* go = GameObject::Create("ObjectPoolingManager");
        go->SetActive(false);
        auto* m = go->AddComponent<ObjectPoolingManager>();
        for (auto [name, amount] :
             {std::pair<const char*, int>{"BulletRay", tracers}, {"LandExplosion1", effects}, {"impact_2", effects}}) {
            ObjectPool p;
            p.Name = name;
            p.ObjectPrefab = TemplateRef{name};
            p.amountToPool = amount;
            m->Pools.push_back(std::move(p));
        }
        go->SetActive(true);
        return m;
    }
    static int InUse(std::string_view pool) {
        ObjectPool* p = ObjectPoolingManager::Instance->GetPoolObject(pool);
        return p ? int(p->AllPooledObjectsList.size()) - p->FreeCount() : -1;
    }

    EntityForceData* Kind(FireFigures fire = {}, float speed = 5.f, int32_t hitPoints = 100) {
        EntityForceData& k = kinds_.emplace_back();
        auto& d = k.Edit();
        d.speed = speed;
        d.rotationSpeedOnPath = 720.f;
        d.rotationSpeedOnLookTarget = 90.f;
        d.fireRate = fire.rate;
        d.shootCount = fire.count;
        d._restDuration = fire.rest;
        d.initialRestDuration = fire.initial;
        d.fireDamageAmount = fire.damage;
        d.healthAmount = hitPoints;
        return &k;
    }

    // A unit with its kind and path; `edit` sets fields before it wakes.
    template <class T>
    T* Spawn(const std::string& name, EntityType side, Vec3 position, EntityForceData* kind,
             const std::vector<Vec3>& path = {}, const std::function<void(T&)>& edit = {}) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform().SetPosition(position);
        go->AddComponent<Health>()->health = float(kind->HealthAmount());
        T* unit = go->AddComponent<T>();
        unit->Type = side;
        unit->entityForceData = kind;
        if constexpr (std::is_base_of_v<MovableForce, T>) {
            for (const Vec3& p : path) {
                GameObject* point = GameObject::Create(name + " point");
                point->transform().SetPosition(p);
                unit->PathPoints.emplace_back(point->AddComponent<PathPointMarker>());
            }
        }
        if (edit) edit(*unit);
        go->SetActive(true);
        return unit;
    }
    GameObject* Child(Component* parent, const std::string& name, Vec3 local) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        go->transform().SetLocalPosition(local);
        return go;
    }

    // Times (game seconds) at which this entity took damage.
    std::vector<float>& RecordHits(Entity* e) {
        std::vector<float>& times = hits_.emplace_back();
        e->health->onDamage.Add([&times](float, float) { times.push_back(Time::time); });
        return times;
    }
    static void RunUntil(float time) {
        while (Time::time < time) Frames(1);
    }

private:
    std::deque<EntityForceData> kinds_;
    std::deque<std::vector<float>> hits_;
};

}  // namespace game::testing
