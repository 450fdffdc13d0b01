#pragma once
// The settings file's storage: typed values under keys in an AES-encrypted file of the save
// folder. The password is a build setting (OVERHAWK_SETTINGS_PASSWORD); files written under one
// password are read only under the same one.

#include <optional>
#include <string>
#include <type_traits>

#include "engine/platform/SaveFile.h"

namespace game {

class LocalDataManager {
public:
    static const engine::SaveSettings& setting();

    static bool CheckFileExist(const std::string& fileName);
    static bool CheckKeyExist(const std::string& key, const std::string& fileName);

    // bool, enumeration and float values (and any other number or text).
    template <class T>
    static void SaveData(const std::string& key, T data, const std::string& fileName) {
        if constexpr (std::is_enum_v<T>)
            Put(key, engine::SaveDocument(static_cast<std::underlying_type_t<T>>(data)), fileName);
        else
            Put(key, engine::SaveDocument(data), fileName);
    }

    // Nothing when the file or key is missing, the file cannot be decrypted, or the stored value
    // is not a T (`error` then says which).
    template <class T>
    static std::optional<T> LoadData(const std::string& key, const std::string& fileName,
                                     std::string* error = nullptr) {
        const engine::SaveDocument* v = Get(key, fileName, error);
        if (!v) return std::nullopt;
        if constexpr (std::is_same_v<T, bool>) {
            if (v->is_boolean()) return v->get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            if (v->is_number_integer()) return static_cast<T>(v->get<std::underlying_type_t<T>>());
        } else if constexpr (std::is_floating_point_v<T>) {
            if (v->is_number()) return v->get<T>();
        } else if constexpr (std::is_integral_v<T>) {
            if (v->is_number_integer()) return v->get<T>();
        } else {
            if (v->is_string()) return v->get<T>();
        }
        if (error) *error = "the value under '" + key + "' is of another type";
        return std::nullopt;
    }

private:
    static void Put(const std::string& key, engine::SaveDocument value, const std::string& fileName);
    static const engine::SaveDocument* Get(const std::string& key, const std::string& fileName, std::string* error);
};

}  // namespace game
