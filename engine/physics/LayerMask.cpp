/*
 * Converts between layer names and mask bits through one fixed table, where a name's index is its
 * layer number. Code that builds masks by name gets a warning for an unknown one, while loading
 * reports it as a failure on the Fields. Saving prefers names and falls back to raw bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Entries after the listed ones are value-initialized to empty, which marks a layer as unnamed.
constexpr std::array<std::string_view, Layers::Count> kNames = {
    "Default",     "TransparentFX", "IgnoreRaycast", "",      "Water", "UI",       "", "", "Terrain",
    "GroundUnits", "AirUnits",      "Projectiles",   "Drone", "Props", "Triggers",
};

// Unknown names are skipped; `unknown` gets the first of them.
template <class Names>
int MaskFromNames(const Names& names, std::string* unknown = nullptr) {
    // Bits are ORed, so duplicates do no harm: Water and Terrain give 16 | 256 = 272.
    int bits = 0;
    for (const auto& n : names) {
        const int layer = LayerMask::NameToLayer(n);
        if (layer >= 0)
            bits |= 1 << layer;
        else if (unknown && unknown->empty())
            *unknown = n;
        else if (!unknown)
            Log::Warning("LayerMask: unknown layer \"{}\"", std::string_view(n));
    }
    return bits;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    return MaskFromNames(layerNames);
}

int LayerMask::NameToLayer(std::string_view layerName) {
    // Without this check an empty name would match the first unnamed layer, 3.
    if (layerName.empty()) return -1;
    for (int i = 0; i < Layers::Count; ++i)
        if (kNames[size_t(i)] == layerName) return i;
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Layers::Count) return {};
    return kNames[size_t(layer)];
}

void LayerMask::Reflect(Fields& f) {
    if (f.Reading()) {
        // Names win over bits when content gives both; an absent or empty list leaves the bits.
        f("value", value);
        std::vector<std::string> names;
        f("layers", names);
        if (names.empty()) return;
        std::string unknown;
        value = MaskFromNames(names, &unknown);
        // The mask has already been set from the known names when the failure is reported.
        if (!unknown.empty()) f.Fail("unknown layer \"" + unknown + "\"");
        return;
    }
    std::vector<std::string> names;
    // One unnamed bit rules out the list, because names win on loading and that bit would be lost:
    // 768 is saved as Terrain and GroundUnits, but 776 also has bit 3 and is saved as a number.
    bool allNamed = value != 0;
    for (int i = 0; i < Layers::Count && allNamed; ++i) {
        if (!Contains(i)) continue;
        if (kNames[size_t(i)].empty())
            allNamed = false;
        else
            names.emplace_back(kNames[size_t(i)]);
    }
    // Empty masks and bits without names are written as bits.
    if (allNamed)
        f("layers", names);
    else
        f("value", value);
}

}  // namespace engine
