#pragma once
// The shaders the renderer provides, by name. Data only: materials name their shader, and code
// that swaps shaders asks here whether one exists. The renderer backend registers what it
// compiled; until then the built-in names below stand in for it.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ShaderRegistry {
public:
    // Null when no shader of that name exists.
    static const std::string* Find(std::string_view name);
    static bool Exists(std::string_view name) { return Find(name) != nullptr; }
    static void Register(std::string_view name);
    static void Unregister(std::string_view name);
    // Back to the built-in names only.
    static void Reset();
    static const std::vector<std::string>& Names();

    static constexpr std::string_view kBuiltIn[] = {
        "Mobile/Diffuse",
        "Mobile/Diffuse_Emissive",
        "Mobile/Particles/Additive",
        "Unlit/Color",
        "UI/Default",
        "Nature/Terrain",
        "Nature/Road",
    };
};

}  // namespace engine
