#include "ArrivalProfile.h"

#include <algorithm>
#include <array>

#include "profile/Player.h"

namespace app {

namespace {

// About 300 + 250 × k cash per first clear of level k: Hydra (1,000) is bought after level 2 and
// Hellfire (10,000) after level 7; what is left goes to one upgrade a level of each owned weapon.
constexpr std::array<Loadout, 10> kArrival{{
    {1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {4, 2, 0}, {5, 3, 0},
    {6, 4, 0}, {7, 5, 0}, {8, 5, 1}, {9, 6, 2}, {10, 7, 3},
}};

}  // namespace

Loadout ArrivalLoadout(int level) {
    if (level <= 1) return kArrival.front();
    if (level <= int(kArrival.size())) return kArrival[size_t(level - 1)];
    Loadout l = kArrival.back();
    const int extra = level - int(kArrival.size());
    l.gun += extra;
    l.hydra += extra;
    l.hellFire += extra;
    return l;
}

void ProvisionForLevel(game::Player& player, int level) {
    if (level <= player.CurrentLevel) return;
    player.CurrentLevel = level;
    while (int(player.Levels.size()) < level) player.Levels.emplace_back();
    const Loadout l = ArrivalLoadout(level);
    player.gunData.Level = std::max(player.gunData.Level, l.gun);
    player.hydraData.Level = std::max(player.hydraData.Level, l.hydra);
    player.hellFireData.Level = std::max(player.hellFireData.Level, l.hellFire);
}

}  // namespace app
