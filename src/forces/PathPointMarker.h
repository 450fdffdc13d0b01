#pragma once
// Marks one point of a unit's path (or a destination) placed in the scene.

#include <string_view>

#include "Common.h"

namespace game {

class PathPointMarker : public Component {
public:
    std::string_view ClassName() const override { return "PathPointMarker"; }
};

}  // namespace game
