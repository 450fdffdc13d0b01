#include "bot/TargetChooser.h"

#include <algorithm>
#include <span>
#include <vector>

#include "core/Entity.h"
#include "core/Health.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "forces/Force.h"

namespace game {

namespace {

// The first row of `classes` that an object of each class matches (-1: none), by class id.
// Rows are matched by registered name, so the pilot needs none of the units' headers; the names
// are looked up once per class, not per sighting.
int RowOf(const Entity& entity, std::span<const ThreatClass> classes) {
    struct Memo {
        std::vector<const char*> names;  // the rows the memo was taken for
        std::vector<int> rows;           // by class id; -2: not yet known
    };
    static Memo memo;
    bool same = memo.names.size() == classes.size();
    for (size_t i = 0; same && i < classes.size(); ++i) same = memo.names[i] == classes[i].className.data();
    if (!same) {
        memo.names.clear();
        for (const ThreatClass& c : classes) memo.names.push_back(c.className.data());
        memo.rows.clear();
    }
    const uint32_t id = entity.ClassId();
    if (id >= memo.rows.size()) memo.rows.resize(size_t(id) + 1, -2);
    int& row = memo.rows[id];
    if (row == -2) {
        row = -1;
        for (size_t i = 0; i < classes.size() && row < 0; ++i)
            if (engine::ClassRegistry::IsA(&entity, classes[i].className)) row = int(i);
    }
    return row;
}

}  // namespace

Sighting Classify(const Entity& entity, const TargetChoice& tuning) {
    Sighting s;
    s.technical = entity.TechnicalType;
    if (const int row = RowOf(entity, tuning.classes); row >= 0) {
        const ThreatClass& c = tuning.classes[size_t(row)];
        s.threat = c.threat;
        s.order = c.order;
        s.waits = c.waits;
        if (s.technical == EntityTechnicalType::None) s.technical = c.technical;
    }
    if (s.threat == Threat::Missile) {
        s.kind = TargetKind::Missile;
        return s;
    }
    switch (s.technical) {
        case EntityTechnicalType::WheeledVehicle:
        case EntityTechnicalType::TrackedVehicle:
        case EntityTechnicalType::WaterBorn:
        case EntityTechnicalType::AirBorn:
            s.kind = TargetKind::Vehicle;
            break;
        case EntityTechnicalType::Soldier:
        case EntityTechnicalType::None:  // props and odd targets: bullets first
            s.kind = TargetKind::Soldier;
            break;
    }
    return s;
}

TargetKind KindOf(const Entity& entity, const TargetChoice& tuning) {
    return Classify(entity, tuning).kind;
}

bool IsLiveTarget(const Entity* entity) {
    if (!entity || !entity->gameObject() || !entity->gameObject()->activeInHierarchy()) return false;
    const Health* health = entity->health.Get();
    return !health || !health->isDead;
}

Vec3 AimPointOf(const Entity& entity) {
    const Transform& t = entity.transform();
    if (const engine::Collider* c = entity.gameObject()->GetComponent<engine::Collider>())
        return t.TransformPoint(c->center());
    return t.Position();
}

bool OnItsWay(const Entity& entity) {
    const auto* force = engine::ObjectCast<const Force>(&entity);
    return force && force->CurrentState == ForceState::MoveOnPath;
}

namespace {

// Missiles, then blasts worth setting off, then the units that end the battle, then the rest,
// then those the win does not need; within a tier by order, then nearer to the friend first.
struct Rank {
    int tier = 0;
    int order = 0;
    float distance = 0.f;
    bool operator<(const Rank& o) const {
        if (tier != o.tier) return tier < o.tier;
        if (order != o.order) return order < o.order;
        return distance < o.distance;
    }
};

constexpr int kMissileTier = 0;
constexpr int kBlastTier = 1;
constexpr int kStopperTier = 2;

// An explosive the gun can set off lies ahead on `unit`'s course and will strike it hard there.
bool BlastAhead(const Entity& unit, const Battlefield& field, const TargetChoice& tuning) {
    if (!tuning.blastOf || !field.motion) return false;
    for (const Ref<Entity>& ref : field.elements) {
        const Entity* e = ref.Get();
        Blast blast;
        if (!IsLiveTarget(e) || !tuning.blastOf(*e, blast)) continue;
        if (glm::distance(field.muzzle, e->transform().Position()) > field.gunReach) continue;
        if (field.friendUnit && glm::distance(field.friendUnit->transform().Position(), blast.at) <= blast.radius)
            continue;
        if (PassingHit(blast, unit, field.motion) >= tuning.bigHitShare * blast.damage) return true;
    }
    return false;
}

// Whether `e` is a target at all and, if so, how it ranks.
bool Judge(const Entity& e, const Battlefield& field, const TargetChoice& tuning, bool element, bool current,
           Rank& out) {
    const Sighting s = Classify(e, tuning);
    float distance = glm::distance(AimPointOf(e), field.guarded);
    if (s.threat == Threat::Missile) {
        if (e.Type == EntityType::Freind) return false;  // the supports' own
        out = {kMissileTier, s.order, distance};
        return true;
    }
    const bool inReach = glm::distance(field.muzzle, e.transform().Position()) <= field.gunReach;
    Blast blast;
    if (inReach && tuning.blastOf && tuning.blastOf(e, blast)) {
        const float flight = field.roundSpeed > 0.f ? glm::distance(field.muzzle, blast.at) / field.roundSpeed : 0.f;
        const BlastWorth w = WorthOf(blast, &e, field.enemies, field.friendUnit, field.motion,
                                     field.motion ? flight + tuning.blastDelay : 0.f, tuning.bigHitShare);
        // Once begun, a blast is seen through for less: the rounds on their way are spent anyway.
        const int wanted = current ? std::max(1, tuning.blastKills - 1) : tuning.blastKills;
        if ((w.kills >= wanted || w.bigHits > 0) && !w.hurtsFriend) {
            out = {kBlastTier, -(w.kills + w.bigHits), distance};
            return true;
        }
    }
    if (element) return false;  // a prop is shot only for its blast
    // Friendly fire may make up some of the difference, not most of it.
    // The current target keeps its chance: every round fired would otherwise flip the verdict.
    if (const Health* h = e.health.Get(); !current && h && h->HealthAmount() > tuning.hopelessFactor * field.firepower)
        return false;
    if (!tuning.shootOptional && !e.isNecessaryToKill()) return false;
    // Rounds that cannot finish it are better kept while an explosive ahead on its course will do
    // much of the work.
    if (const Health* h = e.health.Get(); h && h->HealthAmount() > field.firepower && BlastAhead(e, field, tuning))
        return false;
    if (s.waits && tuning.engageDistance > 0.f && distance > tuning.engageDistance && tuning.onItsWay &&
        tuning.onItsWay(e))
        return false;
    switch (s.threat) {
        case Threat::Missile:
            break;
        case Threat::Stopper:
            // Out of reach it waits behind what can be shot meanwhile.
            out = {inReach ? kStopperTier : kStopperTier + 1, inReach ? s.order : 1, distance};
            return true;
        case Threat::Jammer:
            distance -= tuning.jammerBonus;
            break;
        case Threat::Carrier:
            distance -= tuning.carrierBonus;
            break;
        case Threat::Unit:
            break;
    }
    out = {kStopperTier + (e.isNecessaryToKill() ? 1 : 2) + (inReach ? 0 : 2), 0, distance};
    return true;
}

bool Skipped(const Entity* e, std::span<Entity* const> skip) {
    return std::find(skip.begin(), skip.end(), e) != skip.end();
}

}  // namespace

Entity* ChooseTarget(const Battlefield& field, Entity* current, bool holdCurrent, std::span<Entity* const> skip,
                     const TargetChoice& tuning) {
    Rank cur{};
    if (!IsLiveTarget(current) || Skipped(current, skip)) current = nullptr;
    // The current one counts as an enemy even if it is no longer wanted: it may still be held.
    const bool currentWanted =
        current && Judge(*current, field, tuning, current->Type == EntityType::GameElement, true, cur);
    Entity* best = nullptr;
    Rank bestRank{};
    const auto consider = [&](const std::vector<Ref<Entity>>& list, bool elements) {
        for (const Ref<Entity>& ref : list) {
            Entity* e = ref.Get();
            if (!IsLiveTarget(e) || Skipped(e, skip)) continue;
            Rank r;
            if (!Judge(*e, field, tuning, elements, e == current, r)) continue;
            if (!best || r < bestRank) {
                best = e;
                bestRank = r;
            }
        }
    };
    consider(field.enemies, false);
    consider(field.elements, true);
    if (!current) return best;
    if (holdCurrent) {
        // Only what cannot wait breaks a hold.
        const bool urgent = best && best != current && bestRank.tier != kBlastTier && bestRank.tier <= kStopperTier &&
                            (!currentWanted || bestRank < cur);
        return urgent ? best : current;
    }
    if (!currentWanted || !best || best == current) return best;
    if (bestRank.tier != cur.tier || bestRank.order != cur.order) return bestRank < cur ? best : current;
    return bestRank.distance + tuning.switchMargin < cur.distance ? best : current;
}

}  // namespace game
