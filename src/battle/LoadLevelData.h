#pragma once
// Finds a level's data by number through the asset loader ("Level_{n}").
//
//     auto load = LoadLevelData::Load(7);
//     co_await Until([load] { return load->isDone(); });
//     if (LevelData* data = load->levelData) ...

#include <memory>
#include <string>

#include "Common.h"

namespace game {

class LevelData;

class LoadLevelData {
public:
    struct Result {
        std::string address;
        bool done = false;
        LevelData* levelData = nullptr;  // none when the load failed
        // Raised once, on the main thread, in a later frame than the request.
        Event<LevelData*> completed;

        bool isDone() const { return done; }
    };

    static std::shared_ptr<Result> Load(int levelNumber);
};

}  // namespace game
