/*
 * Feeds in-memory JSON assets, templates and scenes to the engine and checks the object graphs
 * that come out: how references resolve, how overrides layer, when Awake runs and what a failed
 * load leaves behind. The fixture rebuilds the shared static state (engine, asset database,
 * Probe's awake log) before each test, so a test may add its own files on top. Scene tests load by
 * name, step the engine once and then look objects up by name or child path. Template tests call
 * Instantiate and inspect the returned object at once.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"
#include "engine/assets/Instantiate.h"

namespace engine::test {
namespace {

// One asset and four templates. Within a template "@id" points at an object of the same template
// and "$Address" at an asset or template by its address. HeavyTank is built on Tank and changes
// only its name and Armor, so whatever else it shows must have come through from Tank. Pair's root
// refers to its child, which lets a test see whether the child's fields were set before the root
// woke.
constexpr const char* kUnits = R"({
  "assets": [{"address": "Grunt", "type": "UnitData", "fields": {"Health": 40}}],
  "templates": [
    {"address": "Tank", "object": {
      "id": "root", "name": "Tank", "tag": "Vehicle", "layer": 8,
      "components": [
        {"type": "ArmoredHealth", "fields": {"MaxHealth": 50, "Armor": 2}},
        {"type": "Turret", "fields": {"Muzzle": "@muzzle", "Points": ["@p1", "@p2"], "Target": "@root/Health",
                                      "Data": "$Grunt", "Shell": "$Shell", "Rate": 2}}
      ],
      "children": [
        {"id": "muzzle", "name": "Muzzle", "position": [0, 1, 2]},
        {"name": "Path", "children": [{"id": "p1", "name": "P1"}, {"id": "p2", "name": "P2"}]}
      ]}},
    {"address": "Shell", "object": {"name": "Shell", "components": [{"type": "Health"}]}},
    {"address": "HeavyTank", "object": {"template": "$Tank", "name": "HeavyTank",
      "components": [{"type": "ArmoredHealth", "fields": {"Armor": 9}}]}},
    {"address": "Pair", "object": {"name": "Pair",
      "components": [{"type": "Probe", "fields": {"Value": 4, "Other": "@second"}}],
      "children": [{"id": "second", "name": "Second", "components": [{"type": "Probe", "fields": {"Value": 6}}]}]}}
  ]
})";

// Object order matters here: Manager refers forward to Late and Late refers back to Manager, with
// the Tank copies between them. The object with id "enemy" gives no name and so keeps the
// template's "Tank", the name the tests look it up by.
constexpr const char* kScene = R"({"scene": "Test", "objects": [
  {"id": "gm", "name": "Manager", "components": [{"type": "Probe", "fields": {"Value": 1, "Other": "@late/Probe"}}]},
  {"id": "friend", "name": "Humvee", "components": [{"type": "Health", "fields": {"MaxHealth": 100}}]},
  {"id": "enemy", "template": "$Tank", "position": [10, 0, 0],
   "components": [
     {"type": "Turret", "fields": {"Target": "@friend/IDamageable", "Partner": "@enemy2/Turret"}},
     {"type": "Probe", "fields": {"Value": 5}}
   ],
   "children": [{"id": "flag", "name": "Flag"}]},
  {"id": "enemy2", "name": "Enemy 2", "template": "$HeavyTank", "active": false},
  {"id": "late", "name": "Late", "components": [{"type": "Probe", "fields": {"Value": 3, "Other": "@gm"}}]}
]})";

class ContentTest : public ::testing::Test {
protected:
    // The awake log is static and outlives a test, so it is emptied here; otherwise entries from
    // an earlier test would break the exact comparisons. The problem list is asserted empty after
    // the files are added, so a typing slip in the JSON above stops the test here and not in some
    // later expectation.
    void SetUp() override {
        Engine::Reset(1);
        RegisterTestClasses();
        Probe::awakeLog.clear();
        AssetDatabase::Clear();
        AssetDatabase::AddFile("data/units.json", kUnits);
        AssetDatabase::AddFile("data/levels/test.scene.json", kScene);
        // Test stands second in this list, which is where the build index 1 checked in
        // LoadTestScene comes from.
        AssetDatabase::AddFile("data/build.json", R"({"scenes": ["Startup", "Test"]})");
        ASSERT_TRUE(AssetDatabase::Problems().empty()) << ToString(AssetDatabase::Problems());
        AssetDatabase::InstallSceneSource();
    }

    // Returns the first object of that name, so names looked up this way should be unique in the
    // scene. Objects waiting to be destroyed are skipped, and null means nothing matched.
    static GameObject* InScene(const std::string& name) {
        for (const auto& go : SceneManager::GetActiveScene().Objects())
            if (go->Name() == name && !go->IsDestroyPending()) return go.get();
        return nullptr;
    }

    // The path is relative to `go`, with slashes between levels, as in "Path/P2". A missing child
    // gives null, which some tests compare against directly.
    static GameObject* Child(GameObject* go, const char* path) {
        Transform* t = go->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }

    // The scene is inspected only after a step has followed the request. Callers can use InScene
    // as soon as this returns.
    void LoadTestScene() {
        ASSERT_TRUE(SceneManager::LoadScene("test"));  // build-list names match case-insensitively
        Engine::Step(1.f / 60);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), "Test");
        ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    }
};

TEST_F(ContentTest, SceneReferencesResolveInAnyDirectionAndTemplatesTakeOverrides) {
    LoadTestScene();
    GameObject* gm = InScene("Manager");
    GameObject* humvee = InScene("Humvee");
    GameObject* late = InScene("Late");
    GameObject* enemy = InScene("Tank");
    GameObject* enemy2 = InScene("Enemy 2");
    ASSERT_TRUE(gm && humvee && late && enemy && enemy2);

    // Forward and backward references; "@id" into a component field takes the first that fits.
    EXPECT_EQ(gm->GetComponent<Probe>()->Other.Get(), late->GetComponent<Probe>());
    EXPECT_EQ(late->GetComponent<Probe>()->Other.Get(), gm->GetComponent<Probe>());

    // The template instance: its keys, its pose override, a patched component, added ones.
    EXPECT_EQ(enemy->tag(), "Vehicle");
    EXPECT_EQ(enemy->layer(), 8);
    EXPECT_EQ(enemy->transform().LocalPosition(), Vec3(10, 0, 0));
    // ArmoredHealth and Turret come from the template and Probe from the scene. The scene's Turret
    // entry patched the existing component; had it been added as a second one, the count would be
    // 4.
    ASSERT_EQ(enemy->Components().size(), 3u);
    auto* turret = enemy->GetComponent<Turret>();
    EXPECT_EQ(turret->Muzzle.Get(), Child(enemy, "Muzzle"));
    ASSERT_EQ(turret->Points.size(), 2u);
    EXPECT_EQ(turret->Points[1].Get(), Child(enemy, "Path/P2"));
    EXPECT_EQ(turret->Target.Get(), humvee->GetComponent<Health>());  // by interface name
    EXPECT_EQ(turret->Partner.Get(), enemy2->GetComponent<Turret>());
    EXPECT_EQ(turret->Data.Get(), AssetDatabase::Get<UnitData>("Grunt"));
    EXPECT_EQ(turret->Shell.address, "Shell");
    EXPECT_EQ(turret->Rate, 2.f);  // not overridden: the template's value
    EXPECT_EQ(enemy->GetComponent<Probe>()->Value, 5);
    EXPECT_NE(Child(enemy, "Flag"), nullptr);
    // Muzzle and Path from the template plus Flag from the scene: children given beside a template
    // are appended and do not replace its own.
    EXPECT_EQ(enemy->transform().ChildCount(), 3);

    // A template made from a template, placed inactive under its own name.
    EXPECT_FALSE(enemy2->activeSelf());
    auto* armor = enemy2->GetComponent<ArmoredHealth>();
    ASSERT_NE(armor, nullptr);
    EXPECT_EQ(armor->Armor, 9);
    EXPECT_EQ(armor->MaxHealth, 50);
    // Tank's "@muzzle" and "@root/Health" must land inside this copy, although they were written
    // in Tank and reached it by way of HeavyTank.
    EXPECT_EQ(enemy2->GetComponent<Turret>()->Muzzle.Get(), Child(enemy2, "Muzzle"));
    EXPECT_EQ(enemy2->GetComponent<Turret>()->Target.Get(), armor);
}

TEST_F(ContentTest, AwakeRunsInFileOrderWithEveryFieldAlreadySet) {
    LoadTestScene();
    // Only objects with a Probe leave an entry, so Humvee and Enemy 2 are absent whatever their
    // order or active state.
    EXPECT_EQ(Probe::awakeLog, (std::vector<std::string>{"Manager", "Tank", "Late"}));
    Probe* manager = InScene("Manager")->GetComponent<Probe>();
    EXPECT_EQ(manager->seenValue, 1);
    EXPECT_TRUE(manager->seenOther);
    // Manager wakes first yet already reads 3 from Late, so fields are filled in across the whole
    // scene before the first Awake runs.
    EXPECT_EQ(manager->seenOtherValue, 3);  // Late comes later in the file

    Probe::awakeLog.clear();
    GameObject* pair = Instantiate(TemplateRef{"Pair"});
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(Probe::awakeLog, (std::vector<std::string>{"Pair", "Second"}));  // inside the call
    EXPECT_EQ(pair->GetComponent<Probe>()->seenOtherValue, 6);

    // Under an inactive parent nothing wakes until the parent is activated.
    Probe::awakeLog.clear();
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    Instantiate(TemplateRef{"Pair"}, &holder->transform());
    // Instantiate has returned and the log is still empty: the holder's inactive state holds back
    // both Probes, the root's and the child's. Activating the holder then wakes the two of them
    // within the SetActive call, with no engine step needed.
    EXPECT_TRUE(Probe::awakeLog.empty());
    holder->SetActive(true);
    EXPECT_EQ(Probe::awakeLog.size(), 2u);
}

// Two copies of one template are alive together, so a reference resolved once and shared between
// them would show up as one copy pointing into the other.
TEST_F(ContentTest, TemplateCopiesReferToThemselvesNotToEachOther) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({0, 5, 0});
    GameObject* a = Instantiate(TemplateRef{"Tank"});
    GameObject* b = Instantiate(TemplateRef{"Tank"}, Vec3(3, 4, 5), math::Identity(), &parent->transform());
    ASSERT_TRUE(a && b);
    for (GameObject* copy : {a, b}) {
        auto* t = copy->GetComponent<Turret>();
        EXPECT_EQ(t->Muzzle.Get(), Child(copy, "Muzzle"));
        EXPECT_EQ(t->Points[0].Get(), Child(copy, "Path/P1"));
        EXPECT_EQ(t->Target.Get(), copy->GetComponent<ArmoredHealth>());
        EXPECT_EQ(t->Data.Get(), AssetDatabase::Get<UnitData>("Grunt"));  // outside the copy: kept
    }
    EXPECT_EQ(b->transform().Parent(), &parent->transform());
    const Vec3 p = b->transform().Position();
    EXPECT_NEAR(glm::distance(p, Vec3(3, 4, 5)), 0.f, 1e-5f);
    // The position passed to Instantiate is in world space. With the parent at height 5, a world y
    // of 4 becomes a local y of 4 - 5 = -1.
    EXPECT_EQ(b->transform().LocalPosition(), Vec3(3, -1, 5));
    EXPECT_EQ(Child(b, "Muzzle")->transform().LocalPosition(), Vec3(0, 1, 2));

    // An unknown address yields null, so callers have to check the result.
    EXPECT_EQ(Instantiate(TemplateRef{"Nowhere"}), nullptr);
}

// The source is changed after it was made, so values read again from the template would differ
// from those copied off the live object. References to anything under `a` must move to the
// matching part of `b`, while Partner, which lies outside, must stay as it is.
TEST_F(ContentTest, LiveCopyRemapsInternalReferencesAndKeepsExternalOnes) {
    GameObject* a = Instantiate(TemplateRef{"Tank"});
    GameObject* outsider = GameObject::Create("Outsider");
    auto* outsiderTurret = outsider->AddComponent<Turret>();
    auto* ta = a->GetComponent<Turret>();
    ta->Partner = outsiderTurret;
    ta->Rate = 7.f;  // a live value, not the template's
    // The list held P1 and P2; the object itself becomes the third entry, to show that a reference
    // to the copied root is remapped too.
    ta->Points.push_back(a);
    a->GetComponent<ArmoredHealth>()->Armor = 4;
    Child(a, "Muzzle")->SetActive(false);

    GameObject* b = Instantiate(a, Vec3(1, 2, 3), math::Euler(0, 90, 0));
    ASSERT_NE(b, nullptr);
    auto* tb = b->GetComponent<Turret>();
    EXPECT_NE(tb, ta);
    EXPECT_EQ(tb->Muzzle.Get(), Child(b, "Muzzle"));
    ASSERT_EQ(tb->Points.size(), 3u);
    EXPECT_EQ(tb->Points[1].Get(), Child(b, "Path/P2"));
    EXPECT_EQ(tb->Points[2].Get(), b);
    EXPECT_EQ(tb->Target.Get(), b->GetComponent<ArmoredHealth>());
    EXPECT_EQ(tb->Partner.Get(), outsiderTurret);
    EXPECT_EQ(tb->Data.Get(), ta->Data.Get());
    EXPECT_EQ(tb->Rate, 7.f);
    EXPECT_EQ(b->GetComponent<ArmoredHealth>()->Armor, 4);
    EXPECT_FALSE(Child(b, "Muzzle")->activeSelf());
    EXPECT_EQ(b->Name(), "Tank");
    EXPECT_EQ(b->tag(), "Vehicle");
    EXPECT_NEAR(glm::distance(b->transform().Position(), Vec3(1, 2, 3)), 0.f, 1e-5f);

    // A component copy hands back the copy's component; a copy under its own original ends.
    Turret* tc = Instantiate(ta, &a->transform());
    ASSERT_NE(tc, nullptr);
    EXPECT_EQ(tc->gameObject()->transform().Parent(), &a->transform());
    EXPECT_EQ(tc->Muzzle.Get(), Child(tc->gameObject(), "Muzzle"));
    // Muzzle, Path and the single new copy.
    EXPECT_EQ(a->transform().ChildCount(), 3);
}

// A template holding a copy of another, both patched by path, and references into copies from
// outside them (a scene reaching two copies deep).
TEST_F(ContentTest, OverridesPatchObjectsInsideCopiesAndReferencesReachIntoThem) {
    // Override keys are child paths from the root of the copy. P1 has no Probe in Tank, so this
    // override adds one, and its "@watch" is looked up among Convoy's ids, where the override is
    // written, not among Tank's. A dotted id such as "@lead.muzzle" steps into the copy called
    // lead and takes the id muzzle there.
    AssetDatabase::AddFile("data/convoy.json", R"({"templates": [{"address": "Convoy", "object": {
      "name": "Convoy", "children": [
        {"id": "lead", "template": "$Tank", "overrides": {
          "Path/P1": {"position": [0, 0, 7], "components": [{"type": "Probe", "fields": {"Other": "@watch/Probe"}}]}}},
        {"id": "watch", "name": "Watch", "components": [{"type": "Probe", "fields": {"Value": 2}},
                                                        {"type": "Turret", "fields": {"Muzzle": "@lead.muzzle"}}]}
      ]}}]})");
    // Patches the same Tank copy from one level further out. "@convoy.lead.p2" goes through two
    // copies, whereas "flash" is declared in the scene's own override and is therefore reached
    // without a prefix.
    AssetDatabase::AddFile("data/levels/convoy.scene.json", R"({"scene": "ConvoyScene", "objects": [
      {"id": "convoy", "template": "$Convoy", "overrides": {
        "Tank": {"components": [{"type": "Turret", "fields": {"Rate": 5, "Partner": "@convoy.watch/Turret"}}]},
        "Tank/Muzzle": {"active": false, "children": [{"id": "flash", "name": "Flash"}]},
        "Watch": {"components": [{"type": "Probe", "fields": {"Value": 9}}]}}},
      {"name": "Spotter", "components": [{"type": "Turret", "fields": {"Muzzle": "@convoy.lead.muzzle",
                                                                       "Points": ["@convoy.lead.p2", "@flash"]}}]}
    ]})");
    ASSERT_TRUE(AssetDatabase::Problems().empty()) << ToString(AssetDatabase::Problems());
    // The fixture's build list names only Startup and Test, so the new scene is listed before it
    // is loaded by name.
    SceneManager::SetBuildList({"Startup", "ConvoyScene"});
    ASSERT_TRUE(SceneManager::LoadScene("ConvoyScene"));
    Engine::Step(1.f / 60);
    GameObject* convoy = InScene("Convoy");
    GameObject* spotter = InScene("Spotter");
    ASSERT_TRUE(convoy && spotter);
    GameObject* tank = Child(convoy, "Tank");
    GameObject* watch = Child(convoy, "Watch");
    GameObject* muzzle = Child(convoy, "Tank/Muzzle");
    ASSERT_TRUE(tank && watch && muzzle);

    auto* turret = tank->GetComponent<Turret>();
    EXPECT_EQ(turret->Rate, 5.f);             // the scene's override wins
    EXPECT_EQ(turret->Muzzle.Get(), muzzle);  // the template's own value stays
    EXPECT_EQ(turret->Partner.Get(), watch->GetComponent<Turret>());
    EXPECT_FALSE(muzzle->activeSelf());
    EXPECT_NE(Child(muzzle, "Flash"), nullptr);
    EXPECT_EQ(Child(tank, "Path/P1")->transform().LocalPosition(), Vec3(0, 0, 7));
    // Convoy's override on P1 survives the scene's separate overrides on the same Tank; the layers
    // add up.
    EXPECT_EQ(Child(tank, "Path/P1")->GetComponent<Probe>()->Other.Get(), watch->GetComponent<Probe>());
    EXPECT_EQ(watch->GetComponent<Probe>()->Value, 9);
    EXPECT_EQ(watch->GetComponent<Turret>()->Muzzle.Get(), muzzle);
    EXPECT_EQ(watch->Components().size(), 2u);  // patched, not added

    auto* look = spotter->GetComponent<Turret>();
    EXPECT_EQ(look->Muzzle.Get(), muzzle);
    ASSERT_EQ(look->Points.size(), 2u);
    EXPECT_EQ(look->Points[0].Get(), Child(tank, "Path/P2"));
    EXPECT_EQ(look->Points[1].Get(), Child(muzzle, "Flash"));

    // A live copy of the template carries the template's own overrides.
    GameObject* copy = Instantiate(TemplateRef{"Convoy"});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Child(copy, "Tank/Path/P1")->transform().LocalPosition(), Vec3(0, 0, 7));
    EXPECT_EQ(Child(copy, "Watch")->GetComponent<Turret>()->Muzzle.Get(), Child(copy, "Tank/Muzzle"));
    // The scene set Rate to 5 on its own instance only, so a new copy of Convoy shows Tank's 2
    // again.
    EXPECT_EQ(Child(copy, "Tank")->GetComponent<Turret>()->Rate, 2.f);
}

TEST_F(ContentTest, BrokenSceneIsRefusedAndNothingInItWakes) {
    // Early is valid and comes before the faulty object, so it would be the one to wake if objects
    // were started as they were read. The fault in Wave 1 is a string where Probe's Value takes a
    // whole number.
    AssetDatabase::AddFile("data/levels/bad.scene.json", R"({"scene": "Bad", "objects": [
      {"name": "Early", "components": [{"type": "Probe"}]},
      {"id": "w1", "name": "Wave 1", "components": [{"type": "Probe", "fields": {"Value": "three"}}]}
    ]})");
    AssetDatabase::AddFile("data/levels/worse.scene.json", R"({"scene": "Worse", "objects": [{"components": []}]})");
    SceneManager::SetBuildList({"Startup", "Test", "Bad", "Worse"});
    std::vector<std::string> failures;
    SceneManager::loadFailed.Add([&](const std::string& why) { failures.push_back(why); });

    Log::BeginCapture();
    SceneManager::LoadScene("Bad");
    Engine::Step(1.f / 60);
    Engine::Step(1.f / 60);
    Log::EndCapture();
    // Two steps have run and there is one report, so a refused load is not tried again on the next
    // frame.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("data/levels/bad.scene.json: object 'Wave 1' (id w1), component Probe, field Value: "
                               "expected a whole number"),
              std::string::npos)
        << failures[0];
    EXPECT_TRUE(Probe::awakeLog.empty());
    EXPECT_EQ(InScene("Early"), nullptr);

    // Structural faults are known before loading: the current scene stays.
    LoadTestScene();
    SceneManager::LoadScene("Worse");
    Engine::Step(1.f / 60);
    // The list still holds the failure from Bad; loading Test added nothing and Worse added the
    // second.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Test");
}

}  // namespace
}  // namespace engine::test
