#pragma once
// The loader scene's only job: start loading the pending level's battle scene.

#include <string_view>

#include "Common.h"

namespace game {

class LoaderSceneScript : public Component {
public:
    void Start() override;
    void LoadLevel(int LevelNumber);

    std::string_view ClassName() const override { return "LoaderSceneScript"; }
};

}  // namespace game
