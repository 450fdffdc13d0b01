/*
 * Asks the player for a store rating and remembers the answer in the profile. SetShouldShowPopup
 * arms the prompt, CheckForCanShowPopUp uses that up and shows the box, and the box's buttons lead
 * to rating, postponing or refusing. Rating and refusing both set hasGivenRate, which blocks
 * arming from then on.
 */
#include "screens/GiveUsStar.h"

#include "engine/platform/Network.h"
#include "profile/Player.h"
#include "screens/SceneHelpers.h"

namespace game {

// A later copy destroys its whole object and returns before touching the shared pointers, so
// Instance and Current stay on the first one.
void GiveUsStar::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    Current = this;
    DontDestroyOnLoad(gameObject());
}

// Passing false is ignored and does not disarm a waiting prompt. CurrentLevel must be at least 3.
void GiveUsStar::SetShouldShowPopup(bool on) {
    if (!on) return;
    const Player* p = Player::CurrentPlayer;
    if (!p || p->hasGivenRate || p->CurrentLevel <= 2) return;
    _shouldShowPopup = true;
    Log::Info("Give Us Star : True !");
}

void GiveUsStar::CheckForCanShowPopUp() {
    Log::Info("Give Us Star : Check!");
    if (!_shouldShowPopup) return;
    Log::Info("Give Us Star : I Should Show Popup!");
    // Cleared before showing, so one arming gives one prompt even if the player just closes it.
    _shouldShowPopup = false;
    ShowPopUp();
}

void GiveUsStar::ShowPopUp() {
    Ref<GiveUsStar> self = this;
    // Shared by the later button and the close button. The box's callbacks hold a reference, so
    // they do nothing once this object is gone.
    auto later = [self] {
        if (GiveUsStar* g = self.Get()) g->RemindMeLater();
    };
    SceneHelpers::ShowMessage(
        "اگه حال کردی، یه امتیاز 5 ستاره توی فروشگاه بهمون قدرت میده تا آپدیتهای جذابتری منتشر کنیم.",
        MessageBoxButtons::OkRetryCancel,
        {.RetryAction = later,
         .OkAction =
             [self](const std::string&) {
                 if (GiveUsStar* g = self.Get()) g->OpenRatingPage();
             },
         .HasCloseButton = true,
         .Title = "گلولههات تموم نشه، انرژیمون هم!",
         .MessagePanelPrfb = messagePanel,
         .retryNameTxt = "بعدا",
         .OkNameTxt = "5 ستاره",
         .cancelNameTxt = "۱-۴ ستاره",
         .CancelAction =
             [self] {
                 // The lower rating choice opens no store; it only records that the player need
                 // not be asked again.
                 if (GiveUsStar* g = self.Get()) g->NeverShowMeAgain();
             },
         .CloseAction = later});
}

void GiveUsStar::OpenRatingPage() {
    Log::Info("Give Us Star : Let's Go For Rating!");
    if (Player* p = Player::CurrentPlayer) {
        // Saved before the store is opened, so the player counts as having rated whether or not
        // the page comes up.
        p->hasGivenRate = true;
        Player::SavePlayer();
    }
    const EasyBuilder* b = SO.Get();
    // Myket is used only when targetStore says so; any other value, or no builder at all, goes to
    // Bazaar.
    if (b && b->targetStore == StoreType::Myket)
        RateInMyket();
    else
        RateInBazaar();
}

// Nothing to store: the flag is already cleared and hasGivenRate stays false, so a later win can
// arm the prompt again.
void GiveUsStar::RemindMeLater() {
    Log::Info("Give Us Star : Remind Me Later");
}

void GiveUsStar::NeverShowMeAgain() {
    if (Player* p = Player::CurrentPlayer) {
        p->hasGivenRate = true;
        Player::SavePlayer();
    }
    Log::Info("Give Us Star : Never Show Me Again!");
}

void GiveUsStar::RateInBazaar() {
    // A desktop has no store application: the store's web page opens instead.
    if (startIntent &&
        startIntent("android.intent.action.EDIT", "bazaar://details?id=" + packageName, "com.farsitel.bazaar"))
        return;
    if (startIntent) Log::Error("CafeBazaar Intent Error: the store application could not be opened");
    if (!bazaarWebPage.empty()) engine::Network::OpenURL(bazaarWebPage + packageName);
}

// Same order as for Bazaar: the application first, then the web page if there is no launcher or it
// reports failure. An empty web address opens nothing.
void GiveUsStar::RateInMyket() {
    if (startIntent && startIntent("android.intent.action.VIEW", "myket://comment?id=" + packageName, "")) return;
    if (startIntent) Log::Error("Myket Intent Error: the store application could not be opened");
    if (!myketWebPage.empty()) engine::Network::OpenURL(myketWebPage + packageName);
}

void GiveUsStar::Reflect(Fields& f) {
    f("messagePanel", messagePanel);
    f("SO", SO);
    f("packageName", packageName);
    f("bazaarWebPage", bazaarWebPage);
    f("myketWebPage", myketWebPage);
}

}  // namespace game
