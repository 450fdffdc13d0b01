#pragma once
// What a player owns on reaching each level, for a battle started on its own (no saved profile
// to read): the weapons and upgrades the first clears of the earlier levels pay for. The table is
// content (data/profile/arrival.json); levels are sized for it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "Common.h"

namespace game {

class Player;

struct Loadout {
    int32_t gun = 1;
    int32_t hydra = 0;     // 0: not owned
    int32_t hellFire = 0;  // 0: not owned

    void Reflect(Fields& f);
};

class ArrivalLoadouts : public DataAsset {
public:
    static constexpr std::string_view kAddress = "ArrivalLoadouts";

    std::vector<Loadout> Levels;  // row k: arriving at level k + 1

    // The loadout of a player arriving at `level` (1-based; past the last row every weapon gains
    // a level a level). An empty table gives a new player's loadout.
    Loadout At(int level) const;
    // Makes `player` one arriving at `level`: that level is the newest, the earlier ones are won,
    // and the weapons are at least those of At(level). A profile already past `level` is left.
    void Provision(Player& player, int level) const;

    std::string_view ClassName() const override { return "ArrivalLoadouts"; }
    void Reflect(Fields& f) override;
};

// Makes the profile's data classes known to content files.
void RegisterProfileClasses();

}  // namespace game
