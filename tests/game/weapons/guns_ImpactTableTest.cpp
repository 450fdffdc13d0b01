// The shipped weapons name their impact tables, and every effect in them is a pool the battle
// declares: a typo in the content would show nothing at a hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameData.h"
#include "battle/PoolContentRules.h"
#include "behaviour_Fixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponImpact.h"

namespace game::testing {
namespace {

class ImpactTableTest : public BehaviourFixture {
protected:
    // The shipped content takes the place of test content here, because the test instantiates the
    // real Weapon_ templates and looks up the addresses of their tables.
    void LoadContent() override { LoadGameData(); }
};

TEST_F(ImpactTableTest, EachShippedWeaponShowsOnlyDeclaredPoolsAtEveryKindOfImpact) {
    for (const char* name : {"Gun", "Hydra70", "HellFire"}) {
        SCOPED_TRACE(name);
        // One suffix builds both names: "Gun" needs a template Weapon_Gun, whose weapon must refer
        // to the asset Impacts_Gun and not to another weapon's table.
        GameObject* go = engine::Instantiate(TemplateRef{std::string("Weapon_") + name}, {0, 0, 0}, math::Identity());
        ASSERT_NE(go, nullptr);
        const Weapon* weapon = go->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        const ImpactTable* table = weapon->Impacts.Get();
        ASSERT_NE(table, nullptr) << "the weapon names no impact table";
        EXPECT_EQ(engine::AssetDatabase::AddressOf(table), std::string("Impacts_") + name);
        // The kinds are listed by hand, so a new ImpactKind goes unchecked until it is added here.
        for (ImpactKind kind :
             {ImpactKind::Water, ImpactKind::Vehicle, ImpactKind::VehicleAir, ImpactKind::Flesh, ImpactKind::Ground}) {
            SCOPED_TRACE(int(kind));
            EXPECT_FALSE(table->For(kind).empty()) << "a hit of this kind would show nothing";
            for (const ImpactEffect& e : table->For(kind)) {
                // An effect flagged as an air or water explosion is excused from the pool name
                // check, yet it still counts towards the table not being empty for this kind.
                if (e.airExplosion || e.waterExplosion) continue;
                EXPECT_NE(std::find(kGamePoolNames.begin(), kGamePoolNames.end(), e.pool), kGamePoolNames.end())
                    << "'" << e.pool << "' is no pool the battle declares";
            }
        }
    }
}

}  // namespace
}  // namespace game::testing
