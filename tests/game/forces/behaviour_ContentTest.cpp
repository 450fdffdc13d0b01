/*
 * Checks unit content from two sides. Small hand-written templates and a scene, each wrong in a
 * known way or not at all, show that the behaviour rules report exactly the expected problems. The
 * game's own ground units are then loaded, checked against the full rules and sent into a short
 * battle one kind at a time. Both fixtures share a helper that filters a report by text, and
 * differ in what content they load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Boot.h"
#include "GameData.h"
#include "behaviour_Fixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Renderer.h"
#include "forces/BehaviourContentRules.h"
#include "forces/Force.h"
#include "forces/ShooterForce.h"

namespace game::testing {
namespace {

class BehaviourContentTest : public BehaviourFixture {
protected:
    // Loads nothing, so that the problems reported come from what the test itself adds.
    void LoadContent() override {}

    // Matches on the printed text of a problem. Callers keep the quotes around an object's name,
    // so that a name inside a longer one is not counted.
    static std::vector<std::string> ProblemsAbout(const engine::ContentReport& report, std::string_view fragment) {
        std::vector<std::string> out;
        for (const engine::ContentProblem& p : report.problems) {
            const std::string line = p.ToString();
            if (line.find(fragment) != std::string::npos) out.push_back(line);
        }
        return out;
    }
};

// GoodUnit satisfies the rules and the other three break one each: the collider sits on a child,
// the only collider is a trigger, or the kind is absent. GoodUnit has no path either, yet is not
// reported, since a path is asked for only once a unit is placed in a scene.
constexpr const char* kUnitTemplates = R"({
  "assets": [{"address": "Kind", "type": "EntityForceData"}],
  "templates": [
    {"address": "GoodUnit", "object": {"name": "GoodUnit", "components": [
      {"type": "Health"}, {"type": "BoxCollider"}, {"type": "Humvee", "fields": {"_EntityForceData": "$Kind"}}]}},
    {"address": "ChildColliderUnit", "object": {"name": "ChildColliderUnit", "components": [
      {"type": "Health"}, {"type": "Humvee", "fields": {"_EntityForceData": "$Kind"}}],
      "children": [{"name": "Hull", "components": [{"type": "BoxCollider"}]}]}},
    {"address": "TriggerOnlyUnit", "object": {"name": "TriggerOnlyUnit", "components": [
      {"type": "Health"}, {"type": "BoxCollider", "fields": {"isTrigger": true}},
      {"type": "Soldier", "fields": {"_EntityForceData": "$Kind"}}]}},
    {"address": "NoKindUnit", "object": {"name": "NoKindUnit", "components": [
      {"type": "Health"}, {"type": "BoxCollider"}, {"type": "MovableForce"}]}}
  ]})";

// Two objects from the same good template. The first is given a path point and passes, the second
// has none and must be reported.
constexpr const char* kScene = R"({"scene": "Unit Rules", "objects": [
  {"id": "p", "name": "Point", "components": [{"type": "PathPointMarker"}]},
  {"name": "On its way", "template": "$GoodUnit", "components": [{"type": "Humvee", "fields": {"PathPoints": ["@p/PathPointMarker"]}}]},
  {"name": "Lost", "template": "$GoodUnit"}
]})";

TEST_F(BehaviourContentTest, UnitRulesCatchMisplacedCollidersMissingKindsAndTurretsWithoutPath) {
    ASSERT_TRUE(engine::AssetDatabase::AddFile("test/units.json", kUnitTemplates))
        << engine::ToString(engine::AssetDatabase::Problems());
    ASSERT_TRUE(engine::AssetDatabase::AddFile("test/rules.scene.json", kScene));
    engine::ClearContentRules();
    AddBehaviourContentRules();
    const engine::ContentReport report = engine::CheckContent();

    EXPECT_TRUE(ProblemsAbout(report, "'GoodUnit'").empty()) << report.ToString();
    EXPECT_TRUE(ProblemsAbout(report, "'On its way'").empty()) << report.ToString();
    EXPECT_EQ(ProblemsAbout(report, "'ChildColliderUnit'").size(), 1u) << report.ToString();
    EXPECT_EQ(ProblemsAbout(report, "'TriggerOnlyUnit'").size(), 1u) << "a trigger is not what hits strike";
    // Counting by message as well as by name shows that the two collider problems belong to
    // ChildColliderUnit and TriggerOnlyUnit and that no other object raised one.
    EXPECT_EQ(ProblemsAbout(report, "main collider").size(), 2u) << report.ToString();
    EXPECT_EQ(ProblemsAbout(report, "'NoKindUnit'").size(), 1u);
    EXPECT_EQ(ProblemsAbout(report, "needs its EntityForceData").size(), 1u);
    const std::vector<std::string> lost = ProblemsAbout(report, "'Lost'");
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(lost.size(), 1u) << report.ToString();
    EXPECT_NE(lost[0].find("a turret vehicle needs a path"), std::string::npos);
}

// The game's own unit templates.
class GroundUnitTemplatesTest : public BehaviourContentTest {
protected:
    void LoadContent() override { LoadGameData(); }
};

TEST_F(GroundUnitTemplatesTest, PassTheContentRules) {
    engine::ClearContentRules();
    AddGameContentRules();
    const engine::ContentReport report = engine::CheckContent();
    // Problems in other folders of the game's data do not fail this test.
    EXPECT_TRUE(ProblemsAbout(report, "units/").empty()) << report.ToString();
}

TEST_F(GroundUnitTemplatesTest, EveryKindStartsFromItsDataAndFightsItsEnemy) {
    const char* kinds[] = {"Unit_Soldier",    "Unit_FriendSoldier", "Unit_Humvee",       "Unit_ArmoredJeep", "Unit_APC",
                           "Unit_StrykerAfv", "Unit_c90Tank",       "Unit_ScorpionTank", "Unit_AbramsTank"};
    for (const char* address : kinds) {
        SCOPED_TRACE(address);
        // The first kind uses the world the fixture has already set up, and each later one starts
        // in a new world.
        if (address != kinds[0]) Fresh();
        Pools();
        TestUnit* friendUnit = Protected(100000.f);
        // Friendly kinds need someone to shoot at as well, so a sturdy enemy stands near the unit
        // under test.
        TestUnit* enemy = Unit("enemy", EntityType::Enemy, {8, 0, 40}, true, true, 100000.f);
        GameObject* go = engine::Instantiate(TemplateRef{address}, {0, 0, 30}, math::Euler(0, 180, 0));
        ASSERT_NE(go, nullptr);
        auto* unit = go->GetComponent<ShooterForce>();
        ASSERT_NE(unit, nullptr);
        // A template carries no path of its own, so one is laid from z = 25 to z = 15, leading
        // from the unit's start at 30 towards the friend. It is filled in before the first frame
        // runs.
        for (const Vec3& p : {Vec3(0, 0, 25), Vec3(0, 0, 20), Vec3(0, 0, 15)}) {
            GameObject* point = GameObject::Create("point");
            point->transform().SetPosition(p);
            unit->PathPoints.emplace_back(point->AddComponent<PathPointMarker>());
        }
        // The unit's own type decides whose hits are recorded: Unit_Humvee as an enemy must hit
        // the friend, Unit_FriendSoldier must hit the enemy.
        Entity* foe = unit->Type == EntityType::Enemy ? static_cast<Entity*>(friendUnit) : enemy;
        std::vector<float>& hits = RecordHits(foe);
        Frames(1);
        EXPECT_EQ(unit->health->HealthAmount(), float(unit->entityForceData->HealthAmount()));
        std::vector<engine::Renderer*> renderers;
        go->GetComponentsInChildren(renderers, true);
        for (const engine::Renderer* r : renderers)
            for (const engine::Material& m : r->materials)
                EXPECT_NE(m.shader, "Mobile/Diffuse") << r->gameObject()->Name();

        // A point on the clock, not a duration as in the calls that add Time::time.
        RunUntil(15.f);
        EXPECT_FALSE(hits.empty());
        // (The fixture's battle has no level for the game manager: its complaint is not ours.)
        for (const engine::LogLine& line : Log::Captured())
            if (line.text.rfind("GameManager:", 0) != 0) {
                // Searching backwards from position 0 can match only at the start of the text, so
                // the condition above skips just the lines that begin with the game manager's
                // name.
                EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
            }
        EXPECT_NE(unit->healthUi.Get(), nullptr);
    }
}

}  // namespace
}  // namespace game::testing
