#pragma once
// The game's 32 object layers and masks over them.
//
//    0 Default        1 TransparentFX   2 IgnoreRaycast   4 Water        5 UI
//    8 Terrain        9 GroundUnits    10 AirUnits       11 Projectiles  12 Drone
//   13 Props         14 Triggers
//
// The rest are unnamed and free. Queries that are not given a mask use
// Physics::DefaultRaycastLayers (every layer but IgnoreRaycast). In content a mask is written
// by layer names, {"layers": ["Terrain", "GroundUnits"]}, or as bits, {"value": 768}.

#include <initializer_list>
#include <string_view>

namespace engine {

class Fields;

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Terrain = 8;
inline constexpr int GroundUnits = 9;
inline constexpr int AirUnits = 10;
inline constexpr int Projectiles = 11;
inline constexpr int Drone = 12;
inline constexpr int Props = 13;
inline constexpr int Triggers = 14;
inline constexpr int Count = 32;
}  // namespace Layers

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < Layers::Count && (unsigned(value) >> layer) & 1u;
    }

    // Unknown names are skipped with a warning.
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // -1 for a name that is not in the table.
    static int NameToLayer(std::string_view layerName);
    // "" for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);

    void Reflect(Fields& f);
};

}  // namespace engine
