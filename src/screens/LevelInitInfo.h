#pragma once
// The briefing screen before a battle: the level's name and one button per enemy kind, each
// opening a detail panel with the kind's armour, damage and speed.

#include <string>
#include <string_view>

#include "Common.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class EntityForceData;

class LevelInitInfo : public Component {
public:
    static inline Ref<LevelInitInfo> Instance;

    Ref<GameObject> EntityDataPanel;
    Ref<engine::Text> LevelDescription;
    Ref<engine::Slider> ArmorSlider;
    Ref<engine::Slider> DamageSlider;
    Ref<engine::Slider> Speed;
    // Each bar's statistic as a number beside it: a rifleman's armour barely fills its bar.
    Ref<engine::Text> armorValue;
    Ref<engine::Text> damageValue;
    Ref<engine::Text> speedValue;
    Ref<engine::Text> EntityName;
    Ref<engine::Text> EntityDesctipyion;
    Ref<engine::Image> EnityImage;
    TemplateRef EntityButtonPrefab;
    Ref<GameObject> Parent;  // the buttons' container

    void ShowEntityData(const EntityForceData* data);
    void CloseEntityData();
    // A statistic as the card writes it: whole numbers plain, others with one decimal.
    static std::string StatText(float value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "LevelInitInfo"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
