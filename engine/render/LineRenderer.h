#pragma once
// A straight line strip as data, in world space: drawn while the component is enabled.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class LineRenderer final : public Component {
public:
    std::vector<Vec3> positions{Vec3(0.f), Vec3(0.f)};
    Color color{1.f, 0.f, 0.f, 1.f};
    float width = 0.05f;
    LineTexture texture = LineTexture::Plain;
    // Added to the texture coordinates (one unit spans the whole strip), as a material's
    // texture offset: a component moving it scrolls the texture along the line.
    Vec2 textureOffset{0.f};

    int positionCount() const { return int(positions.size()); }
    // Out-of-range indices are ignored (reads give zero), so a per-frame caller never allocates.
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;

    std::string_view ClassName() const override { return "LineRenderer"; }
    void Reflect(Fields& f) override;
};

}  // namespace engine
