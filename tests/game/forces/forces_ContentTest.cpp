/*
 * Loads the game's own unit and health bar data and checks that each expected unit kind is
 * described properly, then runs the battle scene rule over one faulty and one correct scene
 * written in the test. The asset database and the content rules are shared by the whole process,
 * so the fixture empties the database before loading and clears both afterwards. Classes are
 * registered before any file is added, because the JSON names its types by string.
 */
#include <fstream>
#include <sstream>

#include "core/CoreClasses.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "engine/render/SpriteAtlas.h"
#include "forces/ForcesClasses.h"
#include "forces/ForcesContentRules.h"
#include "forces_Fixture.h"
#include "screens/UnitIcons.h"

namespace game::testing {
namespace {

class ForcesContentTest : public ForcesFixture {
protected:
    void SetUp() override {
        ForcesFixture::SetUp();
        RegisterCoreClasses();
        RegisterForcesClasses();
        InstallUnitIconShapes();
        // Entries left by another test would upset the comparison of the total number of kinds.
        engine::AssetDatabase::Clear();
        for (const char* file : {"units.json", "health_bar.json"}) {
            const std::string path = std::string(OVERHAWK_SOURCE_DIR) + "/data/forces/" + file;
            // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests do not
            // run on half-loaded data. The message lists what the loader objected to.
            ASSERT_TRUE(engine::AssetDatabase::AddFile(path, ReadFile(path)))
                << engine::ToString(engine::AssetDatabase::Problems());
        }
    }
    void TearDown() override {
        ForcesFixture::TearDown();
        engine::AssetDatabase::Clear();
        engine::ClearContentRules();
    }
};

TEST_F(ForcesContentTest, EveryUnitKindHasItsDescription) {
    // Kind and the level it first appears in (the ten-level plan).
    const struct {
        const char* kind;
        int born;
    } kinds[] = {
        {"Soldier", 1},       {"Humvee", 1},        {"ArmoredJeep", 2},     {"TroopTruck", 2},
        {"APC", 3},           {"StrykerAfv", 3},    {"FuelTruck", 3},       {"LittleBird", 4},
        {"ChinookHeli", 4},   {"c90Tank", 5},       {"ScorpionTank", 5},    {"Jammer", 5},
        {"ArmouredBoat", 6},  {"Digny", 6},         {"Torpedo", 6},         {"DestroyerNav", 6},
        {"CargoPlane", 7},    {"Halo", 7},          {"AbramsTank", 7},      {"BlackHawk", 7},
        {"Apache", 8},        {"MissleLuncher", 8}, {"ScudLuncher", 8},     {"FriendSoldier", 4},
        {"SpecialForces", 1}, {"MovableFriend", 5}, {"ChnikHeliFriend", 9}, {"FriendCargoPlane", 9},
    };
    for (const auto& k : kinds) {
        const EntityForceData* d = engine::AssetDatabase::Get<EntityForceData>(k.kind);
        // Fatal because the lines below read through the result.
        ASSERT_TRUE(d) << k.kind;
        EXPECT_FALSE(d->ForceName().empty()) << k.kind;
        EXPECT_FALSE(d->Description().empty()) << k.kind;
        // In UTF-8 the letters of the Arabic block begin with byte 0xD8 or higher, while ASCII
        // stays below 0x80. The cast is needed because a signed char would turn such a byte
        // negative and fail the comparison.
        EXPECT_GE(static_cast<unsigned char>(d->ForceName()[0]), 0xD8u) << k.kind << ": the name is Persian";
        EXPECT_EQ(d->LevelNumberOfBorn(), k.born) << k.kind;
        EXPECT_GT(d->HealthAmount(), 0) << k.kind;
        EXPECT_GE(d->Money(), 0) << k.kind;
        // Compares positions in the enum, so it relies on the unit silhouettes standing at or
        // after Infantry. A family shape placed before it would fail here.
        EXPECT_GE(int(engine::SpriteAtlas::ShapeFor(d->Icon())), int(engine::SpriteShape::Infantry))
            << k.kind << ": the briefing and result show its family's silhouette";
    }
    // Closes the check in the other direction: a kind added to the data without a row in the table
    // above fails.
    EXPECT_EQ(engine::AssetDatabase::GetAll<EntityForceData>().size(), std::size(kinds));
    EXPECT_EQ(engine::AssetDatabase::Get<EntityForceData>("MovableFriend")->HealthAmount(), 100)
        << "the convoy is protected: exactly 100 hit points";
    EXPECT_EQ(engine::AssetDatabase::Get<EntityForceData>("DestroyerNav")->HealthAmount(), 1000);
    EXPECT_TRUE(engine::AssetDatabase::HasTemplate("Force_Health_Ui"));
}

TEST_F(ForcesContentTest, TheCheckerHoldsBattleScenesToTheProtectedFriendRules) {
    // Holds one fault for each expected line: Escort is a friend without isMainObjective, Base has
    // 250 hit points, and Other tank differs in kind from the rest of its wave. Third tank shares
    // the kind of the first and must not be reported.
    const char* bad = R"({"scene": "Bad Battle", "objects": [
        {"name": "EntityManager", "components": [{"type": "EntityManager"}]},
        {"name": "Escort", "components": [{"type": "Health"}, {"type": "TargetEntity", "fields": {"Type": 0}}]},
        {"name": "Base", "components": [{"type": "Health", "fields": {"health": 250}},
                                        {"type": "TargetEntity", "fields": {"Type": 0, "isMainObjective": true}}]},
        {"id": "t1", "name": "Tank", "active": false, "components": [{"type": "Health"},
            {"type": "TargetEntity", "fields": {"Type": 1, "_EntityForceData": "$c90Tank"}}]},
        {"id": "t2", "name": "Other tank", "active": false, "components": [{"type": "Health"},
            {"type": "TargetEntity", "fields": {"Type": 1, "_EntityForceData": "$AbramsTank"}}]},
        {"id": "t3", "name": "Third tank", "active": false, "components": [{"type": "Health"},
            {"type": "TargetEntity", "fields": {"Type": 1, "_EntityForceData": "$c90Tank"}}]},
        {"name": "ForceFactory", "components": [{"type": "ForceFactory", "fields": {"ForceWaves": [
            {"Type": 0, "WaveEntities": [{"entity": "@t1/Entity"}, {"entity": "@t2/Entity"}, {"entity": "@t3/Entity"}]}
        ]}}]}
    ]})";
    // The objective here is an InjuredSoldier and not a plain TargetEntity, so the rule has to
    // accept that type as well. Its health is left at the default.
    const char* good = R"({"scene": "Good Battle", "objects": [
        {"name": "EntityManager", "components": [{"type": "EntityManager"}]},
        {"name": "Base", "components": [{"type": "Health"},
                                        {"type": "InjuredSoldier", "fields": {"isMainObjective": true}}]},
        {"name": "Escort", "components": [{"type": "Health"}, {"type": "TargetEntity"}]}
    ]})";
    ASSERT_TRUE(engine::AssetDatabase::AddFile("tests/bad.scene.json", bad))
        << engine::ToString(engine::AssetDatabase::Problems());
    ASSERT_TRUE(engine::AssetDatabase::AddFile("tests/good.scene.json", good))
        << engine::ToString(engine::AssetDatabase::Problems());
    // Drops rules registered earlier, so that CheckBattleScene is the sole scene rule behind the
    // findings.
    engine::ClearContentRules();
    engine::AddSceneRule(CheckBattleScene);
    const engine::ContentReport report = engine::CheckContent();
    std::vector<std::string> found;
    // Leaves out the message text, so rewording a problem does not break the test, while its file,
    // object and field stay fixed.
    for (const auto& p : report.problems) found.push_back(p.file + " | " + p.object + " | " + p.field);
    // The comparison depends on order, and the report does not follow the scene, where Escort
    // stands before Base. Having no line for the good scene is part of the check: any finding
    // there would make the lists differ.
    const std::vector<std::string> expected{
        "tests/bad.scene.json | object 'Base' | health",
        "tests/bad.scene.json | object 'Escort' | isMainObjective",
        "tests/bad.scene.json | object 'Other tank' | _EntityForceData",
    };
    EXPECT_EQ(found, expected) << report.ToString();
}

}  // namespace
}  // namespace game::testing
