#pragma once
// A battle session stepped frame by frame in a test, as the runners step it: the fixtures of the
// battle's screens and of the cards derive from it.

#include <gtest/gtest.h>

#include <string>

#include "BattleSession.h"
#include "CommandLine.h"
#include "engine/core/Core.h"
#include "engine/platform/Input.h"

class SessionSteps {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    // Starts the battle of `options` from the game's data; reading the content makes a fresh
    // world, so the input layer goes in after it.
    void Begin(bool pressStart) {
        ASSERT_TRUE(session.Begin(options, std::string(OVERHAWK_SOURCE_DIR) + "/data", pressStart));
        engine::Input::Install();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(kFrame);
            ASSERT_TRUE(session.AfterFrame());
        }
    }
    // Until `done` or `limit` frames; true when done.
    template <class F>
    bool Until(F done, int limit = 60 * 60) {
        for (int i = 0; i < limit && !done(); ++i) Frames();
        return done();
    }
    // A key pressed for one frame and let go on the next.
    void Tap(const char* key) {
        engine::Input::SetButton(key, true);
        Frames();
        engine::Input::SetButton(key, false);
        Frames();
    }

    app::Options options;
    app::BattleSession session;
};
