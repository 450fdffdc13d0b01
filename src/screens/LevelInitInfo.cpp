/*
 * Fills the briefing from the force factory and shows one enemy kind's details on request. Start
 * writes the level name and hands each new button its kind's data; ShowEntityData turns such data
 * into bars, numbers, texts and a picture, and CloseEntityData hides the panel again. While the
 * HUD is paused, those two also switch its pause text off and on, so they work as a pair.
 */
#include "screens/LevelInitInfo.h"

#include <cmath>
#include <cstdlib>

#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/LevelData.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "forces/ForceFactory.h"
#include "screens/EntityForceDataButton.h"
#include "screens/EntityPropertyPercentageCalculator.h"
#include "screens/GameUiManager.h"

namespace game {

void LevelInitInfo::Awake() {
    Instance = this;
}

void LevelInitInfo::OnDestroy() {
    // Clears the shared reference only if it still points here, so a newer instance that has taken
    // over is kept.
    if (Instance.Get() == this) Instance = nullptr;
}

void LevelInitInfo::Start() {
    const ForceFactory* factory = ForceFactory::Instance.Get();
    // The factory supplies both the level and the enemy list; without it the screen keeps its
    // authored text and gets no buttons.
    if (!factory) return;
    if (const LevelData* level = factory->levelData.Get())
        if (LevelDescription) LevelDescription->text = level->LevelName();
    Transform* parent = Parent ? &Parent->transform() : nullptr;
    for (const Ref<Entity>& e : factory->GetAllEnemiesDistinc()) {
        const Entity* entity = e.Get();
        if (!entity || !EntityButtonPrefab) continue;
        GameObject* copy = engine::Instantiate(EntityButtonPrefab, parent);
        if (!copy) continue;
        // The button component may sit on a child of the prefab, so the whole copy is searched.
        if (EntityForceDataButton* button = copy->GetComponentInChildren<EntityForceDataButton>(true))
            button->Init(entity->entityForceData.Get());
    }
}

// With null data the panel still opens, but its fields keep what they showed before.
void LevelInitInfo::ShowEntityData(const EntityForceData* data) {
    if (GameObject* panel = EntityDataPanel.Get()) {
        panel->SetActive(true);
        // Reopening within the 0.2 seconds would leave the earlier tween scaling the same panel,
        // so it is stopped before the scale goes back to 0.
        engine::Tweens::Kill(panel);
        panel->transform().SetLocalScale(Vec3(0.f));
        engine::Tween::Scale(panel->transform(), 1.f, 0.2f).SetEase(engine::Ease::OutCirc).SetUpdate(true);
    }
    if (data) {
        using Calc = EntityPropertyPercentageCalculator;
        // Bars get the value converted to a percentage for its property type, while the texts
        // further down get the raw figure.
        if (ArmorSlider)
            ArmorSlider->SetValue(Calc::CalculatePercentage(float(data->HealthAmount()), EntityPropertyType::Armor));
        if (DamageSlider)
            DamageSlider->SetValue(
                Calc::CalculatePercentage(float(data->FireDamageAmount()), EntityPropertyType::Damage));
        if (Speed) Speed->SetValue(Calc::CalculatePercentage(data->Speed(), EntityPropertyType::Speed));
        if (armorValue) armorValue->text = StatText(float(data->HealthAmount()));
        if (damageValue) damageValue->text = StatText(float(data->FireDamageAmount()));
        if (speedValue) speedValue->text = StatText(data->Speed());
        if (EntityName) EntityName->text = data->ForceName();
        if (EntityDesctipyion) EntityDesctipyion->text = data->Description();
        // A picture the game cannot draw yet (it would be a blank rect) gives way to the kind's
        // icon, its family's silhouette.
        if (EnityImage) {
            // The icon is used only when the picture has no shape of its own and an icon is named;
            // with neither, the picture's name is still set.
            const bool drawn = engine::SpriteAtlas::ShapeFor(data->Image()) != engine::SpriteShape::Plain;
            EnityImage->SetSprite(drawn || data->Icon().empty() ? data->Image() : data->Icon());
        }
    }
    if (GameUiManager* hud = GameUiManager::instance.Get())
        if (hud->state == UiState::Pause) hud->ChangePauseTextState(false);
}

void LevelInitInfo::CloseEntityData() {
    if (GameObject* panel = EntityDataPanel.Get()) panel->SetActive(false);
    if (GameUiManager* hud = GameUiManager::instance.Get())
        if (hud->state == UiState::Pause) hud->ChangePauseTextState(true);
}

// Works in whole tenths: 12.34 becomes 123 and reads "12.3", 50 becomes 500 and reads "50". Halves
// round away from zero, so 0.25 becomes 3 tenths, "0.3".
std::string LevelInitInfo::StatText(float value) {
    const long tenths = std::lround(double(value) * 10.0);
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0) s += "." + std::to_string(std::labs(tenths % 10));
    // Integer division loses the sign between -0.9 and -0.1: -5 tenths gives "0" and then "0.5",
    // so the minus is put back. From -1 on, the whole part carries it.
    if (tenths < 0 && tenths > -10) s = "-" + s;
    return s;
}

void LevelInitInfo::Reflect(Fields& f) {
    // These strings are the fields' outside names, odd spellings included; correcting one here
    // alone would no longer match data that uses it.
    f("EntityDataPanel", EntityDataPanel);
    f("LevelDescription", LevelDescription);
    f("ArmorSlider", ArmorSlider);
    f("DamageSlider", DamageSlider);
    f("Speed", Speed);
    f("armorValue", armorValue);
    f("damageValue", damageValue);
    f("speedValue", speedValue);
    f("EntityName", EntityName);
    f("EntityDesctipyion", EntityDesctipyion);
    f("EnityImage", EnityImage);
    f("EntityButtonPrefab", EntityButtonPrefab);
    f("Parent", Parent);
}

}  // namespace game
