#pragma once
// Shared fixture of the core tests: a fresh world per test and a component that writes each
// lifecycle call it receives into one ordered journal ("A.Awake", "B.OnEnable", ...).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace coretest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

inline void Note(const std::string& entry) {
    Journal().push_back(entry);
}

// Returns the journal and starts a new one.
inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> j;
    j.swap(Journal());
    return j;
}

class Recorder : public engine::Component {
public:
    explicit Recorder(std::string label = "R", bool frames = false) : label(std::move(label)), frames(frames) {}

    std::string label;
    bool frames;  // also note FixedUpdate / Update / LateUpdate

    void Awake() override { Note(label + ".Awake"); }
    void OnEnable() override { Note(label + ".OnEnable"); }
    void Start() override { Note(label + ".Start"); }
    void FixedUpdate() override {
        if (frames) Note(label + ".FixedUpdate");
    }
    void Update() override {
        if (frames) Note(label + ".Update");
    }
    void LateUpdate() override {
        if (frames) Note(label + ".LateUpdate");
    }
    void OnDisable() override { Note(label + ".OnDisable"); }
    void OnDestroy() override { Note(label + ".OnDestroy"); }
};

class CoreTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        engine::Engine::ClearHooks();
        engine::Engine::Reset(1234);
        Journal().clear();
    }
    void TearDown() override {
        engine::Engine::ClearHooks();
        engine::Engine::Reset(0);
        Journal().clear();
    }

    static void Frames(int n = 1, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }
};

}  // namespace coretest
