#pragma once
// Holds the level number the loader scene is to open; lives across scenes, one per run.

#include <cstdint>
#include <string_view>

#include "Common.h"

namespace game {

class LevelDataSingleton : public Component {
public:
    static inline Ref<LevelDataSingleton> Instance;

    int32_t LevelNumber = 1;

    void Awake() override;

    std::string_view ClassName() const override { return "LevelDataSingleton"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
