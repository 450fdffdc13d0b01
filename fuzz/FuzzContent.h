#pragma once
// What the content fuzzers share: the game's classes, every content rule and the game's own
// content, loaded once per process; each input is then added, checked and taken back.

#include <cstdlib>
#include <string>

#include "ContentGate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace fuzz {

// OVERHAWK_FUZZ_DATA overrides the folder the build was configured with.
inline std::string DataDir() {
    const char* dir = std::getenv("OVERHAWK_FUZZ_DATA");
    return dir && *dir ? dir : OVERHAWK_FUZZ_DATA_DIR;
}

inline void LoadGameContentOnce() {
    static const bool loaded = [] {
        engine::Log::SetQuiet(true);
        app::Options options;
        options.quiet = true;
        const app::CheckedContent content = app::LoadCheckedContent(options, DataDir());
        if (!content.report.ok()) {
            // A fuzzer on content that is broken already finds nothing new.
            std::fprintf(stderr, "fuzz: the game's content does not pass its check:\n%s",
                         content.report.ToString().c_str());
            std::abort();
        }
        return true;
    }();
    (void)loaded;
}

// Checks one input the way a battle would, then forgets it.
template <class AddFn>
void CheckAndForget(AddFn add) {
    const engine::AssetDatabase::Mark mark = engine::AssetDatabase::Checkpoint();
    add();
    (void)engine::CheckContentFrom(mark.files);
    engine::AssetDatabase::Rollback(mark);
}

}  // namespace fuzz
