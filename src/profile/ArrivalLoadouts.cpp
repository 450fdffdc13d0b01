/*
 * Looks up weapon levels for an arrival level and raises a profile to match; Provision does not
 * lower a weapon the player already has.
 */
#include "profile/ArrivalLoadouts.h"

#include <algorithm>

#include "engine/assets/ClassRegistry.h"
#include "profile/Player.h"

namespace game {

void Loadout::Reflect(Fields& f) {
    f("gun", gun);
    f("hydra", hydra);
    f("hellFire", hellFire);
}

Loadout ArrivalLoadouts::At(int level) const {
    if (Levels.empty()) return {};
    if (level <= 1) return Levels.front();
    if (level <= int(Levels.size())) return Levels[size_t(level - 1)];
    // With three rows and level 5, extra is 2, so a last row with gun 4 gives gun 6. Weapons at 0
    // in that row rise too.
    Loadout l = Levels.back();
    const int extra = level - int(Levels.size());
    l.gun += extra;
    l.hydra += extra;
    l.hellFire += extra;
    return l;
}

void ArrivalLoadouts::Provision(Player& player, int level) const {
    if (level <= player.CurrentLevel) return;
    player.CurrentLevel = level;
    while (int(player.Levels.size()) < level) player.Levels.emplace_back();
    const Loadout l = At(level);
    // The larger value wins, so upgrades beyond the table are kept.
    player.gunData.Level = std::max(player.gunData.Level, l.gun);
    player.hydraData.Level = std::max(player.hydraData.Level, l.hydra);
    player.hellFireData.Level = std::max(player.hellFireData.Level, l.hellFire);
}

void ArrivalLoadouts::Reflect(Fields& f) {
    f("Levels", Levels);
}

void RegisterProfileClasses() {
    engine::ClassRegistry::Register<ArrivalLoadouts>("ArrivalLoadouts");
}

}  // namespace game
