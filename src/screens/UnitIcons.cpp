#include "screens/UnitIcons.h"

#include <array>

#include "engine/render/SpriteAtlas.h"

namespace game {

void InstallUnitIconShapes() {
    using engine::SpriteShape;
    // In order: the first word found in the kind's name decides ("halo" is a helicopter here,
    // though the atlas draws other "halo" sprites as rings).
    static constexpr std::array<engine::SpriteAtlas::WordRule, 24> kUnits{{
        {"soldier", SpriteShape::Infantry}, {"forces", SpriteShape::Infantry},   {"humvee", SpriteShape::Wheeled},
        {"jeep", SpriteShape::Wheeled},     {"truck", SpriteShape::Wheeled},     {"jammer", SpriteShape::Wheeled},
        {"movable", SpriteShape::Wheeled},  {"luncher", SpriteShape::Wheeled},   {"launcher", SpriteShape::Wheeled},
        {"tank", SpriteShape::Tracked},     {"apc", SpriteShape::Tracked},       {"afv", SpriteShape::Tracked},
        {"heli", SpriteShape::Helicopter},  {"bird", SpriteShape::Helicopter},   {"halo", SpriteShape::Helicopter},
        {"hawk", SpriteShape::Helicopter},  {"apache", SpriteShape::Helicopter}, {"plane", SpriteShape::Plane},
        {"boat", SpriteShape::Boat},        {"digny", SpriteShape::Boat},        {"destroyer", SpriteShape::Boat},
        {"torpedo", SpriteShape::Missile},  {"missle", SpriteShape::Missile},    {"missile", SpriteShape::Missile},
    }};
    engine::SpriteAtlas::SetFamilyRules("icons/units/", kUnits);
}

}  // namespace game
