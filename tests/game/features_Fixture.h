#pragma once
// A profile in a save folder of its own on a frozen clock, with the game's content loaded (the
// cards, the supply drops, the store, the daily calendar and missions).

#include "Boot.h"
#include "GameData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "profile_Fixture.h"

namespace game::testing {

class FeaturesFixture : public ProfileFixture {
protected:
    static void SetUpTestSuite() {
        RegisterGameClasses();
        Log::SetQuiet(true);
        LoadGameData();
    }
    void SetUp() override {
        ProfileFixture::SetUp();
        engine::Random::InitState(7);
    }
    bool Saw(std::string_view call) const {
        for (const std::string& c : view.calls)
            if (c == call) return true;
        return false;
    }
};

}  // namespace game::testing
