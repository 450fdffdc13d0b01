/*
 * Takes the game from the loading page through the menu, a mission and its battle back to the
 * menu, by watching the active scene's name and pressing buttons. Begin comes first, then
 * AfterFrame once after each engine step. A scene change resets a frame counter, and the presses
 * wait for set counts so that the components have started. The battle's end arrives through an
 * event that only stores the result; the stage moves on in AfterFrame. RunHeadlessFlow repeats
 * this on a fixed step until the flow is done, stuck or out of time.
 */
#include "FlowRunner.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "BattleSession.h"
#include "HeadlessRunner.h"
#include "battle/GameManager.h"
#include "bot/AutoPilot.h"
#include "cards/DataRepository.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "features/SupplyDrop.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/DailyMissionView.h"
#include "screens/GameUiManager.h"
#include "screens/Header.h"
#include "screens/InitialPageLoader.h"
#include "screens/MissionPage.h"
#include "screens/SceneHelpers.h"
#include "screens/StorePage.h"
#include "screens/Tab.h"
#include "screens/TabManager.h"

namespace app {
namespace {

using engine::Log;
using engine::SceneManager;
using engine::Time;

constexpr float kFrame = 1.f / 60.f;
// The limit on Time::time when the options give none. In steps of a sixtieth of a second, 1800
// seconds are 108000 frames.
constexpr double kDefaultMaxSeconds = 1800.0;
constexpr double kResultShownSeconds = 2.0;  // the pilot reads the result this long, then collects

bool IsBattleScene(const std::string& name) {
    return name.rfind("Level ", 0) == 0;
}

// A missing button is passed over silently, so callers have to test afterwards whether the press
// had an effect.
void Press(engine::Button* b) {
    if (b) b->Press();
}

}  // namespace

void FlowDriver::Begin(const Options& o, bool pressForPlayer) {
    options_ = o;
    press_ = pressForPlayer;
    // The address and the back-end client are set up before scene 0 is loaded, so that its first
    // page finds them ready.
    game::InitialPageLoader::urlOverride = o.versionUrl;
    StartBackEndClient(o);
    SceneManager::LoadScene(0);
}

std::string FlowDriver::MenuState() {
    // Before a profile exists there is no current player, and the numbers are printed as 0. The
    // doubled braces in the format are fmt's way to write a single one.
    const game::Player* p = game::Player::CurrentPlayer;
    return fmt::format("{{\"screen\":\"{}\",\"gold\":{},\"cash\":{},\"energy\":{},\"current_level\":{}}}",
                       SceneManager::GetActiveScene().name(), p ? p->Gold : 0, p ? p->Cash : 0, p ? p->Energy : 0,
                       p ? p->CurrentLevel : 0);
}

void FlowDriver::OnSceneChanged() {
    if (scene_ == "MainMenu") {
        // Only the first arrival moves on from Loading. On the return from a battle the stage must
        // stay Result or Back, because AfterFrame turns those into Done.
        if (stage_ == Stage::Loading) stage_ = Stage::Menu;
    } else if (IsBattleScene(scene_)) {
        stage_ = Stage::Battle;
        // Cleared for each battle, so that AfterFrame hooks the new scene's manager and an old
        // result can't end the new battle.
        hooked_ = decided_ = false;
        result_ = game::GameResult::None;
        // Six is the length of "Level ", so "Level 12" gives 12. A number must follow, since stoi
        // throws without one.
        level_ = std::stoi(scene_.substr(6));
    }
}

void FlowDriver::OpenMenuPage() {
    // Set before anything is opened, so a page that can't be shown is not tried again on later
    // frames.
    menuPageOpened_ = true;
    game::TabManager* tabs = game::TabManager::Instance.Get();
    const std::string& what = options_.menuPage;
    if (what == "message") {
        // The text is Persian for "Coming soon!", under the title "Attention!".
        game::SceneHelpers::ShowMessage("به زودی!", game::MessageBoxButtons::Ok,
                                        {.HasCloseButton = true, .Title = "توجه!"});
        return;
    }
    if (what == "cards" || what == "support") {
        OpenCardPage(what == "support");
        return;
    }
    if (what == "missions") {
        if (tabs) tabs->CloseMainPage(false);
        if (game::DailyMissionView* view = game::DailyMissionView::Instance.Get()) view->ShowPanel(false);
        return;
    }
    if (what == "chest" || what == "drop-info") {
        OpenChest(what == "chest");
        return;
    }
    if (!tabs) return;
    // The calendar may have opened by itself; a player closes it first.
    tabs->CloseMainPage(false);
    // Tabs are matched by object name. "vip" and "mission-1" press the same tabs as "store" and
    // "mission" and do their further step below; "energy" matches no tab and has only its pop-up.
    for (game::Tab* t : engine::FindObjectsOfType<game::Tab>(true))
        if ((what == "settings" && t->Name() == "Settings") || (what == "daily" && t->Name() == "Daily") ||
            ((what == "store" || what == "vip") && t->Name() == "Store") ||
            ((what == "mission" || what == "mission-1") && t->Name() == "Mission"))
            t->Press();
    if (what == "vip")
        if (game::StorePage* store = game::StorePage::Instance.Get(); store && store->VIPButton)
            store->VIPButton->Press();
    if (what == "energy")
        if (game::Header* h = game::Header::Instance.Get()) h->ShowPurchaseEnergyPopUp();
    if (what == "mission-1")
        if (game::MissionPage* page = game::MissionPage::Instance.Get()) {
            page->ChangeSelectedLevelNumber(1);
            page->SetGoalsPanelOpen(true);
        }
}

// The store with its first chest opened free (the reveal comes up over it), or its information.
void FlowDriver::OpenChest(bool open) {
    game::TabManager* tabs = game::TabManager::Instance.Get();
    game::StorePage* store = game::StorePage::Instance.Get();
    // Without the tabs, the store or a first drop, nothing opens and no message is given.
    if (!tabs || !store || store->Drops.empty() || !store->Drops.front()) return;
    tabs->CloseMainPage(false);
    if (game::Tab* t = tabs->StoreTab.Get()) t->Press();
    if (!open) {
        if (engine::Button* info = store->Drops.front()->InfoButton.Get()) info->Press();
        return;
    }
    const auto* drops = engine::AssetDatabase::Get<game::SupplyDropsList>(game::SupplyDropsList::kAddress);
    // The chest's data is looked up by the name of the store's first drop. If the list or the
    // entry is missing, the store stays open without a reveal.
    if (const game::SupplyDropData* d = drops ? drops->Find(store->Drops.front()->DropName) : nullptr)
        game::SupplyDrop(*d).GetSupplyDrop(0, 0, game::CardRarity::Common);
}

// The card page (the weapons', or the drone's and supports') with the --equip cards added to the
// inventory (unsaved, for a look at the page), on the kind of the first of them, which is in the
// preview.
void FlowDriver::OpenCardPage(bool support) {
    game::Player* p = game::Player::CurrentPlayer;
    game::BuffPage* page = nullptr;
    for (game::BuffPage* b : engine::FindObjectsOfType<game::BuffPage>(true))
        if ((dynamic_cast<game::SupportPage*>(b) != nullptr) == support) page = b;
    if (!p || !page) return;
    std::string first;
    for (const std::string& item : options_.equip) {
        // An item is a card id with an optional count: "abc:3" adds three of "abc", and "abc"
        // alone adds one. The count must be a number, since stoi throws otherwise.
        const size_t colon = item.find(':');
        const std::string id = item.substr(0, colon);
        if (!game::DataRepository::GetCard(id)) {
            engine::Log::Error("--equip: no card '{}' (see --list-cards)", id);
            continue;
        }
        p->AddNewCardToUnlockedCards(colon == std::string::npos ? 1 : std::stoi(item.substr(colon + 1)), id);
        // The first id that is a real card decides what the page shows; unknown ids before it are
        // logged and passed over.
        if (first.empty()) first = id;
    }
    page->Open();
    if (first.empty()) return;
    const game::EquipmentType type = game::DataRepository::GetCard(first)->EquipmentType;
    const std::vector<game::EquipmentType>& kinds = page->Kinds();
    // The page switches kind only if it has the card's kind, but the preview is shown either way.
    if (std::find(kinds.begin(), kinds.end(), type) != kinds.end()) page->ShowWeapon(type);
    page->ShowPreview(first, true);
}

bool FlowDriver::AfterFrame() {
    const std::string& active = SceneManager::GetActiveScene().name();
    // The frame in which a new scene is first seen counts as 0, the next as 1. The waits below
    // rely on this.
    if (active != scene_) {
        scene_ = active;
        sceneFrame_ = 0;
        OnSceneChanged();
    } else {
        ++sceneFrame_;
    }
    if (scene_ == "MainMenu") {
        ++menuFrames;
        // Result counts as well as Back, because Back is set only by the driver's own press and a
        // player may leave the battle by hand.
        if ((stage_ == Stage::Back || stage_ == Stage::Result) && sceneFrame_ >= 2) stage_ = Stage::Done;
        if (stage_ != Stage::Menu && stage_ != Stage::Mission) return true;
        // Two frames in, every component of the menu has started.
        if (sceneFrame_ == 2 && !options_.menuPage.empty() && !menuPageOpened_) OpenMenuPage();
        // With a menu page asked for, the driver stays in the menu and starts no mission.
        if (!press_ || !options_.menuPage.empty()) return true;
        if (sceneFrame_ == 2) {
            game::TabManager* tabs = game::TabManager::Instance.Get();
            game::Tab* mission = tabs ? tabs->MissionTab.Get() : nullptr;
            if (!mission) {
                std::fprintf(stderr, "overhawk: the main menu has no mission tab\n");
                return false;
            }
            // The calendar may have opened by itself; a player closes it first.
            tabs->CloseMainPage(false);
            mission->Press();
            stage_ = Stage::Mission;
        } else if (sceneFrame_ == 3) {
            // The tab was pressed one frame earlier, so by now its page must be active; if not,
            // the flow gives up instead of waiting for the time limit.
            game::MissionPage* page = game::MissionPage::Instance.Get();
            if (!page || !page->gameObject()->activeInHierarchy()) {
                std::fprintf(stderr, "overhawk: the mission page did not open\n");
                return false;
            }
            Press(page->StartButton.Get());
            // Loading that hasn't begun right after the press means the start was refused. The
            // message tells a level that doesn't exist from other causes, for which it shows the
            // energy.
            if (!page->LevelIsLoading) {
                if (!game::MissionPage::LevelExists(page->SelectedLevelNumber))
                    std::fprintf(stderr, "overhawk: every level is won: there is no mission %d yet\n",
                                 int(page->SelectedLevelNumber));
                else
                    std::fprintf(stderr, "overhawk: the mission did not start (energy %d)\n",
                                 game::Player::CurrentPlayer ? game::Player::CurrentPlayer->Energy : 0);
                return false;
            }
        }
        return true;
    }
    // Scenes that are neither the menu nor a battle, such as the loading page, are just waited
    // out.
    if (!IsBattleScene(scene_)) return true;
    ++battleFrames;
    game::GameManager* gm = game::GameManager::Instance.Get();
    // The manager may not be there yet, so this is tried on each frame until it is. The flag then
    // keeps a second handler from being added.
    if (!hooked_ && gm) {
        hooked_ = true;
        gm->OnEnd.Add(
            [this](game::GameResult r) {
                // The handler holds a pointer to this driver, which must therefore outlive the
                // battle's end event.
                result_ = r;
                decided_ = true;
            },
            gm);
    }
    // One frame after the load every component has started and the briefing is up.
    if (sceneFrame_ == 1) {
        if (options_.autoplay && !game::AutoPilot::Attach()) Log::Warning("--autoplay: this battle has no drone");
        // When the player drives, the briefing stays up until they start the battle themselves.
        if (press_)
            if (game::GameUiManager* hud = game::GameUiManager::instance.Get()) hud->PressStart();
    }
    // The stage test lets this happen once per battle, so the time of the result isn't moved
    // forward on later frames.
    if (decided_ && stage_ == Stage::Battle) {
        stage_ = Stage::Result;
        resultShownAt_ = Time::realtimeSinceStartup;
    }
    if (press_ && stage_ == Stage::Result && Time::realtimeSinceStartup - resultShownAt_ >= kResultShownSeconds) {
        game::GameUiManager* hud = game::GameUiManager::instance.Get();
        engine::Button* collect = hud ? hud->CollectButton.Get() : nullptr;
        // If the button is missing or not yet usable, the stage stays Result and the next frame
        // tries again. A result noted at 40.0 seconds is collected at 42.0 at the earliest.
        if (collect && collect->IsInteractable()) {
            collect->Press();
            // A win of the newest level may put an offer up first; the reward waits behind it.
            // A screenshot keeps it up for a look at it.
            if (options_.screenshot.empty()) DeclineWinOffer();
            // Leaving Result keeps the collect button from being pressed again while the menu
            // loads.
            stage_ = Stage::Back;
        }
    }
    return true;
}

int RunHeadlessFlow(const Options& o, const std::string& dataDir) {
    if (!PrepareContent(o, dataDir)) return 1;
    // Started after the content is prepared, so the reported time leaves out loading and checking
    // but includes the menus before the battle.
    const auto wallStart = std::chrono::steady_clock::now();
    FlowDriver flow;
    flow.Begin(o, true);
    const double maxSeconds = o.maxSeconds.value_or(kDefaultMaxSeconds);
    bool reported = false;
    bool first = true;
    while (flow.stage() != FlowDriver::Stage::Done && Time::time < maxSeconds) {
        engine::Engine::Step(kFrame);
        // The reason is already on stderr, so only the exit code is left to give.
        if (!flow.AfterFrame()) return 1;
        // The exchange returns true once, so the wait for the start-up sync comes after the first
        // frame and not again.
        if (std::exchange(first, false)) AwaitStartUpSync(o);
        // The stage stays Result for many frames while the result is shown, so the flag keeps the
        // report to one.
        if (flow.BattleDecided() && !reported && flow.stage() == FlowDriver::Stage::Result) {
            reported = true;
            PrintBattleReport(
                flow.BattleLevel(), flow.Result(),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
        }
        // A menu page run never reaches Done and ends here. The page opens on the third menu frame
        // and the loop leaves on the fifth, which gives it two more frames.
        if (!o.menuPage.empty() && flow.menuFrames > 4) break;
    }
    // Reached when the time limit ran out first. Menu page runs are exempt, as they end before
    // Done on purpose.
    if (flow.stage() != FlowDriver::Stage::Done && o.menuPage.empty()) {
        std::fprintf(stderr, "overhawk: the flow stopped before it was back in the main menu\n");
        return 1;
    }
    std::printf("%s\n", FlowDriver::MenuState().c_str());
    std::fflush(stdout);
    // Quitting from the main menu.
    engine::World::Get().BroadcastApplicationQuit();
    FinishSyncs(o);
    return 0;
}

}  // namespace app
