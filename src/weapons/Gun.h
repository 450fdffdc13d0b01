#pragma once
// The drone's automatic cannon: fires while its button is held, one pooled bullet per shot at
// most every `fireRate` seconds, toward the point under the screen centre.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "weapons/Weapon.h"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

namespace game {

class Gun : public Weapon {
public:
    static constexpr std::string_view kBulletPool = "GunBullet";
    static constexpr std::string_view kFireKey = "Z";
    static constexpr float kAimRayLength = 1000.f;
    static constexpr float kAimMissDistance = 500.f;  // the aim point when the view ray hits nothing
    // What the view ray aims at: every raycast layer but our own rounds and rockets.
    static const int kAimLayers;

    float fireRate = 0.133f;
    std::vector<AudioClipRef> Shot;  // played in turn
    int currentShotNumber = 0;
    Ref<GameObject> BulletSpawnPoint;
    Ref<engine::Button> shootButton;
    Event<> onStartShoting;
    Event<> onStopShoting;
    bool isFiring = false;
    // Time since the last shot; starts at the largest value so the first press fires at once.
    float _time = std::numeric_limits<float>::max();

    Gun();

    void StartFiring();
    void StopFifring();
    // One shot attempt: with no round left the Empty sound plays and nothing else happens.
    void TryFire();
    void Fire() override;
    // Where a bullet fired now would go: the first thing under the view's centre, else far out.
    Vec3 AimPoint() const;

    void Awake() override;
    void Update() override;

    std::string_view ClassName() const override { return "Gun"; }
    void Reflect(Fields& f) override;

protected:
    // A round bursts at the end of its life wherever it is: that is the gun's reach.
    bool LearnRounds(float& reach, float& muzzleSpeed) const override;

private:
    void OnBattleEnd(GameResult result);
    void RaiseStartShoting();
    void RaiseStopShoting();
    void FireKeyPressed(bool down);

    Ref<engine::AudioSource> source_;
};

}  // namespace game
