// Saving a full profile: every card owned (the 27 slots filled, the rest in the card list), ten
// levels of goal records, today's daily missions, tutorial marks and bought offers.
//  - SavePlayer: what the main thread pays per save (the record to JSON, the file encoded, the
//    write handed to the save thread); the file's size is the "file_bytes" counter.
//  - the save thread's crash-safe write of that file (temporary file, fsync, backup, rename).
//  - SavePlayer with no save folder (tests and headless runs).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/platform/SaveFile.h"
#include "profile/Consts.h"
#include "profile/Player.h"
#include "profile/PlayerStore.h"

namespace {

namespace fs = std::filesystem;
using game::Player;

constexpr int kCards = 64;  // more than the catalogue holds

Player& FullProfile() {
    Player& p = Player::CreateNew();
    p.CurrentLevel = 10;
    p.Levels.resize(10);
    for (size_t i = 0; i < p.Levels.size(); ++i) {
        p.Levels[i].CompletionPercentage = 100;
        for (game::GoalData& g : p.Levels[i].Goals) g.Progress = float(i * 10 + size_t(g.Order)) * 0.97f;
    }
    int card = 0;
    for (game::EquipmentType t :
         {game::EquipmentType::Gun, game::EquipmentType::Hydra, game::EquipmentType::Hellfire,
          game::EquipmentType::Drone, game::EquipmentType::Reinforcement, game::EquipmentType::SuperWeapon})
        for (game::Slot& s : p.GetEquipmentsData(t)->Slots) {
            s.isLocked = false;
            s.hasSelectedBuff = true;
            const game::CardData c{"Buff_Card_Number_" + std::to_string(card++), 7};
            s.SelectedCardData = c;
            s.SelectedCardId = c.ID;
        }
    while (card < kCards) p.UnlockedCards.push_back({"Buff_Card_Number_" + std::to_string(card++), 12});
    p.gunData.Level = 40;
    p.hydraData.Level = 30;
    p.hellFireData.Level = 20;
    for (int i = 0; i < 5; ++i) p.AllDailyMissions.push_back({i + 1, 50.f, false});
    for (int i = 0; i < 30; ++i) p.SeenOnboardingSteps.insert("onboarding_step_" + std::to_string(i));
    for (int i = 0; i < 10; ++i) p.PurchasedOffers.insert("offer_pack_" + std::to_string(i));
    p.Email = "player@example.org";
    return p;
}

struct Folder {
    fs::path dir = fs::temp_directory_path() / ("overhawk-bench-save-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(dir);
        engine::SaveFiles::SetFolder(dir.string());
    }
    ~Folder() {
        engine::SaveFiles::SetFolder("");
        fs::remove_all(dir);
    }
};

void BM_SavePlayer_MainThread(benchmark::State& state) {
    Folder folder;
    Player& p = FullProfile();
    for (auto _ : state) {
        p.Gold += 1;  // every save carries a change
        Player::SavePlayer();
    }
    engine::SaveFiles::Flush();
    state.counters["file_bytes"] = double(fs::file_size(folder.dir / game::Consts::SaveKey));
    state.counters["disk_writes"] = double(engine::SaveFiles::WritesDone());
    Player::CreateNew();
}
BENCHMARK(BM_SavePlayer_MainThread)->Unit(benchmark::kMicrosecond);

void BM_SaveThread_CrashSafeWrite(benchmark::State& state) {
    Folder folder;
    Player& p = FullProfile();
    engine::SaveDocument doc = engine::SaveDocument::object();
    doc[game::Consts::PlayerKey] = game::ProfileToJson(p);
    const std::string bytes = engine::SaveFormat::Encode(doc, game::ProfileSaveSettings());
    const std::string path = (folder.dir / game::Consts::SaveKey).string();
    std::string error;
    for (auto _ : state)
        if (!engine::SaveFiles::WriteFileAtomically(path, bytes, error)) state.SkipWithError(error.c_str());
    state.counters["file_bytes"] = double(bytes.size());
    Player::CreateNew();
}
BENCHMARK(BM_SaveThread_CrashSafeWrite)->Unit(benchmark::kMicrosecond);

void BM_SavePlayer_NoSaveFolder(benchmark::State& state) {
    engine::SaveFiles::SetFolder("");
    Player& p = FullProfile();
    for (auto _ : state) {
        p.Gold += 1;
        Player::SavePlayer();
    }
    Player::CreateNew();
}
BENCHMARK(BM_SavePlayer_NoSaveFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
