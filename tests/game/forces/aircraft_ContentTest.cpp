/*
 * Holds the game's own aircraft templates to two standards: the content rules must report nothing
 * about them, and each address must instantiate into an object with its components and references
 * in place. The fixture loads the game data in place of the usual test content, so both tests read
 * the same templates.
 */
#include <gtest/gtest.h>

#include <string>

#include "Boot.h"
#include "GameData.h"
#include "behaviour_Fixture.h"
#include "engine/assets/Instantiate.h"
#include "forces/Apache.h"
#include "forces/BlackHawk.h"
#include "forces/CargoPlane.h"
#include "forces/ChnikHeliFriend.h"
#include "forces/FriendCargoPlane.h"
#include "forces/Parachute.h"
#include "forces/TransportCopter.h"

namespace game::testing {
namespace {

// The game's own aircraft templates.
class AircraftContentTest : public BehaviourFixture {
protected:
    void LoadContent() override { LoadGameData(); }
};

TEST_F(AircraftContentTest, TemplatesPassTheContentRules) {
    engine::ClearContentRules();
    // Starting from an empty rule list, the report holds only what these rules find.
    AddGameContentRules();
    const engine::ContentReport report = engine::CheckContent();
    // Only problems that mention aircraft/ fail the test, while the whole report is printed to
    // help find the cause.
    EXPECT_EQ(report.ToString().find("aircraft/"), std::string::npos) << report.ToString();
}

TEST_F(AircraftContentTest, TemplatesMakeTheirAircraftWithKindsAndParts) {
    auto make = [](const char* address) {
        GameObject* go = engine::Instantiate(TemplateRef{address}, {0, 0, 0}, math::Identity());
        // Fatal gtest assertions need a function returning void, so the null is handed back for
        // the loop to assert on.
        EXPECT_NE(go, nullptr) << address;
        return go;
    };
    for (const char* address : {"Unit_LittleBird", "Unit_Apache", "Unit_BlackHawk", "Unit_ChinookHeli", "Unit_Halo",
                                "Unit_CargoPlane", "Unit_ChnikHeliFriend", "Unit_FriendCargoPlane"}) {
        SCOPED_TRACE(address);
        GameObject* go = make(address);
        ASSERT_NE(go, nullptr);
        auto* unit = go->GetComponent<Force>();
        ASSERT_NE(unit, nullptr);
        EXPECT_NE(unit->entityForceData.Get(), nullptr);
        EXPECT_NE(unit->health.Get(), nullptr);
    }
    EXPECT_TRUE(bool(make("Unit_Apache")->GetComponent<Apache>()->Misssle));
    auto* chinook = make("Unit_ChinookHeli")->GetComponent<ChinookHeli>();
    // Counts the places in the array, filled or empty.
    EXPECT_EQ(chinook->Soldiers.size(), 5u);
    EXPECT_NE(chinook->Door.Get(), nullptr);
    EXPECT_EQ(make("Unit_Halo")->GetComponent<Halo>()->Soldiers.size(), 6u);
    auto* plane = make("Unit_CargoPlane")->GetComponent<CargoPlane>();
    EXPECT_FALSE(plane->isNecessaryToKill());
    EXPECT_NE(plane->DeployPosition.Get(), nullptr);
    GameObject* chute = make("Parachute");
    EXPECT_FALSE(chute->activeSelf());
    EXPECT_NE(chute->GetComponent<Parachute>()->ParachutesMeesh.Get(), nullptr);
}

}  // namespace
}  // namespace game::testing
