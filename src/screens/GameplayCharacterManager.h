#pragma once
// The viewpoint buttons: one per drone vantage point (the current one greyed) and the vision
// toggle.

#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class GameplayCharacterManager : public Component {
public:
    Ref<engine::Button> ChangeScopeButton;
    std::vector<Ref<engine::Button>> CharacterButtons;
    std::vector<Ref<engine::Image>> CharacterImages;  // parallel to the buttons
    Color ActiveColor{0.f, 0.f, 1.f, 1.f};
    Color DactiveColor{0.5f, 0.5f, 0.5f, 1.f};

    void SelectViewpoint(int index);

    void Start() override;

    std::string_view ClassName() const override { return "GameplayCharacterManager"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
