#pragma once
// Reading and writing the profile in the profile file. A stored profile that cannot be read
// (the file, or the record inside it) is kept aside next to the file and the backup is tried;
// only when both fail does the caller start a new profile. Either way one log line names the
// file and the reason.

#include <memory>
#include <string>

#include "engine/platform/SaveFile.h"

namespace game {

class Player;

// The profile file's save settings: the facility's defaults (not encrypted).
const engine::SaveSettings& ProfileSaveSettings();

struct StoredProfile {
    enum class State { Loaded, Missing, Unreadable };
    State state = State::Missing;
    std::unique_ptr<Player> player;
    std::string reason;  // why it could not be read
    bool fromBackup = false;
};

// The profile under "Player" in the profile file, as the start-up reads it.
StoredProfile LoadStoredProfile();

// The stored record as JSON, or false with the reason (nothing is moved or repaired): for
// --print-profile and tools.
bool ReadStoredProfileJson(const std::string& folder, engine::SaveDocument& out, std::string& reason);

// The profile as it is stored (field names as in the file; SaveData always empty).
engine::SaveDocument ProfileToJson(Player& player);
// The same, written over an earlier form of it in `out` (what SavePlayer keeps).
void WriteProfileJson(Player& player, engine::SaveDocument& out);
// False with the first problem when the record is not a profile.
bool ProfileFromJson(const engine::SaveDocument& json, Player& player, std::string& reason);

}  // namespace game
