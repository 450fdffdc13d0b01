#pragma once
// Desktop keys and the gamepad for the battle screens. Keys: Enter or Space starts the battle
// from the briefing (and collects on the result screen), Escape or P pauses and resumes, V
// steps the zoom, N switches between night vision and gray scale, 1 to 9 choose a vantage
// point; the weapons read their own keys (Z, X, C). The arrow keys move the focus between the
// buttons on screen; with the focus shown, Enter presses the focused one.
//
// Gamepad: the d-pad moves the focus on every screen and A presses the focused button (held, it
// holds the gun's); each screen focuses its main button when it opens (start, continue,
// collect). Start pauses and resumes; on the pause screen B asks whether to leave (B again
// stays), on the briefing it closes an enemy's card. In the battle the right trigger fires the
// gun, the shoulders fire the rockets (left) and the missile (right), X steps the zoom, Y
// switches the view, and the right stick turns it. On a phone none of these exist and the
// buttons do the same.

#include <string_view>

#include "Common.h"
#include "Types.h"

namespace engine {
class Button;
class Selectable;
}  // namespace engine

namespace game {

class GameUiManager;
class Gun;

class BattleKeys : public Component {
public:
    static constexpr std::string_view kStartKeys[] = {"Return", "Keypad Enter", "Space"};
    static constexpr std::string_view kPauseKeys[] = {"Escape", "P"};
    static constexpr std::string_view kZoomKey = "V";
    static constexpr std::string_view kVisionKey = "N";

    void Update() override;

    std::string_view ClassName() const override { return "BattleKeys"; }

private:
    // The button a screen focuses when it opens.
    static engine::Selectable* MainButton(GameUiManager& hud);
    bool Navigate();
    void Battle(GameUiManager& hud);
    void Pause(GameUiManager& hud);
    static void Hold(engine::Button* button, std::string_view key);

    UiState shown_ = UiState::FirstInfo;
    bool confirmShown_ = false;
    bool first_ = true;
    Ref<Gun> gun_;
    bool gunSought_ = false;
};

}  // namespace game
