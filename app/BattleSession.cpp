#include "BattleSession.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Boot.h"
#include "CardLoadout.h"
#include "ContentGate.h"
#include "HeadlessRunner.h"
#include "battle/GameManager.h"
#include "battle/LevelDataSingleton.h"
#include "battle/LoadLevel.h"
#include "bot/AutoPilot.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "core/LevelData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/platform/SaveFile.h"
#include "engine/ui/Button.h"
#include "forces/ForceFactory.h"
#include "profile/ArrivalLoadouts.h"
#include "profile/Player.h"
#include "screens/DialogBase.h"
#include "screens/GameUiManager.h"
#include "screens/MessagePanel.h"
#include "screens/OfferPopup.h"
#include "screens/PopUpManager.h"
#include "weapons/DroneManager.h"
#include "weapons/EquipmentManager.h"

namespace app {
namespace {

using engine::Engine;
using engine::Log;
using engine::Time;

const char* ResultName(game::GameResult r) {
    switch (r) {
        case game::GameResult::Win:
            return "Win";
        case game::GameResult::LooseFriendDie:
            return "LooseFriendDie";
        case game::GameResult::LooseLowAmmo:
            return "LooseLowAmmo";
        case game::GameResult::None:
            break;
    }
    return "None";
}

std::vector<KillOrder> ParseKills(const std::vector<std::string>& specs) {
    std::vector<KillOrder> out;
    for (const std::string& s : specs) {
        const size_t at = s.rfind('@');
        KillOrder k{s.substr(0, at), std::stod(s.substr(at + 1))};
        out.push_back(k);
    }
    std::stable_sort(out.begin(), out.end(), [](const KillOrder& a, const KillOrder& b) { return a.time < b.time; });
    return out;
}

// Debug kills go through the unit's own health, like any other damage. A name may also be a
// prop's (a mine or a fuel tank set off on cue); "all" is every enemy.
void ApplyKill(const KillOrder& k) {
    game::EntityManager* registry = game::EntityManager::Instance.Get();
    if (!registry) return;
    std::vector<engine::Ref<game::Entity>> enemies = registry->Enemies();
    const std::vector<engine::Ref<game::Entity>>& props = registry->GameElements();
    if (k.what != "all") enemies.insert(enemies.end(), props.begin(), props.end());
    int count = 0;
    for (const auto& ref : enemies) {
        game::Entity* e = ref.Get();
        if (!e || !e->health || e->health->isDead) continue;
        if (k.what != "all" && e->Name() != k.what) continue;
        e->health->TakeDamage(std::numeric_limits<int32_t>::max() / 2);
        ++count;
    }
    Log::Info("Debug kill '{}': {} enemies", k.what, count);
}

}  // namespace

namespace {
bool& CheckPending() {
    static bool pending = false;
    return pending;
}
}  // namespace

bool PrepareContent(const Options& o, const std::string& dataDir, bool checkAfterFirstFrame) {
    Log::SetTimePrefix(o.logTime);
    Log::SetQuiet(o.quiet);
    std::string error;
    CheckPending() = false;
    if (!game::Boot(dataDir, o.seed, error)) {
        std::fprintf(stderr, "overhawk: the content in '%s' has problems:\n%s", dataDir.c_str(), error.c_str());
        return false;
    }
    // Scenes are parsed as they are loaded: the player's game checks all of it once per content
    // version (a hermetic run finds a broken scene when it loads it).
    if (engine::SaveFiles::InMemory()) return true;
    CheckPending() = true;
    return checkAfterFirstFrame || FinishContentCheck(o, dataDir);
}

bool FinishContentCheck(const Options& o, const std::string& dataDir) {
    if (!std::exchange(CheckPending(), false)) return true;
    engine::ContentReport report;
    CheckContentOnce(o, dataDir, report);
    if (report.ok()) return true;
    std::fprintf(stderr, "overhawk: the content in '%s' has problems:\n%s", dataDir.c_str(), report.ToString().c_str());
    return false;
}

bool BattleSession::Begin(const Options& o, const std::string& dataDir, bool pressStart) {
    pressStart_ = pressStart;
    vision_ = o.vision;
    if (engine::SaveFiles::InMemory()) {
        // Nothing is saved: each battle is a new player's, as in a run of its own. A profile an
        // earlier battle of this process left (its rewards, the next level opened, so no arrival
        // loadout) would play this one with other weapons. Reading the content starts the new
        // profile as a launch does.
        engine::SaveFiles::SetFolder({});
        game::Player::ClearCurrent();
    }
    const CheckedContent content = LoadCheckedContent(o, dataDir);
    if (!content.report.ok()) {
        PrintProblems(content.report);
        return false;
    }
    if (!o.sceneFile.empty()) {
        sceneName_ = content.sceneName;
        if (engine::SceneManager::GetBuildIndexByName(sceneName_) < 0) {
            std::vector<std::string> build = engine::SceneManager::BuildList();
            build.push_back(sceneName_);
            engine::SceneManager::SetBuildList(build);
        }
    } else {
        levelNumber_ = o.level.value_or(1);
        sceneName_ = "Level " + std::to_string(levelNumber_);
        if (engine::SceneManager::GetBuildIndexByName(sceneName_) < 0) {
            std::fprintf(stderr, "overhawk: there is no level %d (see --list-levels)\n", levelNumber_);
            return false;
        }
    }

    if (levelNumber_ > 0 && game::Player::CurrentPlayer && !engine::SaveFiles::InMemory()) {
        // A saved profile plays with what it owns, and only the levels it has opened.
        const game::Player& player = *game::Player::CurrentPlayer;
        if (levelNumber_ > player.CurrentLevel) {
            std::fprintf(stderr, "overhawk: level %d is not open in the saved profile (its newest level is %d)\n",
                         levelNumber_, player.CurrentLevel);
            return false;
        }
    } else if (levelNumber_ > 0 && game::Player::CurrentPlayer) {
        // Nothing is saved: the battle is played with the loadout of a player arriving there.
        const auto* table = engine::AssetDatabase::Get<game::ArrivalLoadouts>(game::ArrivalLoadouts::kAddress);
        if (!table) {
            std::fprintf(stderr,
                         "overhawk: the content in '%s' has no data asset 'ArrivalLoadouts' (profile/arrival.json)\n",
                         dataDir.c_str());
            return false;
        }
        game::Player& player = *game::Player::CurrentPlayer;
        if (engine::SaveFiles::InMemory()) {
            // Nothing is saved: the battle is played with the loadout of a player arriving there.
            table->Provision(player, levelNumber_);
        } else if (levelNumber_ > player.CurrentLevel) {
            std::fprintf(stderr, "overhawk: level %d is not open in the saved profile (its newest level is %d)\n",
                         levelNumber_, player.CurrentLevel);
            return false;
        }
    }
    if (!o.equip.empty() && game::Player::CurrentPlayer) {
        std::string error;
        if (!EquipCards(o.equip, *game::Player::CurrentPlayer, error)) {
            std::fprintf(stderr, "overhawk: %s\n", error.c_str());
            failureStatus_ = 2;
            return false;
        }
        reportSupports_ = true;
    }

    engine::SceneManager::loadFailed.Add([this](const std::string& e) { loadError_ = e; });
    kills_ = ParseKills(o.kills);
    autoplay_ = o.autoplay;

    // What the start-up page leaves behind: the holder of the pending level number.
    engine::GameObject::Create("LevelDataSingleton")->AddComponent<game::LevelDataSingleton>();
    // ... and the pop-up host, which shows the battle's goal pop-ups.
    engine::Instantiate(engine::TemplateRef{"PopUpHost"});
    StartBackEndClient(o);
    if (levelNumber_ > 0)
        game::LoadLevel::Load(levelNumber_);
    else
        engine::SceneManager::LoadScene(sceneName_);
    return true;
}

bool BattleSession::AfterFrame() {
    if (!loadError_.empty()) {
        std::fprintf(stderr, "overhawk: %s could not be loaded: %s\n", sceneName_.c_str(), loadError_.c_str());
        return false;
    }
    game::GameManager* gm = game::GameManager::Instance.Get();
    const bool inBattle = engine::SceneManager::GetActiveScene().name() == sceneName_;
    if (hooked_ && !inBattle) left_ = true;
    if (!hooked_ && inBattle) {
        if (!gm) {
            std::fprintf(stderr, "overhawk: %s has no GameManager\n", sceneName_.c_str());
            return false;
        }
        OnBattleSceneStarted(*gm);
    }
    // One frame after the load every component has started and the briefing is up.
    if (hooked_ && inBattle && !started_ && battleStartFrame_ >= 0 && Time::frameCount > battleStartFrame_) {
        battleStartFrame_ = -1;
        ApplyVision();
        if (autoplay_ && !game::AutoPilot::Attach()) Log::Warning("--autoplay: this battle has no drone");
        if (pressStart_ && gm) PressStart(*gm);
    }
    for (KillOrder& k : kills_)
        if (!k.done && started_ && Time::time >= k.time) {
            k.done = true;
            ApplyKill(k);
        }
    return true;
}

void BattleSession::OnBattleSceneStarted(game::GameManager& gm) {
    hooked_ = true;
    battleStartFrame_ = Time::frameCount;
    gm.OnEnd.Add(
        [this](game::GameResult r) {
            result_ = r;
            decided_ = true;
        },
        &gm);
    // However the battle starts (the session, a click, a key), the HUD raises onPlay.
    gm.onPlay.Add([this] { started_ = true; }, &gm);
}

void BattleSession::PressStart(game::GameManager& gm) {
    game::GameUiManager* hud = game::GameUiManager::instance.Get();
    if (!hud) {
        // A scene without the battle's screens (a bare test scene) starts as the HUD would.
        gm.onPlay.Raise();
        return;
    }
    if (!hud->PressStart()) {
        Log::Error("The briefing's start button could not be pressed; starting the battle directly");
        hud->StartLevel();
    }
}

void BattleSession::ApplyVision() const {
    if (vision_.empty()) return;
    game::DroneManager* dm = game::DroneManager::Instance.Get();
    if (!dm) {
        Log::Warning("--vision: this battle has no drone manager");
        return;
    }
    if (dm->GrayScale != (vision_ == "gray")) dm->ToggleVision();
}

void BattleSession::Restart() {
    hooked_ = started_ = decided_ = left_ = false;
    battleStartFrame_ = -1;
    result_ = game::GameResult::None;
    Time::timeScale = 1.f;
    if (levelNumber_ > 0)
        game::LoadLevel::Load(levelNumber_);
    else
        engine::SceneManager::LoadScene(sceneName_);
}

void BattleSession::PrintReport(double wallMs, const FrameFigures* frames) const {
    PrintBattleReport(levelNumber_, result_, wallMs, frames, reportSupports_);
}

void PrintBattleReport(int level, game::GameResult result, double wallMs, const FrameFigures* frames,
                       bool withSupports) {
    const game::EntityManager* registry = game::EntityManager::Instance.Get();
    const int kills = registry ? int(registry->KilledEnemies().size()) : 0;
    if (level == 0)
        if (const game::ForceFactory* f = game::ForceFactory::Instance.Get())
            if (const game::LevelData* data = f->levelData.Get()) level = data->LevelNumber();
    const int objective = registry ? registry->ObjectivePercentage() : 0;
    std::printf(
        "{\"level\":%d,\"result\":\"%s\",\"kills\":%d,\"objective\":%d,\"frames\":%d,\"sim_seconds\":%.3f,"
        "\"wall_ms\":%.1f",
        level, ResultName(result), kills, objective, Time::frameCount, double(Time::time), wallMs);
    if (withSupports) {
        const game::EquipmentManager* equipment = game::EquipmentManager::Instance.Get();
        std::printf(",\"supports_used\":%d", equipment ? int(equipment->usedSupports.size()) : 0);
    }
    if (frames && frames->frames > 0) {
        const double fps = frames->seconds > 0.0 ? double(frames->frames) / frames->seconds : 0.0;
        std::printf(",\"drawn_frames\":%d,\"avg_fps\":%.1f,\"draw_calls_per_frame\":%.1f", frames->frames, fps,
                    double(frames->drawCalls) / double(frames->frames));
    }
    if (frames && frames->firstFrameMs > 0.0) std::printf(",\"first_frame_ms\":%.1f", frames->firstFrameMs);
    std::printf("}\n");
    std::fflush(stdout);
}

bool DeclineWinOffer() {
    game::OfferPopup* offer = game::OfferPopup::Showing();
    if (!offer) return false;
    const game::DialogBase* dialog = offer->gameObject()->GetComponent<game::DialogBase>();
    if (engine::Button* close = dialog ? dialog->CloseButton.Get() : nullptr)
        close->Press();
    else
        offer->Close();
    // The question is the host's newest panel: its cancel button is "لازم ندارم!".
    game::PopUpManager* host = game::PopUpManager::Instance.Get();
    engine::GameObject* panels = host ? host->PanelsParent.Get() : nullptr;
    game::MessagePanel* question = nullptr;
    if (panels)
        for (engine::Transform* child : panels->transform().Children())
            if (auto* box = child->gameObject()->GetComponent<game::MessagePanel>();
                box && child->gameObject()->activeSelf())
                question = box;
    if (engine::Button* no = question ? question->CancelButton.Get() : nullptr) no->Press();
    return true;
}

}  // namespace app
