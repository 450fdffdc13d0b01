/*
 * Checks two screens that present level data: the briefing, which turns the enemies of the level's
 * waves into buttons with a details panel, and the compass, which places its letters by the
 * player's heading. The briefing test fills the level and waves first, wires the screen while it
 * is inactive, then wakes it and presses a button as a player would. The button prefab comes from
 * a template registered in memory, so the game classes must be registered before it is built.
 */
#include "Boot.h"
#include "core/LevelData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "hud_Fixture.h"
#include "screens/Compos.h"
#include "screens/LevelInitInfo.h"

namespace game::testing {
namespace {

class LevelInitInfoTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        RegisterGameClasses();
        engine::AssetDatabase::AddFile("ui/briefing.json", R"({"templates": [{"address": "Button", "object": {
            "name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
            {"type": "EntityForceDataButton", "fields": {"_icon": "@b/Image"}}], "id": "b"}}]})");
    }
    void TearDown() override {
        HudFixture::TearDown();
        engine::AssetDatabase::Clear();
    }
};

TEST_F(LevelInitInfoTest, OneButtonPerEnemyKindOpensItsDetails) {
    level->Edit().levelName = "گذرگاه";
    auto soldier = Kind("Soldier", 5);
    soldier->Edit().icon = "icons/soldier";
    auto tank = Kind("Tank", 20);
    tank->Edit().icon = "icons/tank";
    tank->Edit().healthAmount = 2500;
    tank->Edit().fireDamageAmount = 40;
    tank->Edit().speed = 5.f;
    std::vector<WaveEntity> entries;
    // Two soldiers share one data object while the tank has its own, so three wave entries must
    // collapse into two buttons, in order of first appearance. That is why the tank is child 1
    // below.
    for (int i = 0; i < 2; ++i) {
        TestUnit* s = Hidden("S" + std::to_string(i));
        s->entityForceData = soldier.get();
        entries.push_back(Entry(s));
    }
    TestVehicle* t = Hidden<TestVehicle>("T");
    t->entityForceData = tank.get();
    entries.push_back(Entry(t));
    factory->ForceWaves.push_back(Wave(ForceWaveType::TimeBased, entries));

    GameObject* go = GameObject::Create("Briefing");
    // Kept inactive until its references are set, since the screen builds its buttons from them
    // once it starts.
    go->SetActive(false);
    LevelInitInfo* info = go->AddComponent<LevelInitInfo>();
    info->Parent = Panel("Buttons");
    info->EntityButtonPrefab.address = "Button";
    info->EntityDataPanel = Panel("Details");
    info->EntityDataPanel->SetActive(false);
    info->LevelDescription = Widget<engine::Text>("Description");
    info->ArmorSlider = Widget<engine::Slider>("Armor");
    info->DamageSlider = Widget<engine::Slider>("Damage");
    info->Speed = Widget<engine::Slider>("Speed");
    info->EntityName = Widget<engine::Text>("Name");
    go->SetActive(true);
    Wake();

    EXPECT_EQ(info->LevelDescription->text, "گذرگاه");
    Transform& buttons = info->Parent->transform();
    ASSERT_EQ(buttons.ChildCount(), 2) << "one per kind";
    EXPECT_EQ(buttons.GetChild(1)->gameObject()->GetComponent<engine::Image>()->sprite, "icons/tank");

    buttons.GetChild(1)->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(info->EntityDataPanel->activeSelf());
    EXPECT_EQ(info->EntityName->text, "Tank");
    // The sliders hold fractions: 2500 health gives 0.25, 40 damage gives 0.4 and speed 5 gives
    // 0.5, which fits full scales of 10000, 100 and 10.
    EXPECT_FLOAT_EQ(info->ArmorSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(info->DamageSlider->value(), 0.4f);
    EXPECT_FLOAT_EQ(info->Speed->value(), 0.5f);
    info->CloseEntityData();
    EXPECT_FALSE(info->EntityDataPanel->activeSelf());
}

using CompassTest = HudFixture;

// The heading is subtracted from a letter's own bearing, and the result is an angle on a circle of
// radius 100 with zero to the right. At heading 90, north is 0 - 90 = -90, hence (0, -100), and
// east is 90 - 90 = 0, hence (100, 0).
TEST_F(CompassTest, TheLettersTurnAgainstTheHeading) {
    Compos* compass = GameObject::Create("Compass")->AddComponent<Compos>();
    GameObject* drone = GameObject::Create("Drone");
    drone->transform().SetEulerAngles({0, 90, 0});
    compass->player = drone;
    compass->N = Panel("N");
    compass->E = Panel("E");
    Frames(1);
    const Vec3 n = compass->N->transform().LocalPosition();
    const Vec3 e = compass->E->transform().LocalPosition();
    EXPECT_NEAR(n.x, 0.f, 1e-3f);
    EXPECT_NEAR(n.y, -100.f, 1e-3f) << "facing east puts north at -90 degrees";
    EXPECT_NEAR(e.x, 100.f, 1e-3f);
    EXPECT_NEAR(e.y, 0.f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
