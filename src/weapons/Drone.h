#pragma once
// The player's drone: a camera rig that turns under the look input within fixed limits, zooms
// in steps, marks the aim point with a laser while guided munitions need it, and shows the hit
// marker and the crosshair animation.

#include <string_view>
#include <vector>

#include "Common.h"
#include "engine/physics/LayerMask.h"
#include "services/AudioManager.h"
#include "weapons/Equimpment.h"

namespace engine {
class Animation;
class Camera;
class LineRenderer;
struct RaycastHit;
}  // namespace engine

namespace game {

class Drone : public Equimpment {
public:
    static inline Ref<Drone> instance;

    // The look control's axes.
    static constexpr std::string_view kLookX = "LookX";
    static constexpr std::string_view kLookY = "LookY";
    static constexpr std::string_view kCurserState = "curser";
    static constexpr float kAimRayLength = 1000.f;
    static constexpr float kZoomSoundVolume = 0.9f;
    static constexpr float kHitMarkerSeconds = 0.1f;

    Event<> onStartLaser;  // a laser-guided munition was launched
    Event<> onStopLaser;   // one exploded
    int LaserSubscribersCount = 0;
    Ref<GameObject> CameraPivot;
    Ref<engine::Camera> cam;
    Ref<engine::Camera> UiCamera;
    std::vector<float> ZoomRange{40.f, 80.f, 120.f};  // field of view per zoom state, state 0 first
    float ZoomDiaration = 0.5f;
    AudioClipRef ZoomSoundIn;
    AudioClipRef ZoomSoundOut;
    int ZoomState = 0;
    Vec2 PitchRange{-30.f, 60.f};  // (minimum, maximum), degrees
    Vec2 yawRange{-30.f, 60.f};
    float yaw = 0.f;
    float pitch = 20.f;
    int InvertX = 1;  // -1 when the look is inverted
    int InvertY = 1;
    float AimingSensitivity = 0.4f;
    Vec3 HitPoint{0.f};
    Ref<GameObject> LaserPoint;
    float LaserPointYOfsset = -1.f;  // along the camera's forward; negative: toward the camera
    engine::LayerMask RayLayer{~(1 << engine::Layers::IgnoreRaycast)};
    Ref<engine::LineRenderer> LaserLine;
    Ref<GameObject> LaserStartPos;
    float LaserDistance = 0.f;  // the aim point's distance when the ray hits nothing
    bool UseLaser = false;
    Ref<GameObject> MissleLunchPosition;
    Ref<engine::Animation> CurserAnimator;
    Ref<GameObject> Hit;
    int EnvironmentEsplosiveExtraDamage = 0;
    float EnvironmentEsplosiveExtraRadiusMultiplier = 1.f;
    // The zoom step counted from 1, for the battle screen's zoom display.
    Event<int> onZoomChanged;

    // Look speed by graphics quality and by zoom state; their product scales the look input.
    static float QualityFactor(Quality quality);
    static float ZoomFactor(int zoomState);
    static float LookSpeedFactor(Quality quality, int zoomState);
    // Degrees one unit of look axis turns the view this frame, before the inversion (InvertX,
    // InvertY): what a pilot steering through the axes needs to know of the look.
    float LookGain() const;

    void CameraRotate();
    // Turns CameraPivot to yaw and pitch.
    void TurnCameraPivot();
    void CameraZoom();
    void CurserAnimation();
    void HitEnemyHUD();
    void InitializeLaser();
    void StopLaser();
    // Where the view's centre ray meets RayLayer, else LaserDistance along it (hit left empty).
    Vec3 GetPointDroneLooking(engine::RaycastHit& hit);
    void Laser();

    void Awake() override;
    void Start() override;
    void Update() override;

    std::string_view ClassName() const override { return "Drone"; }
    void Reflect(Fields& f) override;

private:
    Routine HitEnemyHUDStart();
    void ShowLaser(bool on);
    const Transform& ViewTransform() const;
};

}  // namespace game
