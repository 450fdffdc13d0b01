#pragma once
// Names of the files and keys the game keeps between runs.

namespace game::Consts {

// The profile file in the save folder ("Data" and the save facility's extension).
inline constexpr const char* SaveKey = "Data.sav";
// The key of the profile inside it.
inline constexpr const char* PlayerKey = "Player";
// The settings file.
inline constexpr const char* SettingFile = "setting.txt";
// Preference: the UTC date of the last launch.
inline constexpr const char* LastLoginKey = "LastLoginDate";

}  // namespace game::Consts
