#pragma once
// A small battle in memory: game manager, message system, registry and wave factory, plus
// test units that die the way forces do by default (their object goes at the end of the
// frame). Tests create units, call Wake(), Play() and step frames.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common.h"
#include "World_Fixture.h"
#include "battle/GameManager.h"
#include "battle/MessageSystem.h"
#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "core/IVehicle.h"
#include "core/LevelData.h"
#include "forces/ForceFactory.h"
#include "forces/ICarrier.h"
#include "forces/IDestroyerDifficulty.h"
#include "profile/Player.h"

namespace game::testing {

// A content file's whole text (empty when it cannot be read).
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class TestUnit : public Entity {
public:
    int idles = 0;
    std::vector<std::string>* trace = nullptr;
    void Idle() override { ++idles; }
    void Die() override {
        if (trace) trace->push_back("Die");
        Destroy(gameObject());
    }
};

class TestVehicle : public TestUnit, public IVehicle {};
class TestTank : public TestUnit, public IVehicle {};
class TestDestroyer : public TestUnit, public IDestroyerDifficulty {};

// Hands out every place, empty ones included, as transports do.
class TestCarrier : public TestUnit, public ICarrier {
public:
    std::vector<Ref<Entity>> Soldiers;
    void CarriedUnits(std::vector<Entity*>& out) const override {
        for (const Ref<Entity>& s : Soldiers) out.push_back(s.Get());
    }
};

class ForcesFixture : public WorldFixture {
protected:
    void SetUp() override {
        OpenWorld(1);
        Log::BeginCapture();
        player = &Player::CreateNew();
        level = std::make_unique<LevelData>();
        level->Edit().levelNumber = 1;

        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        messages = GameObject::Create("MessageSystem")->AddComponent<MessageSystem>();
        // What is raised is what these tests look at; the slide-in belongs to the battle tests.
        messages->OnMessage.Remove(messages, &MessageSystem::ShowMessage);
        messages->OnMessage.Add(
            [this](const std::string& text, int delay) { shown.push_back(text + "|" + std::to_string(delay)); });
        registry = GameObject::Create("EntityManager")->AddComponent<EntityManager>();
        // The factory builds its roster when it wakes: it stays asleep until Wake().
        GameObject* f = GameObject::Create("ForceFactory");
        f->SetActive(false);
        factory = f->AddComponent<ForceFactory>();
        factory->levelData = level.get();
    }

    void TearDown() override {
        engine::Engine::Reset(1);
        Log::EndCapture();
        Log::SetQuiet(false);
    }

    template <class T = TestUnit>
    T* Unit(const std::string& name, EntityType side, Vec3 position = {}, bool necessary = true, bool active = true,
            float hitPoints = 100.f) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);  // fields first, then the lifecycle
        go->transform().SetPosition(position);
        go->AddComponent<Health>()->health = hitPoints;
        T* unit = go->AddComponent<T>();
        unit->Type = side;
        unit->SetIsNecessaryToKill(necessary);
        unit->trace = &trace;
        go->SetActive(active);
        return unit;
    }
    // The protected friend, at the origin.
    TestUnit* Protected(float hitPoints = 100.f) {
        GameObject* go = GameObject::Create("Protected");
        go->SetActive(false);
        go->AddComponent<Health>()->health = hitPoints;
        TestUnit* unit = go->AddComponent<TestUnit>();
        unit->isMainObjective = true;
        go->SetActive(true);
        return unit;
    }
    template <class T = TestUnit>
    T* Hidden(const std::string& name, bool necessary = true) {
        return Unit<T>(name, EntityType::Enemy, {}, necessary, false);
    }

    // Wakes the factory (roster, hidden units) and runs the frame of the Start handlers.
    void Wake() {
        factory->gameObject()->SetActive(true);
        Frames(1);
    }
    void Play() {
        gm->onPlay.Raise();
        playedAt = Time::time;
    }
    static void Kill(Entity* e) { e->health->TakeDamage(1000000); }
    static bool Active(const Entity* e) { return e && e->gameObject()->activeSelf(); }

    static WaveEntity Entry(Entity* e, float delay = 0.f) {
        WaveEntity w;
        w.entity = e;
        w.hasDelay = delay > 0.f;
        w.Delay = delay;
        return w;
    }
    static ForceWave Wave(ForceWaveType type, std::vector<WaveEntity> entries, float duration = 0.f) {
        ForceWave w;
        w.Type = type;
        w.WaveDiuration = duration;
        w.WaveEntities = std::move(entries);
        return w;
    }
    static int Count(std::string_view fragment) {
        int n = 0;
        for (const auto& line : Log::Captured())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    Player* player = nullptr;
    std::unique_ptr<LevelData> level;
    GameManager* gm = nullptr;
    MessageSystem* messages = nullptr;
    EntityManager* registry = nullptr;
    ForceFactory* factory = nullptr;
    std::vector<std::string> trace;
    std::vector<std::string> shown;  // "message|delay"
    float playedAt = 0.f;
};

}  // namespace game::testing
