/*
 * Binds the typed load and save templates of the header to the save layer, with one shared
 * settings object for every access to a key.
 */
#include "profile/LocalDataManager.h"

#ifndef OVERHAWK_SETTINGS_PASSWORD
#error "OVERHAWK_SETTINGS_PASSWORD must be set by the build"
#endif

namespace game {

// Built on first use and then shared, so reads and writes use the same password.
const engine::SaveSettings& LocalDataManager::setting() {
    static const engine::SaveSettings s{true, OVERHAWK_SETTINGS_PASSWORD};
    return s;
}

bool LocalDataManager::CheckFileExist(const std::string& fileName) {
    return engine::SaveFiles::FileExists(fileName);
}

bool LocalDataManager::CheckKeyExist(const std::string& key, const std::string& fileName) {
    return engine::SaveFiles::KeyExists(key, fileName, setting());
}

void LocalDataManager::Put(const std::string& key, engine::SaveDocument value, const std::string& fileName) {
    engine::SaveFiles::Save(key, std::move(value), fileName, setting());
}

const engine::SaveDocument* LocalDataManager::Get(const std::string& key, const std::string& fileName,
                                                  std::string* error) {
    const engine::SaveDocument* v = engine::SaveFiles::Load(key, fileName, setting());
    // The report is fetched only after a failed load and only for a caller that wants the reason;
    // it tells an unreadable file from an absent key.
    if (!v && error) {
        const engine::SaveOpenReport r = engine::SaveFiles::OpenReport(fileName, setting());
        *error = r.unreadable ? "'" + fileName + "' " + r.reason : "no key '" + key + "' in '" + fileName + "'";
    }
    return v;
}

}  // namespace game
