#pragma once
// World-space labels over units: a name label and a viewpoint mark. Both turn to face the main
// camera every frame.

#include <string>
#include <string_view>

#include "Common.h"

namespace engine {
class Text;
}

namespace game {

// Turns `t` to face the camera object's position; nothing without one.
void FaceCamera(Transform& t, const GameObject* camera);

class EntityMarkerUi : public Component {
public:
    std::string txtValue;
    Ref<engine::Text> text;
    Ref<GameObject> Target;  // the main camera's object

    void Start() override;
    void Update() override;

    std::string_view ClassName() const override { return "EntityMarkerUi"; }
    void Reflect(Fields& f) override;
};

class CharacterIndicatorUI : public Component {
public:
    Ref<GameObject> Target;

    void Start() override;
    void Update() override;

    std::string_view ClassName() const override { return "CharacterIndicatorUI"; }
};

}  // namespace game
