#pragma once
// A vantage point's visible drone: hidden while the player looks from that point.

#include <string_view>

#include "Common.h"

namespace game {

class DroneCharacter : public Component {
public:
    Ref<GameObject> CameraLocation;  // where the camera sits; the point itself when none
    Ref<GameObject> CharacterMesh;
    Ref<GameObject> CharacterIndicator;

    void SetVisible(bool visible);

    std::string_view ClassName() const override { return "DroneCharacter"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
