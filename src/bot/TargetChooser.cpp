#include "bot/TargetChooser.h"

#include <algorithm>

#include "engine/assets/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "forces/Entity.h"
#include "forces/Health.h"

namespace game {

TargetKind KindOf(const Entity& entity, std::string_view missileClass) {
    // The missile class belongs to the hazards; matched by name so the pilot needs no header.
    if (engine::ClassRegistry::IsA(&entity, missileClass)) return TargetKind::Missile;
    switch (entity.TechnicalType) {
        case EntityTechnicalType::WheeledVehicle:
        case EntityTechnicalType::TrackedVehicle:
        case EntityTechnicalType::WaterBorn:
        case EntityTechnicalType::AirBorn:
            return TargetKind::Vehicle;
        case EntityTechnicalType::Soldier:
        case EntityTechnicalType::None:
            break;
    }
    return TargetKind::Soldier;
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

namespace {

// Missiles rank before everything; within a rank, nearer to the friend first.
struct Rank {
    int tier;
    float distance;
    bool operator<(const Rank& o) const { return tier != o.tier ? tier < o.tier : distance < o.distance; }
};

Rank RankOf(const Entity& e, Vec3 guarded, std::string_view missileClass) {
    return {KindOf(e, missileClass) == TargetKind::Missile ? 0 : 1, glm::distance(AimPointOf(e), guarded)};
}

}  // namespace

Entity* ChooseTarget(const std::vector<Ref<Entity>>& enemies, Vec3 guarded, Entity* current, bool holdCurrent,
                     std::span<Entity* const> skip, const TargetChoice& tuning) {
    if (!IsLiveTarget(current) || std::find(skip.begin(), skip.end(), current) != skip.end()) current = nullptr;
    Entity* best = nullptr;
    Rank bestRank{};
    for (const Ref<Entity>& ref : enemies) {
        Entity* e = ref.Get();
        if (!IsLiveTarget(e) || std::find(skip.begin(), skip.end(), e) != skip.end()) continue;
        const Rank r = RankOf(*e, guarded, tuning.missileClass);
        if (!best || r < bestRank) {
            best = e;
            bestRank = r;
        }
    }
    if (!current || !best || best == current) return best ? best : current;
    const Rank cur = RankOf(*current, guarded, tuning.missileClass);
    if (bestRank.tier < cur.tier) return best;  // a missile always breaks in
    if (holdCurrent) return current;
    return bestRank.distance + tuning.switchMargin < cur.distance ? best : current;
}

}  // namespace game
