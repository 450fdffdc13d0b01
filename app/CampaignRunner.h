#pragma once
// The campaign pilot: from the profile as it stands (a new one in an empty save folder) it plays
// the game through the front door as a careful player would, mission after mission until the
// last level is won: it flies each battle, retries a lost one, claims the goals it completed,
// unlocks and upgrades weapons, opens card slots and equips what it owns, and waits for energy
// when it has none. Days pass every few battles: it claims the daily reward and missions and
// spends its gold on supply drops. One JSON line per battle, then one with the totals. The game's balance
// check: where the economy cannot carry such a player, the totals show it.

#include <string>

#include "CommandLine.h"

namespace app {

int RunHeadlessCampaign(const Options& options, const std::string& dataDir);

}  // namespace app
