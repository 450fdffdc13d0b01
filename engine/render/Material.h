#pragma once
// What a surface looks like, as data: a shader by name, a colour and an emissive "heat" that the
// drone's thermal view reads (0 cold, 1 hottest).

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Fields;

struct Material {
    std::string name;
    std::string shader = "Mobile/Diffuse";
    Color color{1.f, 1.f, 1.f, 1.f};
    float heat = 0.f;

    bool operator==(const Material&) const = default;
    void Reflect(Fields& f);
};

}  // namespace engine
