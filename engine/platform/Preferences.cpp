/*
 * Collects changed strings in a waiting document until Save passes them to the save facility's
 * preferences file. Reads look at the waiting values first and then at the file, so a value is
 * visible as soon as it is set.
 */
#include "engine/platform/Preferences.h"

#include <SDL.h>

#include "engine/platform/SaveFile.h"

namespace engine {
namespace {

// Values wait here until Save(), as the preference store of a phone does.
SaveDocument& Pending() {
    static SaveDocument doc = SaveDocument::object();
    return doc;
}

const SaveSettings kPlain{};

}  // namespace

bool Preferences::HasKey(std::string_view key) {
    return Pending().contains(key) || SaveFiles::KeyExists(key, kFileName, kPlain);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    if (auto it = Pending().find(key); it != Pending().end() && it->is_string()) return it->get<std::string>();
    const SaveDocument* v = SaveFiles::Load(key, kFileName, kPlain);
    if (v && v->is_string()) return v->get<std::string>();
    return std::string(fallback);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Pending()[std::string(key)] = value;
}

void Preferences::DeleteKey(std::string_view key) {
    Pending().erase(std::string(key));
    // Unlike SetString, a removal goes to the save facility at once, without waiting for Save().
    SaveFiles::DeleteKey(key, kFileName, kPlain);
}

void Preferences::Save() {
    // Each call queues the whole file, but a newer version replaces one still waiting.
    for (auto& [key, value] : Pending().items()) SaveFiles::Save(key, value, kFileName, kPlain);
    Pending() = SaveDocument::object();
}

std::string DefaultSaveFolder() {
    char* path = SDL_GetPrefPath("Overhawk", "Overhawk");
    if (!path) return {};
    std::string folder = path;
    // SDL allocated the path, so it is copied first and released with SDL's own function.
    SDL_free(path);
    return folder;
}

}  // namespace engine
