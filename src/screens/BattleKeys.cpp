/*
 * Polls keys and the gamepad once per Update and turns them into calls on the HUD, the weapons and
 * the focus system. An Update refocuses first if the screen or the leave question has changed,
 * then moves the focus, then handles the pad's A, and last goes by the HUD's state to the battle,
 * pause, briefing or result handling. A start key that submits a shown focus ends the pass there,
 * so the same press is not also taken as the screen's shortcut. Between frames the class remembers
 * just what it last focused for and the gun it looked up.
 */
#include "screens/BattleKeys.h"

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiNavigation.h"
#include "screens/GameUiManager.h"
#include "screens/GameplayCharacterManager.h"
#include "screens/LevelInitInfo.h"
#include "weapons/Drone.h"
#include "weapons/DroneManager.h"
#include "weapons/Gun.h"
#include "weapons/HellFire.h"
#include "weapons/Hydra70.h"

namespace game {
namespace {

using engine::Input;
using engine::UiNavigation;

constexpr std::string_view kPadA = "Gamepad a", kPadB = "Gamepad b", kPadX = "Gamepad x", kPadY = "Gamepad y";
constexpr std::string_view kPadStart = "Gamepad start";
constexpr std::string_view kPadGun = "Gamepad righttrigger";
constexpr std::string_view kPadRockets = "Gamepad leftshoulder", kPadMissile = "Gamepad rightshoulder";

template <size_t N>
bool AnyDown(const std::string_view (&keys)[N]) {
    for (std::string_view k : keys)
        if (Input::GetButtonDown(k)) return true;
    return false;
}

engine::Button* ButtonOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

// Null is a valid answer: Update then focuses nothing, and A falls back to a directional move.
engine::Selectable* BattleKeys::MainButton(GameUiManager& hud) {
    switch (hud.state) {
        case UiState::FirstInfo:
            return hud.StartButton.Get();
        case UiState::Pause:
            // The question's first button (stay) while it is asked, else continue.
            if (hud.exitConfirm && hud.exitConfirm->activeInHierarchy())
                return hud.exitConfirm->GetComponentInChildren<engine::Button>();
            return ButtonOf(hud.PauseButton);
        case UiState::Resault:
            return hud.CollectButton.Get();
        case UiState::Game:
            return nullptr;  // the battle's buttons wait for the d-pad
    }
    return nullptr;
}

bool BattleKeys::Navigate() {
    using D = UiNavigation::Direction;
    struct Way {
        std::string_view key, pad;
        D direction;
    };
    static constexpr Way kWays[] = {{"Up", "Gamepad dpup", D::Up},
                                    {"Down", "Gamepad dpdown", D::Down},
                                    {"Left", "Gamepad dpleft", D::Left},
                                    {"Right", "Gamepad dpright", D::Right}};
    bool moved = false;
    // Move stands on the right of |=, so it runs even when an earlier direction has already moved;
    // two directions pressed in one frame both take effect.
    for (const Way& w : kWays)
        if (Input::GetButtonDown(w.key) || Input::GetButtonDown(w.pad)) moved |= UiNavigation::Move(w.direction);
    return moved;
}

// Must be called each frame to see both edges. On release the hold ends before Press is sent; a
// press and release reported in the same frame still run in that order.
void BattleKeys::Hold(engine::Button* button, std::string_view key) {
    if (!button) return;
    if (Input::GetButtonDown(key)) button->Hold(true);
    if (Input::GetButtonUp(key)) {
        button->Hold(false);
        button->Press();
    }
}

void BattleKeys::Update() {
    GameUiManager* hud = GameUiManager::instance.Get();
    if (!hud) return;
    // A screen that has just opened (or the leave question) focuses its main button, unshown.
    const bool confirm = hud->exitConfirm && hud->exitConfirm->activeInHierarchy();
    // first_ is needed because shown_ starts as FirstInfo: a battle opening on the briefing would
    // otherwise look unchanged and get no focus.
    if (first_ || hud->state != shown_ || confirm != confirmShown_) {
        first_ = false;
        shown_ = hud->state;
        confirmShown_ = confirm;
        UiNavigation::Focus(MainButton(*hud));
    }
    Navigate();
    if (Input::GetButtonDown(kPadA)) {
        // The empty branch is deliberate: SubmitDown has taken the press. Otherwise A brings the
        // focus to the main button, with the flag that the automatic focus above leaves out.
        if (UiNavigation::SubmitDown()) {
        } else if (engine::Selectable* main = MainButton(*hud)) {
            UiNavigation::Focus(main, true);
        } else {
            UiNavigation::Move(UiNavigation::Direction::Up);  // nothing focused: the nearest the centre
        }
    }
    // Sent on each release, whichever branch the press took.
    if (Input::GetButtonUp(kPadA)) UiNavigation::SubmitUp();
    const bool enter = AnyDown(kStartKeys);
    if (enter && UiNavigation::Shown() && UiNavigation::Focused()) {
        UiNavigation::Submit();
        return;
    }
    switch (hud->state) {
        case UiState::FirstInfo:
            if (enter) hud->PressStart();
            if (Input::GetButtonDown(kPadB))
                if (LevelInitInfo* info = LevelInitInfo::Instance.Get()) info->CloseEntityData();
            break;
        case UiState::Game:
            Battle(*hud);
            break;
        case UiState::Pause:
            // Leaves before Pause(), so Enter and Escape in the same frame resume the game once.
            if (enter) {
                hud->ContinueGame();
                break;
            }
            Pause(*hud);
            break;
        case UiState::Resault:
            if (enter)
                if (engine::Button* collect = hud->CollectButton.Get()) collect->Press();
            break;
    }
}

void BattleKeys::Battle(GameUiManager& hud) {
    // Pausing drops the rest of this frame's battle input, shots included.
    if (AnyDown(kPauseKeys) || Input::GetButtonDown(kPadStart)) {
        hud.PauseGame();
        return;
    }
    if (Input::GetButtonDown(kZoomKey) || Input::GetButtonDown(kPadX))
        if (Drone* drone = Drone::instance.Get()) drone->CameraZoom();
    if (Input::GetButtonDown(kVisionKey) || Input::GetButtonDown(kPadY))
        if (DroneManager* dm = DroneManager::Instance.Get()) dm->ToggleVision();
    // The fire buttons are pressed as a finger would press them, so they behave the same.
    if (!gunSought_) {
        // Set before the search, so a battle without a gun is not searched again each frame. The
        // gun has to exist by the first battle frame.
        gunSought_ = true;
        gun_ = FindObjectOfType<Gun>();
    }
    if (Gun* gun = gun_.Get()) Hold(gun->shootButton.Get(), kPadGun);
    if (Hydra70* pod = hud.hydra70.Get())
        if (Input::GetButtonDown(kPadRockets) && pod->shootButton) pod->shootButton->Press();
    if (HellFire* rail = hud.hellFire.Get())
        if (Input::GetButtonDown(kPadMissile) && rail->shootButton) rail->shootButton->Press();
    for (int i = 0; i < 9; ++i) {
        // Builds the key name as a C string: i = 0 gives "1" and i = 8 gives "9", while the
        // viewpoint or camera index stays zero-based.
        const char name[2] = {char('1' + i), 0};
        if (!Input::GetButtonDown(name)) continue;
        if (auto* views = GetComponent<GameplayCharacterManager>())
            views->SelectViewpoint(i);
        else if (DroneManager* dm = DroneManager::Instance.Get())
            dm->SwitchCamera(i);
    }
}

void BattleKeys::Pause(GameUiManager& hud) {
    // Checked before B, so these keys resume the game even while the leave question is up.
    if (AnyDown(kPauseKeys) || Input::GetButtonDown(kPadStart)) {
        hud.ContinueGame();
        return;
    }
    if (!Input::GetButtonDown(kPadB)) return;
    if (hud.exitConfirm && hud.exitConfirm->activeInHierarchy())
        hud.CancelLeave();
    else
        hud.AskToLeave();
}

}  // namespace game
