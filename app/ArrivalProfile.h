#pragma once
// A battle started on its own from the command line (no saved profile to read yet) is played
// with what a player has on reaching that level: the weapons and upgrades the first clears of
// the earlier levels pay for. Levels are sized for this loadout.

namespace game {
class Player;
}

namespace app {

struct Loadout {
    int gun = 1;
    int hydra = 0;     // 0: not owned
    int hellFire = 0;  // 0: not owned
};

// The loadout of a player arriving at `level` (1-based; later levels keep the last row's growth).
Loadout ArrivalLoadout(int level);

// Makes `player` one arriving at `level`: that level is the newest, the earlier ones are won, and
// the weapons are those of ArrivalLoadout. A profile already past `level` is left as it is.
void ProvisionForLevel(game::Player& player, int level);

}  // namespace app
