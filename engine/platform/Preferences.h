#pragma once
// The per-application preference store: a few small texts and numbers under string keys, kept
// in the save folder's "preferences" file (memory only while the save facility has no folder).
// Set* change the value in memory; Save() writes them.

#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static constexpr const char* kFileName = "preferences";

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void Save();
};

// The platform's per-user data folder for the game (created when missing), or empty when the
// platform has none.
std::string DefaultSaveFolder();

}  // namespace engine
