/*
 * Loads the game's data, checks it against the content rules, then instantiates each listed
 * special unit template and looks at the Force component it carries.
 */
#include <gtest/gtest.h>

#include <string>

#include "Boot.h"
#include "GameData.h"
#include "behaviour_Fixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/Instantiate.h"
#include "forces/Force.h"

namespace game::testing {
namespace {

// The game's own special unit templates.
class SpecialTemplatesTest : public BehaviourFixture {
protected:
    void LoadContent() override { LoadGameData(); }
};

TEST_F(SpecialTemplatesTest, PassTheContentRulesAndMakeTheirUnits) {
    // Clearing first leaves the game's rules as the only ones in force, whatever was registered
    // before.
    engine::ClearContentRules();
    AddGameContentRules();
    const engine::ContentReport report = engine::CheckContent();
    // Only problems whose text mentions specials/ fail this test; the full report is printed to
    // show them.
    EXPECT_EQ(report.ToString().find("specials/"), std::string::npos) << report.ToString();
    for (const char* name : {"TroopTruck", "FuelTruck", "Jammer", "ScudLuncher", "ArmouredBoat", "Digny", "Torpedo",
                             "DestroyerNav", "MovableFriend"}) {
        SCOPED_TRACE(name);
        GameObject* go = engine::Instantiate(TemplateRef{std::string("Unit_") + name}, {0, 0, 0}, math::Identity());
        ASSERT_NE(go, nullptr);
        auto* unit = go->GetComponent<Force>();
        ASSERT_NE(unit, nullptr);
        // The template name after Unit_ must equal the component's class name.
        EXPECT_EQ(unit->ClassName(), name);
        EXPECT_NE(unit->entityForceData.Get(), nullptr);
    }
}

}  // namespace
}  // namespace game::testing
