/*
 * Turns look input into camera rotation, steps the zoom and draws the aiming laser. Each frame
 * Update first adds the input to yaw and pitch and turns the pivot, then refreshes the laser if it
 * is in use. Start subscribes the laser's start and stop events, which keep a count of the
 * munitions that need it. The aim point comes from a ray along the camera's view, or along the
 * drone's own forward when there is no camera.
 */
#include "weapons/Drone.h"

#include <initializer_list>

#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tween.h"
#include "profile/Settings.h"

namespace game {

float Drone::QualityFactor(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return 1.1f;
        case Quality::Medium:
            return 0.95f;
        case Quality::High:
            return 0.85f;
        case Quality::Ultra:
            return 0.75f;
    }
    // Reached only by a value outside the four listed; it leaves the look speed unscaled.
    return 1.f;
}

float Drone::ZoomFactor(int zoomState) {
    switch (zoomState) {
        case 1:
            return 0.6f;
        case 2:
            return 0.3f;
        // Covers state 0 and also states from 3 up, so a longer ZoomRange gets full look speed
        // again in its later steps.
        default:
            return 1.f;
    }
}

float Drone::LookSpeedFactor(Quality quality, int zoomState) {
    return QualityFactor(quality) * ZoomFactor(zoomState);
}

float Drone::LookGain() const {
    return LookSpeedFactor(Settings::Current().Quality, ZoomState) * AimingSensitivity;
}

void Drone::Awake() {
    instance = this;
}

void Drone::Start() {
    // The main camera replaces the one set by content; that one stays in use only when there is no
    // main camera.
    if (engine::Camera* main = engine::Camera::main()) cam = main;
    if (engine::LineRenderer* line = LaserLine.Get()) line->SetEnabled(false);
    const Settings& settings = Settings::Current();
    InvertX = settings.InvertX ? -1 : 1;
    InvertY = settings.InvertY ? -1 : 1;
    // Inversion and sensitivity are read once here, so the sensitivity from content is
    // overwritten. Quality is read afresh every frame in CameraRotate.
    AimingSensitivity = settings.AimingSensitivity;
    onStartLaser.Add(this, &Drone::InitializeLaser);
    onStopLaser.Add(this, &Drone::StopLaser);
}

void Drone::Update() {
    CameraRotate();
    if (UseLaser) Laser();
}

void Drone::CameraRotate() {
    // The input is a per-frame amount, not a rate: no frame time here.
    const float k = LookSpeedFactor(Settings::Current().Quality, ZoomState);
    yaw += k * engine::Input::GetAxis(kLookX) * AimingSensitivity * float(InvertX);
    pitch -= k * engine::Input::GetAxis(kLookY) * AimingSensitivity * float(InvertY);
    // The stored angles themselves are clamped, so input pushed past a limit does not pile up and
    // turning back responds at once.
    pitch = math::Clamp(pitch, PitchRange.x, PitchRange.y);
    yaw = math::Clamp(yaw, yawRange.x, yawRange.y);
    TurnCameraPivot();
}

void Drone::TurnCameraPivot() {
    if (GameObject* pivot = CameraPivot.Get()) pivot->transform().SetRotation(math::Euler(pitch, yaw, 0.f));
}

// Steps through ZoomRange and wraps: with three entries the state goes 0, 1, 2, 0 and listeners
// hear 2, 3, 1.
void Drone::CameraZoom() {
    // The size is cast to int before subtracting, so an empty list gives -1 and falls through to
    // state 0; unsigned arithmetic would wrap to a huge number.
    if (ZoomState < int(ZoomRange.size()) - 1) {
        ++ZoomState;
        AudioManager::PlaySFX(ZoomSoundIn, kZoomSoundVolume, 1.f, 1.f, false);
    } else {
        ZoomState = 0;
        AudioManager::PlaySFX(ZoomSoundOut, kZoomSoundVolume, 1.f, 1.f, false);
    }
    onZoomChanged.Raise(ZoomState + 1);
    if (ZoomState >= int(ZoomRange.size())) return;  // no zoom list: nothing to tween to

    const float to = ZoomRange[size_t(ZoomState)];
    engine::Camera* main = cam.Get();
    // Both cameras start from the main camera's view, so the overlay never drifts from it.
    const float from = main ? main->fieldOfView : to;
    for (engine::Camera* c : {main, UiCamera.Get()}) {
        if (!c) continue;
        engine::Tween::FieldOfView(
            c, [from] { return from; }, [c](float v) { c->fieldOfView = v; }, to, ZoomDiaration);
    }
}

void Drone::CurserAnimation() {
    if (engine::Animation* a = CurserAnimator.Get()) a->Play(kCurserState);
}

void Drone::HitEnemyHUD() {
    StartRoutine(HitEnemyHUDStart());
}

Routine Drone::HitEnemyHUDStart() {
    if (GameObject* marker = Hit.Get()) marker->SetActive(true);
    co_await Wait(kHitMarkerSeconds);
    // Looked up again because the marker may have been destroyed during the wait.
    if (GameObject* marker = Hit.Get()) marker->SetActive(false);
}

void Drone::ShowLaser(bool on) {
    if (engine::LineRenderer* line = LaserLine.Get()) line->SetEnabled(on);
    if (GameObject* dot = LaserPoint.Get()) dot->SetActive(on);
}

// Counts the munitions in flight: after two launches the first explosion leaves the count at 1 and
// the laser on, and the second brings it to 0 and turns it off.
void Drone::InitializeLaser() {
    ++LaserSubscribersCount;
    UseLaser = true;
    ShowLaser(true);
}

void Drone::StopLaser() {
    --LaserSubscribersCount;
    if (LaserSubscribersCount > 0) return;
    UseLaser = false;
    ShowLaser(false);
}

const Transform& Drone::ViewTransform() const {
    const engine::Camera* c = cam.Get();
    return c ? c->transform() : transform();
}

Vec3 Drone::GetPointDroneLooking(engine::RaycastHit& hit) {
    const Transform& view = ViewTransform();
    const Vec3 origin = view.Position();
    const Vec3 forward = view.Forward();
    if (engine::Physics::Raycast(origin, forward, kAimRayLength, hit, RayLayer)) return hit.point;
    // Clears the hit on a miss, so callers can test hit.collider to tell a real surface from the
    // substitute point.
    hit = engine::RaycastHit{};
    return origin + forward * LaserDistance;
}

void Drone::Laser() {
    engine::RaycastHit hit;
    HitPoint = GetPointDroneLooking(hit);
    if (engine::LineRenderer* line = LaserLine.Get()) {
        const GameObject* start = LaserStartPos.Get();
        line->SetPosition(0, start ? start->transform().Position() : transform().Position());
        line->SetPosition(1, HitPoint);
    }
    if (GameObject* dot = LaserPoint.Get()) {
        // A negative offset pulls the dot back toward the viewer: at -1 it sits one unit in front
        // of the hit point instead of in the surface.
        dot->transform().SetPosition(HitPoint + ViewTransform().Forward() * LaserPointYOfsset);
        // Open sky has no surface to face; the dot keeps its last turn.
        if (hit.collider) dot->transform().SetRotation(math::LookRotation(hit.normal));
    }
}

void Drone::Reflect(Fields& f) {
    Equimpment::Reflect(f);
    f("CameraPivot", CameraPivot);
    f("cam", cam);
    f("UiCamera", UiCamera);
    // The limits on each entry suit a perspective field of view in degrees, which must lie between
    // 0 and 180.
    f("ZoomRange", ZoomRange, engine::Count(1, 16), engine::Within(1, 179));
    f("ZoomDiaration", ZoomDiaration);
    f("ZoomSoundIn", ZoomSoundIn);
    f("ZoomSoundOut", ZoomSoundOut);
    f("PitchRange", PitchRange);
    f("yawRange", yawRange);
    f("yaw", yaw);
    f("pitch", pitch);
    f("AimingSensitivity", AimingSensitivity);
    f("LaserPoint", LaserPoint);
    f("LaserPointYOfsset", LaserPointYOfsset);
    f("RayLayer", RayLayer);
    f("LaserLine", LaserLine);
    f("LaserStartPos", LaserStartPos);
    f("LaserDistance", LaserDistance);
    f("MissleLunchPosition", MissleLunchPosition);
    f("CurserAnimator", CurserAnimator);
    f("Hit", Hit);
    f("EnvironmentEsplosiveExtraDamage", EnvironmentEsplosiveExtraDamage);
    f("EnvironmentEsplosiveExtraRadiusMultiplier", EnvironmentEsplosiveExtraRadiusMultiplier);
}

}  // namespace game
