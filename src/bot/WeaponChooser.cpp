#include "bot/WeaponChooser.h"

namespace game {

namespace {

// A launcher fires when it has a round and is ready, and no guided shot is still on its way:
// that one may already be enough.
bool LauncherFree(const WeaponView& w, const ArmsView& arms) {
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

BotWeapon ChooseWeapon(TargetKind kind, EntityTechnicalType technical, WeaponFilter filter, const ArmsView& arms) {
    const bool gunWorks = filter != WeaponFilter::NoGun && arms.gun.has();
    const bool anyLauncher = arms.hydra.has() || arms.hellfire.has();
    switch (kind) {
        case TargetKind::None:
            return BotWeapon::None;
        case TargetKind::Missile:
            // Only the gun's stream stands a chance against something that fast.
            if (gunWorks) return BotWeapon::Gun;
            return arms.hydra.has() && arms.hydra.ready ? BotWeapon::Hydra : BotWeapon::None;
        case TargetKind::Soldier:
            if (gunWorks) return BotWeapon::Gun;
            return Launchers(BotWeapon::Hydra, BotWeapon::Hellfire, arms);
        case TargetKind::Vehicle:
            break;
    }
    if (!anyLauncher) return gunWorks ? BotWeapon::Gun : BotWeapon::None;
    // Armour and aircraft want the heavy, laser-riding missile; light vehicles the rockets, once
    // the rockets are guided: unguided they crawl far too slowly to reach a moving one first.
    const bool heavy = technical == EntityTechnicalType::TrackedVehicle || technical == EntityTechnicalType::AirBorn;
    return !heavy && arms.hydraGuided ? Launchers(BotWeapon::Hydra, BotWeapon::Hellfire, arms)
                                      : Launchers(BotWeapon::Hellfire, BotWeapon::Hydra, arms);
}

}  // namespace game
