#pragma once
// Desktop keys for the battle screens: Enter or Space starts the battle from the briefing (and
// collects on the result screen), Escape or P pauses and resumes, V steps the zoom, N switches
// between night vision and gray scale, 1 to 9 choose a vantage point. The weapons read their
// own keys (Z, X, C). On a phone none of these keys exist and the buttons do the same.

#include <string_view>

#include "Common.h"

namespace game {

class BattleKeys : public Component {
public:
    static constexpr std::string_view kStartKeys[] = {"Return", "Keypad Enter", "Space"};
    static constexpr std::string_view kPauseKeys[] = {"Escape", "P"};
    static constexpr std::string_view kZoomKey = "V";
    static constexpr std::string_view kVisionKey = "N";

    void Update() override;

    std::string_view ClassName() const override { return "BattleKeys"; }
};

}  // namespace game
