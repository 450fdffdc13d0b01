#pragma once
// The built-in drone pilot for headless runs: it plays with what a player has — the look axes,
// the zoom button, the vantage-point buttons and the three fire buttons — and sees what a player
// sees: where the units are, what they are, the ammunition counters and the cool-downs.
// Everything runs on game time, so the same seed gives the same battle.

#include <array>
#include <limits>
#include <string_view>

#include "Common.h"
#include "bot/LookSteering.h"
#include "bot/MotionTracker.h"
#include "bot/SupportCaller.h"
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
    float ThinkInterval = 0.1f;       // seconds between target, weapon, zoom and vantage choices
    float HitRadius = 1.5f;           // the crosshair counts as on a unit this close to its middle
    float ZoomDistance = 120.f;       // farther targets get the first zoom step
    float OutOfReachSeconds = 1.f;    // a target out of reach this long makes the pilot move
    float VantageCooldown = 3.f;      // seconds between two vantage switches
    float SkipSeconds = 5.f;          // a target no vantage point reaches is left alone this long
    float MissileSkipSeconds = 20.f;  // a missile given up on: longer than any flies
    float BulletSpeed = 60.f;         // for leading with the gun; read off its rounds when they exist
    float GunAimHeight = 0.3f;        // the gun aims at the feet: a short shot still splashes the unit
    float PropAimHeight = 0.3f;       // share of a prop's box above its middle where the gun aims
    float FieldReach = 150.f;         // unguided rockets that fly this far count as firepower
    // Rounds sent after one enemy missile before it is let go, by its order in the class table:
    // the Scud's kills the friend; the battery's costs it dearly; the helicopter's hit lands
    // whether or not its missile is shot down, which saves only the blast.
    std::array<int, 3> MissileRounds{40, 12, 3};
    float GuidedFlightSeconds = 10.f;  // the longest a laser-riding munition is counted on
    float LandingSlack = 0.2f;         // seconds a round may land after its computed flight time
    LookTuning Look;
    TargetChoice Choice;
    SupportCaller Supports;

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
        bool guided = false;  // pending only while the laser shows
    };

    void FindWeapons();
    // What every weapon left could still deal, rounds in the air included.
    float Firepower() const;
    // How fast and how far the unguided rockets fly, from one in the pod's pool.
    void ReadRockets();
    // How far the gun's rounds fly before they burst, from one in its pool.
    void ReadRounds();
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
    void SkipForAWhile(Entity* e, float seconds);
    void OnBattleEnd(GameResult result);
    static bool Ready(const MissileWeapon* w);
    // Every owned weapon is out of ammunition.
    bool Spent() const;
    void CallSupports();
    // A player reads the guide's text a moment, then closes it.
    void ReadGuide();

    Ref<Entity> target_;
    BotWeapon weapon_ = BotWeapon::None;
    TargetKind kind_ = TargetKind::None;
    int roundsAtTarget_ = 0;
    float aimRange_ = -1.f;
    bool rocketsRead_ = false;
    bool roundsRead_ = false;
    float gunReach_ = std::numeric_limits<float>::infinity();
    float rocketSpeed_ = 80.f;   // until read: per second
    float rocketReach_ = 800.f;  // the target's range when the aim point lies beyond it
    bool onTarget_ = false;
    bool reachable_ = true;
    bool gunSightClear_ = true;  // the gun's own sight ray meets the target, not something before it
    bool ended_ = false;
    float nextThink_ = 0.f;
    float outOfReach_ = 0.f;
    float lastVantageSwitch_ = -1e9f;
    float lastZoom_ = -1e9f;
    float guideRead_ = 0.f;  // seconds the guide's text has been up
    int missilePresses_ = 0;
    Ref<Entity> tracked_;  // whose motion lastSeen_ and velocity_ follow
    Vec3 lastSeen_{0.f};
    Vec3 velocity_{0.f};
    int lastAmmo_ = -1;
    std::array<Shot, kShotSlots> shots_{};
    MotionTracker motion_;
    std::array<Ref<Entity>, kSkipSlots> skipped_{};
    std::array<float, kSkipSlots> skipUntil_{};
};

}  // namespace game
