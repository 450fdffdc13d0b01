#pragma once
// The ears of the scene. The first enabled listener is the one 3-D sources are heard from;
// without one, 3-D sources play as 2-D.

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    // Master volume (0..1) and a global hold of every source (menus keep their own sounds by
    // not using it).
    static inline float volume = 1.f;
    static inline bool pause = false;

    std::string_view ClassName() const override { return "AudioListener"; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
