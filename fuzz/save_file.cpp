// The readers of what the game keeps on disk or receives: the save-file decoder under the
// profile's and the settings' settings, the profile record and the settings read from a decoded
// file, the compressed copy a restore unpacks, and the launch-date text.
//
// The first byte picks a route: 'F' wraps the rest in a valid plain save file (so the fuzzer
// reaches the profile reader past the checksum), 'S' feeds the rest as the settings file's keys;
// anything else goes through every decoder as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/SaveFile.h"
#include "profile/Consts.h"
#include "profile/FileHelpers.h"
#include "profile/LocalDataManager.h"
#include "profile/Player.h"
#include "profile/PlayerStore.h"
#include "profile/Settings.h"

namespace {

void ReadProfile(const engine::SaveDocument& doc) {
    auto it = doc.find(game::Consts::PlayerKey);
    if (it == doc.end()) return;
    game::Player p;
    std::string reason;
    if (game::ProfileFromJson(*it, p, reason)) (void)game::ProfileToJson(p).dump();
}

void ReadSettings(const engine::SaveDocument& doc) {
    // The keys go into a fresh settings file kept in memory, then every setting is read back.
    engine::SaveFiles::Forget(game::Consts::SettingFile);
    for (auto it = doc.begin(); it != doc.end(); ++it)
        engine::SaveFiles::Save(it.key(), *it, game::Consts::SettingFile, game::LocalDataManager::setting());
    game::Settings::Current() = game::Settings{};
    game::Settings::Load();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetQuiet(true);
        engine::SaveFiles::SetFolder("");  // memory only: the fuzzer never touches the disk
        return true;
    }();
    (void)ready;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::SaveDocument doc;
    std::string error;

    if (!bytes.empty() && (bytes[0] == 'F' || bytes[0] == 'S')) {
        const engine::SaveDocument parsed = engine::SaveDocument::parse(bytes.substr(1), nullptr, false);
        if (!parsed.is_object()) return 0;
        if (bytes[0] == 'S') {
            ReadSettings(parsed);
            return 0;
        }
        const std::string file = engine::SaveFormat::Encode(parsed, game::ProfileSaveSettings());
        if (engine::SaveFormat::Decode(file, game::ProfileSaveSettings(), doc, error)) ReadProfile(doc);
        return 0;
    }

    if (engine::SaveFormat::Decode(bytes, game::ProfileSaveSettings(), doc, error)) ReadProfile(doc);
    if (engine::SaveFormat::Decode(bytes, game::LocalDataManager::setting(), doc, error)) ReadSettings(doc);
    std::string unpacked;
    if (game::FileHelpers::DecompressToMemory(std::string(bytes), unpacked, error) &&
        engine::SaveFormat::Decode(unpacked, game::ProfileSaveSettings(), doc, error))
        ReadProfile(doc);
    (void)engine::WallClock::Parse(bytes);
    return 0;
}
