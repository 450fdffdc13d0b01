/*
 * Judges what setting off an explosive would do to the units around it. BlastOf reads the
 * explosion an entity would make and BlastDamageAt gives its damage at one position; PassingHit
 * and WorthOf build on that, moving units along the velocities a MotionTracker has read. Nothing
 * is kept between calls.
 */
#include "bot/BlastSight.h"

#include <algorithm>

#include "bot/MotionTracker.h"
#include "core/DamageCalculator.h"
#include "core/Entity.h"
#include "core/ExplosionDTO.h"
#include "core/Health.h"
#include "core/IBlastOnDeath.h"

namespace game {

namespace {

// A big hit is taken when it comes this close to the best the unit's course will offer.
constexpr float kNearBest = 0.95f;

}  // namespace

// `out` may be overwritten even when the answer is false, as with a blast of zero radius, so read
// it only after true.
bool BlastOf(const Entity& entity, Blast& out) {
    const auto* source = engine::ObjectCast<const IBlastOnDeath>(&entity);
    DeathBlast blast;
    if (!source || !source->PendingBlast(blast)) return false;
    out = {blast.at, blast.radius, blast.inner, blast.damage};
    return out.radius > 0.f && out.damage > 0.f;
}

float BlastDamageAt(const Blast& blast, Vec3 victim, EntityTechnicalType technical) {
    if (glm::distance(blast.at, victim) > blast.radius) return 0.f;
    const ExplosionDTO dto(blast.at, engine::LayerMask{}, blast.radius, blast.inner, blast.damage, 0.f, 0.f, nullptr);
    return DamageCalculator::CalcuateDamage(dto, victim, technical, false);
}

float PassingHit(const Blast& blast, const Entity& unit, const MotionTracker* motion) {
    if (!motion) return 0.f;
    const Vec3 now = unit.transform().Position();
    const Vec3 velocity = motion->Velocity(unit);
    const float speed2 = glm::dot(velocity, velocity);
    if (speed2 <= 1e-6f) return 0.f;
    // Offset projected on the velocity, over speed squared: at 5 units per second straight toward
    // a blast 10 ahead, 50 / 25 gives 2 seconds. The speed check above keeps a standing unit from
    // dividing by zero.
    const float closest = glm::dot(blast.at - now, velocity) / speed2;
    if (closest <= 0.f) return 0.f;
    return BlastDamageAt(blast, now + velocity * closest, unit.TechnicalType);
}

BlastWorth WorthOf(const Blast& blast, const Entity* source, const std::vector<Ref<Entity>>& enemies,
                   const Entity* friendUnit, const MotionTracker* motion, float lead, float bigShare) {
    BlastWorth w;
    for (const Ref<Entity>& ref : enemies) {
        const Entity* e = ref.Get();
        if (!e || e == source || !e->gameObject()->activeInHierarchy() || !e->isNecessaryToKill()) continue;
        const Health* h = e->health.Get();
        if (!h || h->isDead) continue;
        const Vec3 now = e->transform().Position();
        const Vec3 velocity = motion ? motion->Velocity(*e) : Vec3(0.f);
        const Vec3 at = now + velocity * lead;
        const float damage = float(DamageCalculator::TruncateDamage(BlastDamageAt(blast, at, e->TechnicalType)));
        if (damage <= 0.f) continue;
        const float left = h->HealthAmount();
        if (left <= damage) {
            ++w.kills;
            w.hitPoints += left;
            continue;
        }
        // A unit too tough to finish is struck when the blast is at its best for it: as near as
        // it will pass, if it keeps going.
        float closest = lead;
        // Never earlier than `lead`, so a unit already moving away is measured against its own
        // position at `lead` and need not wait for a better moment.
        if (const float speed2 = glm::dot(velocity, velocity); speed2 > 1e-6f)
            closest = std::max(lead, glm::dot(blast.at - now, velocity) / speed2);
        const float best = BlastDamageAt(blast, now + velocity * closest, e->TechnicalType);
        // With blast damage 200 and a share of 0.5 the hit must reach 100; if the course offers
        // 120 at best, it must also reach 114.
        if (damage >= bigShare * blast.damage && damage >= kNearBest * best) ++w.bigHits;
    }
    // The friend is tested where it stands now, without `lead`, and by radius alone, however small
    // the damage there.
    if (friendUnit && glm::distance(friendUnit->transform().Position(), blast.at) <= blast.radius) w.hurtsFriend = true;
    return w;
}

}  // namespace game
