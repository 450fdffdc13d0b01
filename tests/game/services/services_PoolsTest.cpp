/*
 * Checks the pools of ready-made objects: how they are filled, handed out, run dry and get their
 * copies back. A manager fills its start-up pools in Start; a request then activates the first
 * inactive copy, and deactivating a copy is all it takes to return it. A Poolable does that by
 * itself after its lifetime, so those tests step the engine by fixed frames. The last two tests
 * turn from behaviour to content: one feeds the pool rule a scene with known mistakes, the other
 * reads the game's own effect templates.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common.h"
#include "battle/PoolContentRules.h"
#include "core/LevelData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/Instantiate.h"
#include "forces/ForceFactory.h"
#include "services/ObjectPoolingManager.h"
#include "services/Poolable.h"
#include "services/ServicesClasses.h"

namespace game::testing {
namespace {

// Counts the lifecycle calls pooled copies get.
class WakeCounter : public Component {
public:
    // Static, so one pair of counters covers every copy; it has to be set to zero before each
    // count.
    static inline int awakes = 0;
    static inline int enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

// Shell carries it and Spark does not, so Take<Payload> can be tested both finding and missing
// what it asks for.
class Payload : public Component {};

// Spark returns by itself after 3 s. Shell has no Poolable and stays out until a test deactivates
// it, which is what the exhaustion test needs.
constexpr const char* kTemplates = R"({"templates": [
  {"address": "Spark", "object": {"name": "Spark", "components": [
      {"type": "Poolable", "fields": {"lifeTime": 3}}, {"type": "WakeCounter"}]}},
  {"address": "Shell", "object": {"name": "Shell", "components": [{"type": "Payload"}]}}
]})";

// The defaults describe a dry start-up pool of 20 Sparks, so each test spells out just what
// differs.
ObjectPool Pool(std::string name, int amount = 20, bool startUp = true, bool water = false, std::string tpl = "Spark") {
    ObjectPool p;
    p.Name = std::move(name);
    p.amountToPool = amount;
    p.StartUpInit = startUp;
    p.isWater = water;
    p.ObjectPrefab = TemplateRef{std::move(tpl)};
    return p;
}

class PoolsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;  // exact in binary: lifetimes land on a frame

    void SetUp() override {
        engine::Engine::Reset(3);
        Log::SetQuiet(true);
        Log::BeginCapture();
        // The templates name their component classes as strings, so the classes are registered
        // before the file is added.
        RegisterServicesClasses();
        engine::ClassRegistry::Register<WakeCounter>("WakeCounter");
        engine::ClassRegistry::Register<Payload>("Payload");
        engine::AssetDatabase::Clear();
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/pools.json", kTemplates))
            << engine::ToString(engine::AssetDatabase::Problems());
        WakeCounter::awakes = WakeCounter::enables = 0;
    }
    void TearDown() override {
        Log::EndCapture();
        engine::Engine::Reset(0);
        engine::AssetDatabase::Clear();
        // Rules are global; one left behind would also run in the next test that checks content.
        engine::ClearContentRules();
    }

    // A started manager with these pools, in a level with or without water.
    ObjectPoolingManager* Manager(std::vector<ObjectPool> pools, bool water = false) {
        // The fixture owns the level because the factory is given a plain pointer to it, which
        // must stay valid while the factory lives.
        level_ = std::make_unique<LevelData>();
        level_->Edit()._isLevelHasWater = water;
        GameObject* f = GameObject::Create("ForceFactory");
        // Kept inactive until levelData is set, so the factory wakes with its level. It also
        // exists before the manager, whose filling depends on whether the level has water.
        f->SetActive(false);
        f->AddComponent<ForceFactory>()->levelData = level_.get();
        f->SetActive(true);

        GameObject* go = GameObject::Create("ObjectPoolingManager");
        // Same reason as above: the pools have to be in place before the manager wakes and starts.
        go->SetActive(false);
        auto* m = go->AddComponent<ObjectPoolingManager>();
        m->Pools = std::move(pools);
        go->SetActive(true);
        Frames(1);  // Start fills
        return m;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kStep);
    }
    // In child order, which is the order the containers were made, so comparing the list also
    // checks the order of filling.
    static std::vector<std::string> Containers(const ObjectPoolingManager* m) {
        std::vector<std::string> names;
        for (const Transform* t : m->transform().Children()) names.push_back(t->gameObject()->Name());
        return names;
    }

    std::unique_ptr<LevelData> level_;
};

TEST_F(PoolsTest, StartFillsStartUpPoolsAndWaterPoolsOnlyWithWater) {
    // "weapon" is not a start-up pool and stays empty in both levels, "splash" is a water pool and
    // fills in the second alone, and "big" shows the default amount of 20.
    const struct {
        bool water;
        int start, weapon, splash, big;  // copies per pool
        std::vector<std::string> containers;
    } cases[] = {
        {false, 3, 0, 0, 20, {"start Pool", "big Pool"}},
        {true, 3, 0, 2, 20, {"start Pool", "splash Pool", "big Pool"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.water ? "level with water" : "dry level");
        // Each case needs an empty world, or the manager of the case before would still be there.
        engine::Engine::Reset(3);
        WakeCounter::awakes = WakeCounter::enables = 0;
        ObjectPoolingManager* m =
            Manager({Pool("start", 3), Pool("weapon", 4, false), Pool("splash", 2, true, true), Pool("big")}, c.water);
        EXPECT_EQ(m->GetPoolObject("start")->AllPooledObjectsList.size(), size_t(c.start));
        EXPECT_EQ(m->GetPoolObject("weapon")->AllPooledObjectsList.size(), size_t(c.weapon));
        EXPECT_EQ(m->GetPoolObject("splash")->AllPooledObjectsList.size(), size_t(c.splash));
        EXPECT_EQ(m->GetPoolObject("big")->AllPooledObjectsList.size(), size_t(c.big));
        // A pool that was not filled has no container either, though GetPoolObject still finds it.
        EXPECT_EQ(Containers(m), c.containers);
        // Every copy sits inactive in its container and has not woken: nothing pooled runs
        // while the battle is set up.
        for (const ObjectPool& p : m->Pools)
            for (const Ref<GameObject>& copy : p.AllPooledObjectsList) {
                ASSERT_TRUE(copy);
                EXPECT_FALSE(copy->activeSelf());
                EXPECT_EQ(copy->transform().Parent()->gameObject()->Name(), p.Name + " Pool");
            }
        EXPECT_EQ(WakeCounter::awakes + WakeCounter::enables, 0);
    }
}

TEST_F(PoolsTest, ExhaustedPoolHandsOutNothingAndCallersGetNone) {
    // "impact" holds Sparks, which have no Payload; it serves the failed request further down.
    ObjectPoolingManager* m = Manager({Pool("GunBullet", 20, true, false, "Shell"), Pool("impact", 2)});
    ObjectPool* bullets = m->GetPoolObject("GunBullet");
    std::vector<Payload*> taken;
    for (int i = 0; i < 20; ++i) {
        Payload* p = ObjectPoolingManager::Take<Payload>("GunBullet", Vec3(float(i), 0, 0), math::Identity());
        ASSERT_TRUE(p) << "request " << i + 1;
        EXPECT_EQ(p->gameObject(), bullets->AllPooledObjectsList[size_t(i)].Get()) << "handed out in creation order";
        EXPECT_TRUE(p->gameObject()->activeSelf());
        taken.push_back(p);
    }
    EXPECT_EQ(taken[7]->transform().Position(), Vec3(7, 0, 0));

    // The 21st simultaneous request gets nothing, through every way of asking.
    EXPECT_EQ(bullets->GetPooledObject(Vec3(0), math::Identity()), nullptr);
    EXPECT_FALSE(bullets->GetPooledObject(Vec3(0), true));
    EXPECT_EQ(ObjectPoolingManager::Take<Payload>("GunBullet", Vec3(0), math::Identity()), nullptr);
    EXPECT_FALSE(ObjectPoolingManager::Show("GunBullet", Vec3(0), false));
    EXPECT_EQ(bullets->FreeCount(), 0);
    EXPECT_EQ(bullets->AllPooledObjectsList.size(), 20u) << "pools never grow";

    // A copy that deactivates is free again; the first free one is handed out.
    taken[4]->gameObject()->SetActive(false);
    // Number 4 was freed first, yet number 2 is handed out: the search runs from the start of the
    // list and does not follow the order of return.
    taken[2]->gameObject()->SetActive(false);
    EXPECT_EQ(ObjectPoolingManager::Take<Payload>("GunBullet", Vec3(0), math::Identity()), taken[2]);

    // A copy without what the caller needs goes straight back.
    EXPECT_EQ(ObjectPoolingManager::Take<Payload>("impact", Vec3(0), math::Identity()), nullptr);
    // Both copies are free again. If the unsuitable copy stayed active, each failed request would
    // use one up.
    EXPECT_EQ(m->GetPoolObject("impact")->FreeCount(), 2);

    // No pool of that name, or no manager at all: none, not a crash.
    EXPECT_EQ(m->GetPoolObject("Gunbullet"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(ObjectPoolingManager::Take("nope", Vec3(0), math::Identity()), nullptr);
    Destroy(m->gameObject());
    // The frame lets the destruction take effect before the manager's slot is looked at.
    Frames(1);
    EXPECT_FALSE(ObjectPoolingManager::Instance);
    EXPECT_EQ(ObjectPoolingManager::Take("GunBullet", Vec3(0), math::Identity()), nullptr);
    EXPECT_FALSE(ObjectPoolingManager::Show("GunBullet", Vec3(0), true));
}

TEST_F(PoolsTest, CreatePoolByNameFillsExactlyOnePoolOrSaysPoolNotFound) {
    ObjectPoolingManager* m =
        Manager({Pool("hydra", 4, false), Pool("twice", 2, false), Pool("twice", 3, false), Pool("ready", 2)});

    // Three ways to miss: no pool of that name, two pools of that name, and a name that differs in
    // case. Filling needs exactly one match, so neither "twice" pool gets a copy.
    for (const char* name : {"missing", "twice", "Hydra"}) {
        SCOPED_TRACE(name);
        // Starts the log afresh on each turn, so an earlier message cannot satisfy this check.
        Log::BeginCapture();
        m->CreatePoolByName(name);
        EXPECT_TRUE(Log::Contains("pool not found!"));
        for (const ObjectPool& p : m->Pools)
            EXPECT_EQ(p.AllPooledObjectsList.size(), p.Name == "ready" ? 2u : 0u) << p.Name;
        EXPECT_EQ(Containers(m), std::vector<std::string>{"ready Pool"});
    }

    Log::BeginCapture();
    // Asking by name fills the pool even though it is not a start-up pool.
    m->CreatePoolByName("hydra");
    m->CreatePoolByName("ready");  // a second fill appends under a second container
    EXPECT_FALSE(Log::Contains("pool not found!"));
    EXPECT_EQ(m->GetPoolObject("hydra")->AllPooledObjectsList.size(), 4u);
    // Two copies from Start and two from this call.
    EXPECT_EQ(m->GetPoolObject("ready")->AllPooledObjectsList.size(), 4u);
    EXPECT_EQ(Containers(m), (std::vector<std::string>{"ready Pool", "hydra Pool", "ready Pool"}));
}

TEST_F(PoolsTest, RandomRotateTurnsAboutTheVerticalAxisByWholeDegrees) {
    ObjectPoolingManager* m = Manager({Pool("impact", 8)});
    ObjectPool* pool = m->GetPoolObject("impact");
    // A tilt of 30 and a turn of 10 to begin with, so a request that replaced the rotation instead
    // of adding to it would lose them.
    for (const Ref<GameObject>& copy : pool->AllPooledObjectsList) copy->transform().SetEulerAngles(Vec3(30, 10, 0));
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(pool->GetPooledObject(Vec3(1, 2, 3), true));
        const Transform& t = pool->AllPooledObjectsList[size_t(i)]->transform();
        EXPECT_LT(glm::length(t.Position() - Vec3(1, 2, 3)), 1e-5f);
        // Turned about the world's vertical axis on top of its own rotation: the tilt stays.
        const Vec3 e = t.EulerAngles();
        EXPECT_NEAR(e.x, 30.f, 1e-3f);
        EXPECT_NEAR(e.z, 0.f, 1e-3f);
        // Undoes the wrap at 360: a reading of 5 means a turn of 5 - 10 + 360 = 355, a reading of
        // 40 means 30.
        const float turn = e.y - 10.f + (e.y < 10.f ? 360.f : 0.f);
        EXPECT_NEAR(turn, std::round(turn), 1e-3f) << "whole degrees";
    }
}

TEST_F(PoolsTest, PoolableReturnsToItsPoolAfterItsLifetimeAndEarlyReturnCancelsTheTimer) {
    ObjectPoolingManager* m = Manager({Pool("spark", 1)});
    ObjectPool* pool = m->GetPoolObject("spark");
    GameObject* copy = pool->AllPooledObjectsList[0].Get();

    ASSERT_TRUE(ObjectPoolingManager::Show("spark", Vec3(0), false));
    Frames(11);  // 2.75 s
    EXPECT_TRUE(copy->activeSelf());
    // The pool's one copy is still out, so this request fails, and it does not restart the timer:
    // the copy still returns on the next frame.
    EXPECT_FALSE(ObjectPoolingManager::Show("spark", Vec3(0), false));
    Frames(1);  // 3 s after it was handed out
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool->FreeCount(), 1);

    // Handed out again, returned early at 1 s, handed out again at 2 s: the first timer must
    // not cut the second showing short.
    ASSERT_TRUE(ObjectPoolingManager::Show("spark", Vec3(0), false));
    Frames(4);
    copy->SetActive(false);
    Frames(4);
    // Counted from the first showing, the copy came back at 1 s and goes out again at 2 s. The old
    // deadline would be 3 s and the new one is 5 s; the next 11 frames reach 4.75 s.
    ASSERT_TRUE(ObjectPoolingManager::Show("spark", Vec3(0), false));
    Frames(11);  // past the first showing's deadline, 2.75 s into this one
    EXPECT_TRUE(copy->activeSelf());
    Frames(1);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PoolsTest, ContentCheckFindsPoolsTheGameCannotUse) {
    // With this one rule in place, the problems in the report can be counted exactly.
    engine::ClearContentRules();
    engine::AddSceneRule(CheckPoolScene);
    std::string pools;
    // Every entry ends in a comma, which is valid JSON because two more entries follow in the
    // scene text.
    for (std::string_view name : kGamePoolNames)
        if (name != "impact_2") pools += R"({"Name": ")" + std::string(name) + R"(", "ObjectPrefab": "$Spark"},)";
    const std::string scene = R"({"scene": "Level 1", "objects": [
      {"name": "ForceFactory", "components": [{"type": "ForceFactory"}]},
      {"name": "Pools", "components": [{"type": "ObjectPoolingManager", "fields": {"Pools": [)" +
                              pools + R"(
        {"Name": "GunBullet", "ObjectPrefab": "$Spark"},
        {"Name": "odd", "amountToPool": 0}]}}]}]})";
    RegisterServicesClasses();
    // The scene holds a ForceFactory, a class SetUp does not register by name.
    engine::ClassRegistry::Register<ForceFactory>("ForceFactory");
    ASSERT_TRUE(engine::AssetDatabase::AddFile("test/level1.scene.json", scene))
        << engine::ToString(engine::AssetDatabase::Problems());
    const engine::ContentReport report = engine::CheckContent();
    const std::string text = report.ToString();
    EXPECT_NE(text.find("'GunBullet' is declared twice"), std::string::npos) << text;
    EXPECT_NE(text.find("'odd' has no template"), std::string::npos) << text;
    // 'odd' comes after the game's pools (less one) and the second GunBullet.
    const std::string odd = "Pools[" + std::to_string(kGamePoolNames.size()) + "]";
    EXPECT_NE(text.find(odd + ".amountToPool: 0 is out of range (1 to 500)"), std::string::npos) << text;
    EXPECT_NE(text.find("'impact_2' is asked for"), std::string::npos) << text;
    // The four above and nothing more, so the many pools that give no amountToPool raise no
    // complaint.
    EXPECT_EQ(report.problems.size(), 4u) << text;
}

TEST_F(PoolsTest, EveryPooledEffectTemplateReturnsToItsPool) {
    // Reads the game's real data, so a new effect pool without a template or a lifetime fails
    // here.
    const std::string path = std::string(OVERHAWK_SOURCE_DIR) + "/data/services/effects.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(engine::AssetDatabase::AddFile(path, text.str()))
        << engine::ToString(engine::AssetDatabase::Problems());
    // Projectiles and tracers return themselves when they arrive; every other pool is an effect.
    for (std::string_view name : kGamePoolNames) {
        if (name == "GunBullet" || name == "Missle_hydra" || name == "BulletRay") continue;
        SCOPED_TRACE(std::string(name));
        // The pool's name doubles as the address of its template.
        GameObject* copy = engine::Instantiate(TemplateRef{std::string(name)});
        ASSERT_TRUE(copy);
        const Poolable* p = copy->GetComponent<Poolable>();
        ASSERT_TRUE(p) << "a copy without a lifetime never goes back to its pool";
        // Having the component is not enough: the lifetime itself must be above zero too.
        EXPECT_GT(p->lifeTime, 0.f);
    }
}

}  // namespace
}  // namespace game::testing
