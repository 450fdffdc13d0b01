/*
 * Holds the fixed list of built-in screen shaders and searches it by exact name. A shader's id is
 * its position in that list, so reordering the names changes the ids that screen passes carry.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {

const std::vector<std::string_view>& BuiltInScreenShaders() {
    static const std::vector<std::string_view> names{"Screen/Copy", "Screen/Monitor", "Screen/Vignette",
                                                     "Screen/Scanlines"};
    return names;
}

bool IsBuiltInScreenShader(std::string_view name) {
    const auto& names = BuiltInScreenShaders();
    return std::find(names.begin(), names.end(), name) != names.end();
}

int ScreenShaderId(std::string_view name) {
    const auto& names = BuiltInScreenShaders();
    const auto it = std::find(names.begin(), names.end(), name);
    return it != names.end() ? int(it - names.begin()) : -1;
}

}  // namespace engine
