/*
 * Polls the keyboard once per update and turns key presses into the calls for the current battle
 * screen. The HUD's state picks which keys count, and without a HUD nothing is read. The state is
 * looked at once per update, so the Escape press that pauses cannot also resume in the same call.
 */
#include "screens/BattleKeys.h"

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "screens/GameUiManager.h"
#include "screens/GameplayCharacterManager.h"
#include "weapons/Drone.h"
#include "weapons/DroneManager.h"

namespace game {
namespace {

// N is deduced from the array, so the key lists can grow without a separate count.
template <size_t N>
bool AnyDown(const std::string_view (&keys)[N]) {
    for (std::string_view k : keys)
        if (engine::Input::GetButtonDown(k)) return true;
    return false;
}

}  // namespace

void BattleKeys::Update() {
    using engine::Input;
    GameUiManager* hud = GameUiManager::instance.Get();
    if (!hud) return;
    switch (hud->state) {
        case UiState::FirstInfo:
            if (AnyDown(kStartKeys)) hud->PressStart();
            break;
        case UiState::Game:
            if (AnyDown(kPauseKeys)) {
                hud->PauseGame();
                // Pausing ends the handling for this update; zoom, vision and viewpoint keys
                // pressed along with it are ignored.
                break;
            }
            if (Input::GetButtonDown(kZoomKey))
                if (Drone* drone = Drone::instance.Get()) drone->CameraZoom();
            if (Input::GetButtonDown(kVisionKey))
                if (DroneManager* dm = DroneManager::Instance.Get()) dm->ToggleVision();
            for (int i = 0; i < 9; ++i) {
                // Builds the key name as a terminated one-character string: i = 0 gives "1", i = 8
                // gives "9".
                const char name[2] = {char('1' + i), 0};
                if (!Input::GetButtonDown(name)) continue;
                // A GameplayCharacterManager on this object takes the choice; only without one
                // does the drone manager switch cameras.
                if (auto* views = GetComponent<GameplayCharacterManager>())
                    views->SelectViewpoint(i);
                else if (DroneManager* dm = DroneManager::Instance.Get())
                    dm->SwitchCamera(i);
            }
            break;
        case UiState::Pause:
            if (AnyDown(kPauseKeys)) hud->ContinueGame();
            break;
        case UiState::Resault:
            if (AnyDown(kStartKeys))
                if (engine::Button* collect = hud->CollectButton.Get()) collect->Press();
            break;
    }
}

}  // namespace game
