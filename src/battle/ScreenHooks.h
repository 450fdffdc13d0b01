#pragma once
// What the battle's flow asks of the screens above it. The screens' components derive from these
// and set `Current` where they set their own instance.

#include <string>

#include "Common.h"

namespace game {

// Shows a goal's completion over the battle.
class GoalPopups : public Component {
public:
    static inline Ref<GoalPopups> Current;

    virtual void ShowGoalCompletePopup(std::string message, bool isMission) = 0;
};

// The prompt that asks for a rating after a won battle; it lives across scenes.
class RatePrompt : public Component {
public:
    static inline Ref<RatePrompt> Current;

    virtual void SetShouldShowPopup(bool on) = 0;
};

}  // namespace game
