/*
 * The fixture gives a test its own save folder, a stopped clock, a new current profile and two
 * recorders, one for presenter calls and one for resource reports. SetUp connects these to
 * Player's static hooks and TearDown takes them off again, since both hooks point into the fixture
 * object. Relaunch and Stored are the two ways back from disk: the first replaces the profile in
 * use, the second reads a separate copy and leaves p alone.
 */
#pragma once
// A profile kept in a real save folder of its own, on a frozen wall clock, with the header's
// calls and the analytics reports recorded.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/SaveFile.h"
#include "profile/Consts.h"
#include "profile/Player.h"
#include "profile/PlayerStore.h"

namespace game::testing {

namespace fs = std::filesystem;
using engine::WallClock;

// Calls become lines of text in the order they arrive, so a test can compare a whole sequence at
// once. Currencies appear as their enumerator's number.
class RecordingPresenter : public IPlayerPresenter {
public:
    std::vector<std::string> calls;
    void ShowFloatingMessage(std::string_view text) override { calls.push_back("message " + std::string(text)); }
    void PlayCollectEffect(ResourceCurrency c, int icons) override {
        calls.push_back("collect " + std::to_string(int(c)) + " x" + std::to_string(icons));
    }
    // Seconds are cut to a whole number: an animation of 1.5 seconds is recorded as "in 1s".
    void AnimateBalance(ResourceCurrency c, int32_t from, int32_t to, float seconds) override {
        calls.push_back("animate " + std::to_string(int(c)) + " " + std::to_string(from) + "->" + std::to_string(to) +
                        " in " + std::to_string(int(seconds)) + "s");
    }
    void RefreshHeader() override { calls.push_back("refresh"); }
};

class ProfileFixture : public ::testing::Test {
protected:
    static constexpr engine::Ticks kStart = 638'700'000'000'000'000;  // 2024-12-17T02:40:00Z

    // The process id and the test's name keep runs side by side out of each other's folder. The
    // clock is frozen and the hooks are set before CreateNew, so the profile starts on the frozen
    // time.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("overhawk-profile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        engine::SaveFiles::SetFolder(dir.string());
        WallClock::Freeze(kStart);
        token = Player::onResource.Add([this](const ResourceReport& r) { reports.push_back(r); });
        Player::presenter = &view;
        p = &Player::CreateNew();
    }

    // The hooks are removed before CreateNew, so the profile made for whatever runs next reports
    // nothing to this fixture.
    void TearDown() override {
        Player::presenter = nullptr;
        Player::onResource.Remove(token);
        WallClock::Unfreeze();
        engine::SaveFiles::SetFolder("");
        fs::remove_all(dir);
        Player::CreateNew();
    }

    // A new run of the game: what the folder holds is read again, as at start-up.
    Player& Relaunch() {
        // p is taken again from CurrentPlayer because InitPlayer may install another object. Use
        // the returned reference, not one held from before.
        engine::SaveFiles::SetFolder(dir.string());
        Player::InitPlayer();
        p = Player::CurrentPlayer;
        return *p;
    }

    // The profile as the file on disk has it now.
    Player Stored() {
        // The flush puts a pending save on disk first. The checks are EXPECT because gtest's
        // ASSERT returns without a value and cannot be used in a function that returns a Player.
        engine::SaveFiles::Flush();
        engine::SaveDocument json;
        std::string reason;
        Player out;
        EXPECT_TRUE(ReadStoredProfileJson(dir.string(), json, reason)) << reason;
        EXPECT_TRUE(ProfileFromJson(json, out, reason)) << reason;
        return out;
    }

    fs::path ProfilePath() const { return dir / Consts::SaveKey; }

    // A missing file gives an empty string, the same as an empty file. Use fs::exists where the
    // difference matters.
    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // rfind with position 0 is a prefix test: for "a.sav" it accepts "a.sav.unreadable-1" but not
    // "b-a.sav.unreadable-1". The order of the result is whatever the directory gives.
    std::vector<fs::path> KeptCopies(const std::string& file) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind(file + ".unreadable-", 0) == 0) out.push_back(e.path());
        return out;
    }

    fs::path dir;
    Player* p = nullptr;
    RecordingPresenter view;
    std::vector<ResourceReport> reports;
    engine::EventToken token = 0;
};

}  // namespace game::testing
