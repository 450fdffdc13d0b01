#pragma once
// The rating prompt. A win arms it (for a player who has not rated and is past level 2); the
// next visit to the weapon page asks. It lives across scenes; the first one made is used.

#include <functional>
#include <string>
#include <string_view>

#include "Common.h"
#include "battle/ScreenHooks.h"
#include "profile/EasyBuilder.h"

namespace game {

class GiveUsStar : public RatePrompt {
public:
    static inline Ref<GiveUsStar> Instance;

    TemplateRef messagePanel;  // the prompt's own message box
    AssetRef<EasyBuilder> SO;
    std::string packageName;
    // The stores' web pages for applications (site and path), followed by the package
    // identifier; settings of the build.
    std::string bazaarWebPage;
    std::string myketWebPage;

    // Starting a store's rating page; false when it cannot be opened (then the web page opens).
    static inline std::function<bool(const std::string& action, const std::string& data, const std::string& package)>
        startIntent;

    bool ShouldShowPopup() const { return _shouldShowPopup; }
    void SetShouldShowPopup(bool on) override;

    void CheckForCanShowPopUp();
    void ShowPopUp();
    void OpenRatingPage();
    void RemindMeLater();
    void NeverShowMeAgain();
    void RateInBazaar();
    void RateInMyket();

    void Awake() override;

    std::string_view ClassName() const override { return "GiveUsStar"; }
    void Reflect(Fields& f) override;

private:
    bool _shouldShowPopup = false;
};

}  // namespace game
