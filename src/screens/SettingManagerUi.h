#pragma once
// The settings screen: every control shows the stored setting when the screen opens and
// stores (and applies) a change at once.

#include <string_view>

#include "Common.h"

namespace engine {
class Dropdown;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class SettingManagerUi : public Component {
public:
    Ref<engine::Dropdown> QualityDropdown;
    Ref<engine::Dropdown> Vibration;
    Ref<engine::Slider> Sensitivity;
    Ref<engine::Toggle> MenuMusic;
    Ref<engine::Toggle> MissionMusic;
    Ref<engine::Toggle> SFX;
    Ref<engine::Toggle> InvertX;
    Ref<engine::Toggle> InvertY;
    Ref<engine::Toggle> PinchToZoom;
    Ref<engine::Text> PlayerIdText;

    void ChangeQuality(int index);
    void ChangeVibration(int index);
    void ChangeSensitivity(float value);
    // Shows the stored settings on the controls.
    void Refresh();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    std::string_view ClassName() const override { return "SettingManagerUi"; }
    void Reflect(Fields& f) override;

private:
    void Wire();
    bool wired_ = false;
};

}  // namespace game
