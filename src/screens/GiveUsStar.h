#pragma once
// The rating prompt. Minimal for now: it lives across scenes and remembers whether it should
// ask after the next visit to the main menu; the prompt itself comes with the settings screens.

#include <string_view>

#include "Common.h"
#include "battle/ScreenHooks.h"

namespace game {

class GiveUsStar : public RatePrompt {
public:
    static inline Ref<GiveUsStar> Instance;

    bool ShouldShowPopup() const { return _shouldShowPopup; }
    void SetShouldShowPopup(bool on) override { _shouldShowPopup = on; }

    void Awake() override;

    std::string_view ClassName() const override { return "GiveUsStar"; }

private:
    bool _shouldShowPopup = false;
};

}  // namespace game
