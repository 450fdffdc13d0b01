#include "bot/WeaponChooser.h"

#include <cmath>

namespace game {

namespace {

// A launcher fires when it has a round and is ready, and no guided shot is still on its way:
// that one may already be enough.
bool LauncherFree(const WeaponView& w, const ArmsView& arms) {
    if (&w == &arms.hydra && !arms.hydraInReach) return false;
    return w.has() && w.ready && !arms.guidedInFlight;
}

BotWeapon Launchers(BotWeapon first, BotWeapon second, const ArmsView& arms) {
    const auto view = [&arms](BotWeapon w) -> const WeaponView& {
        return w == BotWeapon::Hydra ? arms.hydra : arms.hellfire;
    };
    if (LauncherFree(view(first), arms)) return first;
    // The first choice is cooling down: the other may go if it is ready now.
    if (LauncherFree(view(second), arms)) return second;
    return BotWeapon::None;
}

}  // namespace

BotWeapon ChooseWeapon(TargetKind kind, EntityTechnicalType technical, WeaponFilter filter, const ArmsView& arms,
                       float hitPoints) {
    const bool gunUsable = filter != WeaponFilter::NoGun && arms.gun.has();
    const bool gunWorks = gunUsable && arms.gunInReach;
    // Beyond the rounds' flight for now: what the gun can do once the unit comes closer is not
    // spent from the few launcher rounds.
    const bool gunLater = gunUsable && !arms.gunInReach;
    // Rockets that cannot reach the unit count as none: then the gun does the work.
    const bool anyLauncher = (arms.hydra.has() && arms.hydraInReach) || arms.hellfire.has();
    switch (kind) {
        case TargetKind::None:
            return BotWeapon::None;
        case TargetKind::Missile:
            // Only the gun's stream stands a chance against something that fast.
            if (gunWorks) return BotWeapon::Gun;
            if (gunLater) return BotWeapon::None;
            return LauncherFree(arms.hydra, arms) ? BotWeapon::Hydra : BotWeapon::None;
        case TargetKind::Soldier:
            if (gunWorks) return BotWeapon::Gun;
            if (gunLater) return BotWeapon::None;
            return Launchers(BotWeapon::Hydra, BotWeapon::Hellfire, arms);
        case TargetKind::Vehicle:
            break;
    }
    if (!anyLauncher) return gunWorks ? BotWeapon::Gun : BotWeapon::None;
    if (gunUsable && arms.gunDamage > 0.f && std::isfinite(hitPoints)) {
        const float rounds = std::ceil(hitPoints / arms.gunDamage);
        if (rounds <= kGunRoundsForVehicle && float(arms.gun.ammo) >= rounds)
            return gunWorks ? BotWeapon::Gun : BotWeapon::None;
    }
    // Armour, aircraft and anything as tough want the heavy, laser-riding missile; light vehicles
    // the rockets, which fly fast enough straight along the view to be led onto them.
    const bool heavy = technical == EntityTechnicalType::TrackedVehicle || technical == EntityTechnicalType::AirBorn ||
                       (std::isfinite(hitPoints) && hitPoints > kHeavyHitPoints);
    return !heavy ? Launchers(BotWeapon::Hydra, BotWeapon::Hellfire, arms)
                  : Launchers(BotWeapon::Hellfire, BotWeapon::Hydra, arms);
}

}  // namespace game
