#pragma once
// Desktop keys of the menus: Escape closes the panel on top (a dialog, then an open main page);
// with nothing open it asks before quitting. On a phone the back button does the same.

#include <string_view>

#include "Common.h"

namespace game {

class MenuKeys : public Component {
public:
    static constexpr std::string_view kBackKey = "Escape";

    // What Escape does; also the phone's back button.
    static void Back();
    // Asks whether to quit; yes ends the game (the application's quit runs OnExit).
    static void AskToQuit();

    void Update() override;

    std::string_view ClassName() const override { return "MenuKeys"; }
};

}  // namespace game
