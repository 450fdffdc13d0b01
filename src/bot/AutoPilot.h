#pragma once
// The built-in drone pilot for headless runs: it plays with what a player has — the look axes,
// the zoom button, the vantage-point buttons and the three fire buttons — and sees what a player
// sees: where the units are, what they are, the ammunition counters and the cool-downs.
// Everything runs on game time, so the same seed gives the same battle.

#include <array>
#include <string_view>

#include "Common.h"
#include "bot/LookSteering.h"
#include "bot/TargetChooser.h"
#include "bot/WeaponChooser.h"

namespace game {

class Drone;
class Entity;
class Gun;
class HellFire;
class Hydra70;
class MissileWeapon;

class AutoPilot : public Component {
public:
    float ThinkInterval = 0.1f;     // seconds between target, weapon, zoom and vantage choices
    float HitRadius = 1.5f;         // the crosshair counts as on a unit this close to its middle
    float ZoomDistance = 120.f;     // farther targets get the first zoom step
    float OutOfReachSeconds = 1.f;  // a target out of reach this long makes the pilot move
    float VantageCooldown = 3.f;    // seconds between two vantage switches
    float SkipSeconds = 5.f;        // a target no vantage point reaches is left alone this long
    float BulletSpeed = 60.f;       // for leading a moving target with the gun
    float GunAimHeight = 0.3f;      // the gun aims at the feet: a short shot still splashes the unit
    float LandingSlack = 0.2f;      // seconds a round may land after its computed flight time
    LookTuning Look;
    TargetChoice Choice;

    Ref<game::Drone> drone;  // found on the object, else the battle's drone
    Ref<Gun> gun;            // the weapons, found in the equipment manager when not set
    Ref<Hydra70> hydra;
    Ref<HellFire> hellFire;

    // Puts a pilot on the drone's object (the battle's drone when null); the existing one if
    // there is one. Null without a drone.
    static AutoPilot* Attach(GameObject* droneObject = nullptr);

    Entity* Target() const { return target_.Get(); }
    BotWeapon ChosenWeapon() const { return weapon_; }
    bool OnTarget() const { return onTarget_; }
    int MissilePresses() const { return missilePresses_; }  // Hydra and Hellfire presses

    // What the screen shows of the weapons now.
    ArmsView Arms() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "AutoPilot"; }
    void Reflect(Fields& f) override;

private:
    static constexpr size_t kSkipSlots = 8;
    static constexpr size_t kShotSlots = 64;

    // A round on its way: the pilot holds fire while those in the air are enough to kill.
    struct Shot {
        Ref<Entity> target;
        float lands = 0.f;
        float damage = 0.f;
    };

    void FindWeapons();
    void Think(Drone& d);
    void Aim(Drone& d, Entity& target);
    // Where the crosshair goes: the unit's middle; with the gun, its feet ahead by the round's flight.
    Vec3 Lead(Entity& target, Vec3 eye);
    void Fire();
    void NoteShots();
    bool Covered(Entity& target) const;
    float FlightTime(Vec3 from, Vec3 to) const;
    void HoldGun(bool down);
    void LetGo();
    bool TrySwitchVantage(Drone& d, const Entity& target);
    void SkipForAWhile(Entity* e);
    void OnBattleEnd(GameResult result);
    static bool Ready(const MissileWeapon* w);

    Ref<Entity> target_;
    BotWeapon weapon_ = BotWeapon::None;
    bool onTarget_ = false;
    bool reachable_ = true;
    bool ended_ = false;
    float nextThink_ = 0.f;
    float outOfReach_ = 0.f;
    float lastVantageSwitch_ = -1e9f;
    float lastZoom_ = -1e9f;
    int missilePresses_ = 0;
    Ref<Entity> tracked_;  // whose motion lastSeen_ and velocity_ follow
    Vec3 lastSeen_{0.f};
    Vec3 velocity_{0.f};
    int lastAmmo_ = -1;
    std::array<Shot, kShotSlots> shots_{};
    std::array<Ref<Entity>, kSkipSlots> skipped_{};
    std::array<float, kSkipSlots> skipUntil_{};
};

}  // namespace game
