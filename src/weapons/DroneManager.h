#pragma once
// The drone's vantage points (the manager's children, in order) and its two views: night vision
// with the round scope, gray scale with the rectangular frame. While a jammer is active neither
// view effect is on.

#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Camera;
class ImageEffect;
}  // namespace engine

namespace game {

class Drone;
class DroneCharacter;
class JammerEffect;

class DroneManager : public Component {
public:
    static inline Ref<DroneManager> Instance;

    // Names of the camera's two view effects, found on it when not set.
    static constexpr std::string_view kGrayScaleEffect = "GrayScale";
    static constexpr std::string_view kNightVisionEffect = "NightVision";

    Ref<game::Drone> Drone;
    Ref<game::JammerEffect> JammerEffect;
    Ref<engine::Camera> Camera;
    std::vector<Ref<GameObject>> Points;  // built at start
    bool GrayScale = false;
    bool JammerActive = false;
    Ref<engine::ImageEffect> GrayScaleEffect;
    Ref<engine::ImageEffect> NightVisionEffect;
    Ref<GameObject> Scope;      // round frame of the night view
    Ref<GameObject> ScopeRect;  // rectangular frame of the gray-scale view

    void SwitchCamera(int index);
    void ToggleVision();
    void OnJammerActive();
    void OnJammerDeactive();
    void UpdateVision();

    void Start() override;

    std::string_view ClassName() const override { return "DroneManager"; }
    void Reflect(Fields& f) override;

private:
    std::vector<Ref<DroneCharacter>> characters_;  // one per point, none where the child has none
};

}  // namespace game
