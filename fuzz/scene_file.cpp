// A scene file as `--scene-file` reads it: parsed, built against the game's templates and data
// assets, and put through every rule of the content check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadGameContentOnce();
    fuzz::CheckAndForget([&] {
        app::AddBattleSceneFile("fuzz/input.scene.json", std::string_view(reinterpret_cast<const char*>(data), size));
    });
    return 0;
}
