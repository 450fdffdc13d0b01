#include "bot/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/GameManager.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "screens/MenuOnboarding.h"
#include "weapons/Drone.h"
#include "weapons/DroneManager.h"
#include "weapons/EquipmentManager.h"
#include "weapons/Gun.h"
#include "weapons/HellFire.h"
#include "weapons/Hydra70.h"

namespace game {

namespace {

const Transform& ViewOf(const Drone& d) {
    if (const engine::Camera* c = d.cam.Get()) return c->transform();
    if (const engine::Camera* c = engine::Camera::main()) return c->transform();
    return d.transform();
}

// The ray met the target itself, or nothing short of it.
bool Clear(const engine::RaycastHit& hit, bool struck, const Entity& target, float distance, float slack) {
    if (!struck || !hit.collider) return true;
    if (hit.collider->transform().IsChildOf(&target.transform())) return true;
    return hit.distance >= distance - slack;
}

WeaponView ViewOfWeapon(const Weapon* w, bool ready) {
    if (!w || !w->gameObject()->activeInHierarchy()) return {};
    return {true, w->Ammo, ready};
}

}  // namespace

AutoPilot* AutoPilot::Attach(GameObject* droneObject) {
    if (!droneObject) {
        Drone* d = Drone::instance ? Drone::instance.Get() : FindObjectOfType<Drone>();
        if (!d) return nullptr;
        droneObject = d->gameObject();
    }
    if (AutoPilot* existing = droneObject->GetComponent<AutoPilot>()) return existing;
    return droneObject->AddComponent<AutoPilot>();
}

void AutoPilot::Start() {
    if (!drone) drone = GetComponent<Drone>();
    if (!drone) drone = Drone::instance ? Drone::instance.Get() : FindObjectOfType<Drone>();
    if (GameManager* gm = GameManager::Instance.Get()) gm->OnEnd.Add(this, &AutoPilot::OnBattleEnd);
    FindWeapons();
}

void AutoPilot::FindWeapons() {
    if (const EquipmentManager* em = EquipmentManager::Instance.Get())
        for (const Ref<Weapon>& ref : em->CurrentWeapons) {
            Weapon* w = ref.Get();
            if (!gun)
                if (auto* g = dynamic_cast<Gun*>(w)) gun = g;
            if (!hydra)
                if (auto* h = dynamic_cast<Hydra70*>(w)) hydra = h;
            if (!hellFire)
                if (auto* h = dynamic_cast<HellFire*>(w)) hellFire = h;
        }
    if (!gun) gun = FindObjectOfType<Gun>();
    if (!hydra) hydra = FindObjectOfType<Hydra70>();
    if (!hellFire) hellFire = FindObjectOfType<HellFire>();
}

void AutoPilot::OnBattleEnd(GameResult) {
    ended_ = true;
    LetGo();
}

void AutoPilot::OnDisable() {
    LetGo();
}

void AutoPilot::LetGo() {
    engine::Input::SetAxis(Drone::kLookX, 0.f);
    engine::Input::SetAxis(Drone::kLookY, 0.f);
    HoldGun(false);
    onTarget_ = false;
}

bool AutoPilot::Ready(const MissileWeapon* w) {
    return w && w->Stats().ready;
}

ArmsView AutoPilot::Arms() const {
    const Hydra70* h = hydra.Get();
    const Drone* d = drone.Get();
    const Gun* g = gun.Get();
    return {ViewOfWeapon(g, true), ViewOfWeapon(h, Ready(h)), ViewOfWeapon(hellFire.Get(), Ready(hellFire.Get())),
            h && h->hasLaser,      d && d->UseLaser,          g ? float(g->DamageAmount) : 0.f};
}

void AutoPilot::ReadGuide() {
    static constexpr float kReadSeconds = 1.5f;
    MenuOnboarding* guide = MenuOnboarding::Instance.Get();
    if (!guide || !guide->IsDialogVisible()) {
        guideRead_ = 0.f;
        return;
    }
    guideRead_ += Time::deltaTime;
    if (guideRead_ >= kReadSeconds) guide->HideTutDialogPanel();
}

void AutoPilot::Update() {
    ReadGuide();
    Drone* d = drone.Get();
    if (!d || ended_) {
        if (!ended_) LetGo();
        return;
    }
    if (Time::time >= nextThink_ || !IsLiveTarget(target_.Get())) {
        nextThink_ = Time::time + ThinkInterval;
        Think(*d);
        CallSupports();
    }
    Entity* t = target_.Get();
    if (!IsLiveTarget(t)) {
        target_ = nullptr;
        weapon_ = BotWeapon::None;
        LetGo();
        return;
    }
    NoteShots();
    Aim(*d, *t);
    outOfReach_ = reachable_ ? 0.f : outOfReach_ + Time::deltaTime;
    Fire();
}

float AutoPilot::FlightTime(Vec3 from, Vec3 to) const {
    return BulletSpeed > 0.f ? glm::distance(from, to) / BulletSpeed : 0.f;
}

// The ammunition counter dropping is a round fired at whatever the crosshair is on.
void AutoPilot::NoteShots() {
    Gun* g = gun.Get();
    if (!g) return;
    const int fired = lastAmmo_ > g->Ammo ? lastAmmo_ - g->Ammo : 0;
    lastAmmo_ = g->Ammo;
    Entity* t = target_.Get();
    if (fired == 0 || !t || weapon_ != BotWeapon::Gun) return;
    roundsAtTarget_ += fired;
    const Vec3 aim = g->AimPoint();
    const GameObject* muzzle = g->BulletSpawnPoint.Get();
    const Vec3 from = muzzle ? muzzle->transform().Position() : g->transform().Position();
    const float lands = Time::time + FlightTime(from, aim) + LandingSlack;
    for (int n = 0; n < fired; ++n) {
        size_t slot = 0;
        for (size_t i = 0; i < kShotSlots; ++i)
            if (!shots_[i].target || shots_[i].lands < shots_[slot].lands) slot = i;
        shots_[slot] = {t, lands, float(g->DamageAmount), false};
    }
}

bool AutoPilot::Covered(Entity& target) const {
    const Health* h = target.health.Get();
    // A round at a missile hits only by luck: the stream keeps going.
    if (!h || kind_ == TargetKind::Missile) return false;
    const Drone* d = drone.Get();
    const bool riding = d && d->UseLaser;
    float pending = 0.f;
    for (const Shot& s : shots_)
        if (s.target.Get() == &target && s.lands > Time::time && (!s.guided || riding)) pending += s.damage;
    return pending > 0.f && pending >= h->HealthAmount();
}

void AutoPilot::SkipForAWhile(Entity* e, float seconds) {
    size_t slot = 0;
    for (size_t i = 0; i < kSkipSlots; ++i)
        if (!skipped_[i] || skipUntil_[i] < skipUntil_[slot]) slot = i;
    skipped_[slot] = e;
    skipUntil_[slot] = Time::time + seconds;
}

void AutoPilot::Think(Drone& d) {
    ReadRockets();
    ReadRounds();
    const EntityManager* registry = EntityManager::Instance.Get();
    if (!registry) {
        target_ = nullptr;
        return;
    }

    std::array<Entity*, kSkipSlots> skip{};
    size_t skipCount = 0;
    for (size_t i = 0; i < kSkipSlots; ++i)
        if (skipped_[i] && skipUntil_[i] > Time::time) skip[skipCount++] = skipped_[i].Get();

    const Entity* friendUnit = registry->MainObjectiveFriend();
    const Vec3 guarded = friendUnit ? friendUnit->transform().Position() : d.transform().Position();
    // A guided munition rides the laser: turning away would drag it off its target.
    const bool hold = d.UseLaser;
    Entity* previous = target_.Get();
    motion_.Observe(registry->Enemies(), Time::time);
    Battlefield field{registry->Enemies(), registry->GameElements(), guarded, friendUnit};
    field.motion = &motion_;
    field.roundSpeed = BulletSpeed;
    field.gunReach = gunReach_;
    field.firepower = Firepower();
    if (const Gun* g = gun.Get()) {
        const GameObject* muzzle = g->BulletSpawnPoint.Get();
        field.muzzle = muzzle ? muzzle->transform().Position() : g->transform().Position();
    }
    Entity* t = ChooseTarget(field, previous, hold, std::span(skip.data(), skipCount), Choice);
    if (t != previous) {
        outOfReach_ = 0.f;
        roundsAtTarget_ = 0;
    }
    target_ = t;
    if (!t) {
        weapon_ = BotWeapon::None;
        return;
    }

    const Sighting seen = Classify(*t, Choice);
    kind_ = seen.kind;
    // A missile the stream has missed this often is let go: the rounds are few.
    if (kind_ == TargetKind::Missile &&
        roundsAtTarget_ >= MissileRounds[size_t(std::clamp(seen.order, 0, int(MissileRounds.size()) - 1))]) {
        SkipForAWhile(t, MissileSkipSeconds);
        target_ = nullptr;
        weapon_ = BotWeapon::None;
        return;
    }
    const Health* health = t->health.Get();
    ArmsView arms = Arms();
    if (const Hydra70* h = hydra.Get(); h && !h->hasLaser) {
        const GameObject* pod = h->MissleSpawnPoint.Get();
        const Vec3 from = pod ? pod->transform().Position() : h->transform().Position();
        arms.hydraInReach = glm::distance(from, AimPointOf(*t)) <= rocketReach_;
    }
    if (const Gun* g = gun.Get()) {
        const GameObject* muzzle = g->BulletSpawnPoint.Get();
        const Vec3 from = muzzle ? muzzle->transform().Position() : g->transform().Position();
        arms.gunInReach = glm::distance(from, t->transform().Position()) <= gunReach_;
    }
    weapon_ = ChooseWeapon(kind_, seen.technical, t->weaponFilter, arms,
                           health ? health->HealthAmount() : std::numeric_limits<float>::infinity());

    const Transform& view = ViewOf(d);
    const float distance = glm::distance(AimPointOf(*t), view.Position());
    if (!d.ZoomRange.empty()) {
        const int wanted = std::min(distance > ZoomDistance ? 1 : 0, int(d.ZoomRange.size()) - 1);
        if (d.ZoomState != wanted && Time::time - lastZoom_ >= d.ZoomDiaration) {
            d.CameraZoom();  // the zoom button steps through the states
            lastZoom_ = Time::time;
        }
    }

    if (outOfReach_ >= OutOfReachSeconds && Time::time - lastVantageSwitch_ >= VantageCooldown && !hold) {
        if (!TrySwitchVantage(d, *t)) {
            SkipForAWhile(t, SkipSeconds);
            target_ = nullptr;
            weapon_ = BotWeapon::None;
        }
        outOfReach_ = 0.f;
    }
}

void AutoPilot::ReadRounds() {
    if (roundsRead_) return;
    const Gun* g = gun.Get();
    const WeaponStats stats = g ? g->Stats() : WeaponStats{};
    if (!stats.roundsKnown) return;
    gunReach_ = stats.reach;
    if (stats.muzzleSpeed > 0.f) BulletSpeed = stats.muzzleSpeed;
    roundsRead_ = true;
}

void AutoPilot::ReadRockets() {
    if (rocketsRead_) return;
    const Hydra70* h = hydra.Get();
    const WeaponStats stats = h ? h->Stats() : WeaponStats{};
    if (!stats.roundsKnown) return;
    rocketSpeed_ = stats.muzzleSpeed;
    rocketReach_ = stats.reach;
    rocketsRead_ = true;
}

bool AutoPilot::Spent() const {
    const Weapon* weapons[] = {gun.Get(), hydra.Get(), hellFire.Get()};
    for (const Weapon* w : weapons)
        if (w && w->gameObject()->activeInHierarchy() && w->Ammo > 0) return false;
    return true;
}

void AutoPilot::CallSupports() {
    if (!Supports.Due()) return;
    Entity* t = target_.Get();
    const bool stopper = t && IsLiveTarget(t) && Classify(*t, Choice).threat == Threat::Stopper;
    Supports.Think(IsLiveTarget(t) ? t : nullptr, onTarget_, stopper, Spent());
}

float AutoPilot::Firepower() const {
    float total = 0.f;
    const auto add = [&total](const Weapon* w) {
        if (w && w->gameObject()->activeInHierarchy()) total += float(std::max(w->Ammo, 0)) * float(w->DamageAmount);
    };
    add(gun.Get());
    add(hellFire.Get());
    // Unguided rockets count only when they fly far enough to reach the field.
    if (const Hydra70* h = hydra.Get(); h && (h->hasLaser || rocketReach_ >= FieldReach)) add(h);
    // Rounds still in the air have left the counter but not yet dealt their damage.
    for (const Shot& s : shots_)
        if (s.target && !s.guided && s.lands > Time::time) total += s.damage;
    // Nothing left to fire: every unit is as hopeless as any other, so none is.
    return total > 0.f ? total : std::numeric_limits<float>::infinity();
}

void AutoPilot::Aim(Drone& d, Entity& target) {
    const Transform& view = ViewOf(d);
    const Vec3 eye = view.Position();
    const Vec3 forward = view.Forward();
    const Vec3 aim = Lead(target, eye);
    const Vec3 toAim = aim - eye;
    const float distance = glm::length(toAim);

    ViewAngles goal;
    const ViewAngles droneAngles{d.yaw, d.pitch};
    const bool inClamps =
        DroneAnglesFor(AnglesOf(forward), droneAngles, AnglesOf(toAim), d.yawRange, d.PitchRange, goal);
    const float speed = d.LookGain();
    const LookInput input = Steer(droneAngles, goal, speed, d.InvertX, d.InvertY, Look);
    engine::Input::SetAxis(Drone::kLookX, input.lookX);
    engine::Input::SetAxis(Drone::kLookY, input.lookY);

    // What the crosshair is on: the aim ray, as the laser and the gun see it.
    engine::RaycastHit hit;
    const bool struck = engine::Physics::Raycast(eye, forward, Drone::kAimRayLength, hit, d.RayLayer,
                                                 engine::QueryTriggerInteraction::Ignore);
    const bool clear = Clear(hit, struck, target, distance, 2.f * HitRadius);
    // Led past a flying target, the crosshair is judged at the target's range.
    const float range = aimRange_ > 0.f ? aimRange_ : distance;
    const float tolerance = range > 1e-3f ? std::atan2(HitRadius, range) * math::Rad2Deg : 180.f;
    const float error =
        distance > 1e-3f ? std::acos(math::Clamp(glm::dot(forward, toAim / distance), -1.f, 1.f)) * math::Rad2Deg : 0.f;
    onTarget_ = clear && error <= tolerance;

    // Out of reach: beyond the clamps, or something stands between when the crosshair is on it.
    const bool blocked = !clear && error <= tolerance;
    reachable_ = inClamps && !blocked;

    // The gun sends its rounds to whatever its own sight ray meets first, triggers included (a
    // prop, an enemy missile, a wreck crossing the view): it holds until the sight clears.
    gunSightClear_ = true;
    if (weapon_ == BotWeapon::Gun && onTarget_) {
        engine::RaycastHit sight;
        const bool met = engine::Physics::Raycast(eye, forward, Gun::kAimRayLength, sight, Gun::kAimLayers);
        gunSightClear_ = Clear(sight, met, target, distance, 2.f * HitRadius);
    }
}

Vec3 AutoPilot::Lead(Entity& target, Vec3 eye) {
    const Vec3 seen = AimPointOf(target);
    aimRange_ = -1.f;
    if (tracked_.Get() != &target) {
        tracked_ = &target;
        // Picked up where the looks at the whole field left it: no fresh start from standstill.
        velocity_ = motion_.Velocity(target);
    } else if (Time::deltaTime > 0.f) {
        // Smoothed, so one jolt of the unit does not throw the aim.
        velocity_ = glm::mix(velocity_, (seen - lastSeen_) / Time::deltaTime, 0.2f);
    }
    lastSeen_ = seen;
    if (weapon_ == BotWeapon::Hydra) {
        // Unguided rockets fly straight along the view: led like the rounds, onto the middle.
        const Hydra70* h = hydra.Get();
        if (!h || h->hasLaser || rocketSpeed_ <= 0.f) return seen;
        const GameObject* muzzle = h->MissleSpawnPoint.Get();
        const Vec3 from = muzzle ? muzzle->transform().Position() : eye;
        Vec3 aim = seen;
        for (int i = 0; i < 3; ++i) aim = seen + velocity_ * (glm::distance(from, aim) / rocketSpeed_);
        // The rocket leaves the pod parallel to the view: the view must point from the pod.
        return eye + (aim - from);
    }
    const Gun* g = gun.Get();
    if (weapon_ != BotWeapon::Gun || BulletSpeed <= 0.f || !g) return seen;
    // The round leaves the muzzle, not the eye. On the ground it goes to the feet (a boat's water
    // line): a short round still splashes the unit. In the air there is nothing to splash on.
    const GameObject* muzzle = g->BulletSpawnPoint.Get();
    const Vec3 from = muzzle ? muzzle->transform().Position() : eye;
    const bool flying = kind_ == TargetKind::Missile || target.TechnicalType == EntityTechnicalType::AirBorn;
    // A prop stands still: a round in its upper half strikes it whole, clear of anyone standing
    // beside it, where a splash would do too little.
    const bool prop = target.Type == EntityType::GameElement && !flying;
    Vec3 base = flying ? seen : target.transform().Position() + math::Up * GunAimHeight;
    if (prop) {
        base = seen;
        if (const auto* box = target.gameObject()->GetComponent<engine::BoxCollider>())
            base = target.transform().TransformPoint(box->center() + math::Up * (box->size().y * PropAimHeight));
    }
    Vec3 aim = base;
    for (int i = 0; i < 3; ++i) aim = base + velocity_ * FlightTime(from, aim);
    if (!flying) return aim;
    // The rounds fly from the muzzle to what the view ray meets behind the target, so the view
    // goes to where the line from the muzzle through the lead point ends: ground, or far sky.
    aimRange_ = glm::distance(eye, aim);
    const Vec3 toLead = aim - from;
    const float lead = glm::length(toLead);
    if (lead < 1e-3f) return aim;
    const Vec3 dir = toLead / lead;
    constexpr float kPast = 3.f;  // clear of the target itself
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(aim + dir * kPast, dir, Gun::kAimRayLength, hit)) return hit.point;
    // Where the line lies as far from the eye as a miss puts the aim point.
    const Vec3 rel = from - eye;
    const float b = glm::dot(rel, dir);
    const float c = glm::dot(rel, rel) - Gun::kAimMissDistance * Gun::kAimMissDistance;
    const float disc = b * b - c;
    return disc > 0.f ? from + dir * (-b + std::sqrt(disc)) : aim;
}

void AutoPilot::HoldGun(bool down) {
    if (!gun) return;
    // The player's fire key, held while the gun should fire; pressed at once, so the gun fires
    // from the next frame as if its button had been touched now.
    if (engine::Input::GetButton(Gun::kFireKey) != down) engine::Input::Press(Gun::kFireKey, down);
}

void AutoPilot::Fire() {
    Entity* t = target_.Get();
    HoldGun(weapon_ == BotWeapon::Gun && onTarget_ && gunSightClear_ && t && !Covered(*t));
    if (!onTarget_) return;
    MissileWeapon* launcher = weapon_ == BotWeapon::Hydra      ? static_cast<MissileWeapon*>(hydra.Get())
                              : weapon_ == BotWeapon::Hellfire ? static_cast<MissileWeapon*>(hellFire.Get())
                                                               : nullptr;
    if (!launcher || !Ready(launcher) || launcher->Ammo <= 0) return;
    const int before = launcher->Ammo;
    // A tap on its key, handled now.
    engine::Input::Press(launcher->FireKey(), true);
    engine::Input::Press(launcher->FireKey(), false);
    // A munition riding the laser counts toward the kill while the beam shows: the gun holds.
    if (launcher->Ammo < before && launcher->hasLaser) {
        size_t slot = 0;
        for (size_t i = 0; i < kShotSlots; ++i)
            if (!shots_[i].target || shots_[i].lands < shots_[slot].lands) slot = i;
        shots_[slot] = {t, Time::time + GuidedFlightSeconds, float(launcher->DamageAmount), true};
    }
    ++missilePresses_;
    weapon_ = BotWeapon::None;  // the next think decides whether another is worth it
}

bool AutoPilot::TrySwitchVantage(Drone& d, const Entity& target) {
    DroneManager* manager = DroneManager::Instance ? DroneManager::Instance.Get() : FindObjectOfType<DroneManager>();
    if (!manager || manager->Points.size() < 2) return false;
    const Transform& view = ViewOf(d);
    const Vec3 dronePos = d.transform().Position();
    const Vec3 eyeOffset = view.Position() - dronePos;
    const ViewAngles viewAngles = AnglesOf(view.Forward());
    const ViewAngles droneAngles{d.yaw, d.pitch};
    const Vec3 aim = AimPointOf(target);

    int here = -1;
    float hereDistance = 0.f;
    for (size_t i = 0; i < manager->Points.size(); ++i)
        if (const GameObject* p = manager->Points[i].Get()) {
            const float dd = glm::distance(p->transform().Position(), dronePos);
            if (here < 0 || dd < hereDistance) {
                here = int(i);
                hereDistance = dd;
            }
        }

    int best = -1;
    float bestDistance = 0.f;
    for (size_t i = 0; i < manager->Points.size(); ++i) {
        const GameObject* p = manager->Points[i].Get();
        if (!p || int(i) == here) continue;
        const Vec3 eye = p->transform().Position() + eyeOffset;
        const Vec3 toAim = aim - eye;
        const float distance = glm::length(toAim);
        if (distance < 1e-3f || distance > Drone::kAimRayLength) continue;
        ViewAngles goal;
        if (!DroneAnglesFor(viewAngles, droneAngles, AnglesOf(toAim), d.yawRange, d.PitchRange, goal)) continue;
        engine::RaycastHit hit;
        const bool struck = engine::Physics::Raycast(eye, toAim / distance, distance, hit, d.RayLayer,
                                                     engine::QueryTriggerInteraction::Ignore);
        if (!Clear(hit, struck, target, distance, 2.f * HitRadius)) continue;
        if (best < 0 || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    if (best < 0) return false;
    LetGo();
    manager->SwitchCamera(best);  // the vantage-point button
    lastVantageSwitch_ = Time::time;
    return true;
}

void AutoPilot::Reflect(Fields& f) {
    f("ThinkInterval", ThinkInterval);
    f("HitRadius", HitRadius);
    f("ZoomDistance", ZoomDistance);
    f("OutOfReachSeconds", OutOfReachSeconds);
    f("VantageCooldown", VantageCooldown);
    f("SkipSeconds", SkipSeconds);
    f("MissileSkipSeconds", MissileSkipSeconds);
    f("BulletSpeed", BulletSpeed);
    f("GunAimHeight", GunAimHeight);
    f("PropAimHeight", PropAimHeight);
    f("FieldReach", FieldReach);
    f("ScudMissileRounds", MissileRounds[0]);
    f("BatteryMissileRounds", MissileRounds[1]);
    f("OtherMissileRounds", MissileRounds[2]);
    f("GuidedFlightSeconds", GuidedFlightSeconds);
    f("LandingSlack", LandingSlack);
    f("LookGain", Look.gain);
    f("LookMaxStepDegrees", Look.maxStepDegrees);
    f("SwitchMargin", Choice.switchMargin);
    f("EngageDistance", Choice.engageDistance);
    f("JammerBonus", Choice.jammerBonus);
    f("CarrierBonus", Choice.carrierBonus);
    f("drone", drone);
    f("gun", gun);
    f("hydra", hydra);
    f("hellFire", hellFire);
}

}  // namespace game
