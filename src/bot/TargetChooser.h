#pragma once
// Which enemy the autopilot goes after. Enemy missiles in flight come first (the Scud's before
// the others: it destroys the friend outright), then an explosive that would take several enemies
// with it, then the units that end the battle on arrival (destroyer, torpedo, Scud launcher, fuel
// truck), then everyone else nearest to the protected friend, jammers and loaded transports
// counted nearer than they are. Ammunition is scarce: units the battle can be won without are
// left alone, ordinary units still on their way are left until they come close (or walk into
// a blast), units beyond the rounds' flight wait behind those within it, and a unit far tougher
// than every round left is not shot at directly, nor one tougher than them while an explosive
// ahead on its course will strike it hard. A target held on purpose (a guided munition is riding
// the laser onto it) is kept unless a missile or a unit that ends the battle shows up.

#include <array>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "Common.h"
#include "bot/BlastSight.h"

namespace game {

class Entity;
class MotionTracker;

enum class TargetKind { None, Missile, Vehicle, Soldier };

// How urgent a unit is, most urgent first.
enum class Threat { Missile, Stopper, Jammer, Carrier, Unit };

// What a player tells from a unit's looks: its class names it.
struct ThreatClass {
    std::string_view className;  // a registered class; derived classes match too
    Threat threat = Threat::Unit;
    int order = 0;  // within the threat, lower first
    // What it is, for units whose own technical type is left None.
    EntityTechnicalType technical = EntityTechnicalType::None;
    bool waits = true;  // may be left until it comes close
};

// The battle's own classes; the first row that matches decides.
// The fuel truck may wait: shot when it drives among the infantry it takes them along. The
// torpedo crawls and is small: far off, the rounds scatter around it.
inline constexpr std::array<ThreatClass, 14> kThreatClasses{{
    {"ScudLuncher_Missle", Threat::Missile, 0, EntityTechnicalType::AirBorn, false},
    {"MissleLucnerMissle", Threat::Missile, 1, EntityTechnicalType::AirBorn, false},
    {"MissleBase", Threat::Missile, 2, EntityTechnicalType::AirBorn, false},
    {"DestroyerNav", Threat::Stopper, 0, EntityTechnicalType::WaterBorn, false},
    {"Torpedo", Threat::Stopper, 0, EntityTechnicalType::WaterBorn},
    {"ScudLuncher", Threat::Stopper, 0, EntityTechnicalType::WheeledVehicle, false},
    {"FuelTruck", Threat::Stopper, 1, EntityTechnicalType::WheeledVehicle},
    {"MissleLuncher", Threat::Stopper, 1, EntityTechnicalType::WheeledVehicle, false},
    {"Jammer", Threat::Jammer, 0, EntityTechnicalType::WheeledVehicle, false},
    {"ChinookHeli", Threat::Carrier, 0, EntityTechnicalType::AirBorn, false},
    {"Halo", Threat::Carrier, 0, EntityTechnicalType::AirBorn, false},
    {"TroopTruck", Threat::Carrier, 0, EntityTechnicalType::WheeledVehicle, false},
    {"ArmouredBoat", Threat::Unit, 0, EntityTechnicalType::WaterBorn},
    {"Digny", Threat::Unit, 0, EntityTechnicalType::WaterBorn},
}};

// A force still driving or walking its path (not yet at its post, not shooting).
bool OnItsWay(const Entity& entity);

struct TargetChoice {
    // Closer than this to the friend than the current target before the pilot turns away.
    float switchMargin = 3.f;
    // Counted this much nearer to the friend than they are: a jammer spoils the view while it
    // lives, a transport shot down takes the soldiers aboard with it.
    float jammerBonus = 60.f;
    float carrierBonus = 40.f;
    // Units not needed for the win (the cargo plane) are targets only when this is set.
    bool shootOptional = false;
    // Units that may wait are left while on their way and farther than this from the friend.
    // 0: every unit at any range.
    float engageDistance = 30.f;
    // An explosive is worth its rounds when its blast finishes this many enemies, or strikes a
    // unit too tough to finish with at least bigHitShare of its force, as near as the unit will
    // pass (a mine under a ship).
    int blastKills = 2;
    float bigHitShare = 0.5f;
    // A unit tougher than this many times the firepower left is not shot at directly.
    float hopelessFactor = 1.5f;
    // Seconds to turn onto an explosive before the first round leaves; its flight comes on top.
    float blastDelay = 0.4f;
    std::span<const ThreatClass> classes = kThreatClasses;
    bool (*onItsWay)(const Entity&) = &OnItsWay;
    bool (*blastOf)(const Entity&, Blast&) = &BlastOf;
};

// What the pilot looks at: the registry's enemies and neutral elements (missiles, explosives)
// and what it guards: the protected friend (may be null) at `guarded`, else the drone.
struct Battlefield {
    const std::vector<Ref<Entity>>& enemies;
    const std::vector<Ref<Entity>>& elements;
    Vec3 guarded{0.f};
    const Entity* friendUnit = nullptr;
    // How the units move, where the rounds start and how fast they fly: a blast is judged where
    // the units will be when the round lands. None: where they are now.
    const MotionTracker* motion = nullptr;
    Vec3 muzzle{0.f};
    float roundSpeed = 0.f;
    // Beyond this from the muzzle the rounds burst short: an explosive there cannot be set off,
    // and a unit there is left for when it comes closer, if anything else can be shot meanwhile.
    float gunReach = std::numeric_limits<float>::infinity();
    // The damage every weapon left could still deal: a unit much tougher than that is not shot
    // at directly (only a blast may bring it down).
    float firepower = std::numeric_limits<float>::infinity();
};

struct Sighting {
    Threat threat = Threat::Unit;
    int order = 0;
    TargetKind kind = TargetKind::None;
    EntityTechnicalType technical = EntityTechnicalType::None;
    bool waits = true;
};

// What the pilot makes of a unit: its threat, and what it is for the choice of weapon.
Sighting Classify(const Entity& entity, const TargetChoice& tuning = {});
TargetKind KindOf(const Entity& entity, const TargetChoice& tuning = {});

// Alive, in the battle and on screen.
bool IsLiveTarget(const Entity* entity);

// Where to put the crosshair: the middle of the unit's collider, else its origin.
Vec3 AimPointOf(const Entity& entity);

// The best target on the field. `current` is kept when `holdCurrent` (unless a missile or a unit
// that ends the battle needs shooting) and preferred by `switchMargin` otherwise. Entities in
// `skip` are passed over.
Entity* ChooseTarget(const Battlefield& field, Entity* current, bool holdCurrent, std::span<Entity* const> skip = {},
                     const TargetChoice& tuning = {});

}  // namespace game
