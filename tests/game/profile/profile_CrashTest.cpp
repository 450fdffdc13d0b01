#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "engine/platform/SaveFile.h"
#include "profile/Consts.h"
#include "profile/Player.h"
#include "profile/PlayerStore.h"

namespace game::testing {
namespace {
namespace fs = std::filesystem;

// The n-th profile of the loop: its size changes with n, so a half-written file cannot pass.
engine::SaveDocument NthProfile(int n) {
    Player p;
    p.Gold = n;
    p.Cash = 300 + 7 * n;
    p.UnlockedCards.assign(size_t(n % 40), CardData{"Buff_Gun_StrikeOut", n});
    engine::SaveDocument doc = engine::SaveDocument::object();
    doc[Consts::PlayerKey] = ProfileToJson(p);
    return doc;
}

[[noreturn]] void SaveForever(const std::string& path, int from, int reportFd) {
    for (int n = from + 1;; ++n) {
        std::string error;
        const std::string bytes = engine::SaveFormat::Encode(NthProfile(n), ProfileSaveSettings());
        if (!engine::SaveFiles::WriteFileAtomically(path, bytes, error)) _exit(3);
        if (::write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// A child saves a changing profile as fast as it can and is killed at a random moment, a
// thousand times over. After every kill the profile loads, with nothing kept aside, and is the
// last save the child finished or the one it was finishing.
TEST(ProfileCrash, AProfileKilledWhileSavingAlwaysLoadsAsOneOfItsLastSaves) {
    const fs::path dir = fs::temp_directory_path() / ("overhawk-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / Consts::SaveKey).string();
    std::string error;
    ASSERT_TRUE(engine::SaveFiles::WriteFileAtomically(
        path, engine::SaveFormat::Encode(NthProfile(0), ProfileSaveSettings()), error));

    std::mt19937 rng(20270102);
    // Delays spread evenly on a log scale from 20 µs to 12 ms: most kills land inside the first
    // write (the temporary file, its fsync, the backup link, the rename), some after a few saves.
    std::uniform_real_distribution<double> logDelayUs(std::log(20.0), std::log(12000.0));
    int last = 0;
    int landedOnInFlight = 0;
    // The sanitizer build forks and tears down its processes far more slowly: it checks the
    // same path with fewer kills.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kKills = 150;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    constexpr int kKills = 150;
#else
    constexpr int kKills = 1000;
#endif
#else
    constexpr int kKills = 1000;
#endif
    for (int k = 0; k < kKills; ++k) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        int n = 0;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(path, last, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(useconds_t(std::exp(logDelayUs(rng))));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        while (::read(fds[0], &n, sizeof n) == sizeof n) last = n;
        ::close(fds[0]);

        engine::SaveFiles::SetFolder(dir.string());
        StoredProfile stored = LoadStoredProfile();
        ASSERT_EQ(stored.state, StoredProfile::State::Loaded) << "kill " << k << ": " << stored.reason;
        ASSERT_FALSE(stored.fromBackup) << "kill " << k;
        engine::SaveDocument loaded = engine::SaveDocument::object();
        loaded[Consts::PlayerKey] = ProfileToJson(*stored.player);
        const int gold = stored.player->Gold;
        ASSERT_TRUE(gold == last || gold == last + 1) << "kill " << k << ": loaded " << gold << ", last save " << last;
        ASSERT_EQ(loaded, NthProfile(gold)) << "kill " << k;
        if (gold == last + 1) ++landedOnInFlight;
        last = gold;
    }
    engine::SaveFiles::SetFolder("");
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("unreadable"), std::string::npos) << e.path();
    RecordProperty("saves", last);
    RecordProperty("kills_after_the_rename", landedOnInFlight);
    std::printf("%d kills, %d saves completed, %d kills landed after a rename and before its report\n", kKills, last,
                landedOnInFlight);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
