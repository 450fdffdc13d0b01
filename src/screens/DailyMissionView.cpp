/*
 * Shows the daily missions and passes the player's claims to DailyMissionLogic, which holds the
 * state; the view redraws from it and keeps no copy. Events from the weapon, card and mission
 * pages go to a counter object made in Start, and onMissionComplete brings the result back to the
 * badge and, if visible, the panel. A row's button calls Claim, which asks the logic and then
 * refills every row, and that refill also makes the row pressable again.
 */
#include "screens/DailyMissionView.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/DialogBase.h"
#include "screens/MainMenuManager.h"
#include "screens/MissionPage.h"
#include "screens/PopUpManager.h"
#include "screens/SceneHelpers.h"
#include "screens/WeaponPage.h"

namespace game {

namespace {

void SetText(const Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) text->text = s;
}

// The bar and its figure below 100 %, the button at 100 %: up while unclaimed.
void ShowState(DailyMissionItem& row, bool done, bool claimed, float progress, const std::string& figure) {
    if (engine::Slider* s = row.ProgressBar.Get()) {
        s->gameObject()->SetActive(!done);
        // Progress runs from 0 to 100 and the bar from 0 to 1, so 40 becomes 0.4. Setting it
        // without notifying keeps the redraw from firing the slider's change handlers.
        s->SetValueWithoutNotify(progress / 100.f);
    }
    if (engine::Text* t = row.ProgressText.Get()) {
        t->text = figure;
        t->gameObject()->SetActive(!done);
    }
    if (engine::Button* b = row.ClaimButton.Get()) {
        b->gameObject()->SetActive(done);
        // A claimed mission keeps its button visible but inert, with the label telling the two
        // cases apart.
        b->interactable = done && !claimed;
        if (engine::Text* label = b->label()) label->text = claimed ? "دریافت شده" : "دریافت";
    }
}

}  // namespace

void DailyMissionItem::Awake() {
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = ClaimButton.Get()) b->onClick.Add(this, &DailyMissionItem::ButtunEvent);
}

// The flag is set before Claim because Claim refills the rows, which clears it again. Setting it
// afterwards would leave the row blocked.
void DailyMissionItem::ButtunEvent() {
    if (flag) return;
    flag = true;
    if (DailyMissionView* view = DailyMissionView::Instance.Get()) view->Claim(*this);
}

void DailyMissionItem::Reflect(Fields& f) {
    f("Order", Order);
    f("TitleText", TitleText);
    f("RewardText", RewardText);
    f("ProgressBar", ProgressBar);
    f("ProgressText", ProgressText);
    f("ClaimButton", ClaimButton);
}

// The latest view to wake takes over Instance, while the subscriptions are made once per object.
void DailyMissionView::Awake() {
    Instance = this;
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = OpenButton.Get()) b->onClick.Add([this] { ShowPanel(true); }, this);
    completeToken_ = DailyMissionLogic::Instance().onMissionComplete.Add(
        [this](int unclaimed) {
            // The badge follows every completion, but the rows are redrawn only while visible,
            // since ShowPanel refreshes them on opening anyway.
            RefreshMissionState(unclaimed);
            if (PanelShown()) RefreshUI();
        },
        this);
}

// The data is refreshed before the unclaimed missions are counted, so the badge starts from the
// current list.
void DailyMissionView::Start() {
    DailyMissionLogic& logic = DailyMissionLogic::Instance();
    logic.RefreshData();
    RefreshMissionState(logic.CalculateUnclamedMissionsCount());
    // The menu's events that missions count.
    menuListener_ = std::make_unique<DailyMissionRunTimeMenu>();
    // The handlers below capture this raw pointer. menuListener_ owns the object for the life of
    // the view, so replacing it later would leave them pointing at a destroyed counter.
    DailyMissionRunTimeMenu* listener = menuListener_.get();
    if (WeaponPage* page = WeaponPage::Instance.Get())
        for (const Ref<WeaponSlot>& r : page->weaponSlots)
            if (WeaponSlot* slot = r.Get()) {
                slot->onUpgrade.Add([listener](EquipmentType t) { listener->OnWeaponUpgraded(t); }, this);
                slot->onUnlockSlot.Add([listener](EquipmentType t) { listener->OnWeaponUnlocked(t); }, this);
            }
    // The card page may not have woken yet: it is found switched off as well.
    // A card slot counts when it is bought there (an upgrade only makes a weapon's slot buyable).
    for (BuffPage* cards : FindObjectsOfType<BuffPage>(true)) {
        cards->onCardPlaced.Add([listener] { listener->OnCardPlaced(); }, this);
        cards->onSlotUnlocked.Add([listener](EquipmentType t) { listener->OnSlotUnlocked(t); }, this);
    }
    if (MissionPage* page = MissionPage::Instance.Get())
        page->onStartMission.Add([listener] { listener->OnMissionStarted(); }, this);
}

// The logic is a singleton that does not belong to this view, so the completion handler, which
// captures this, must be taken off it. Instance is cleared only if no newer view has already
// replaced it.
void DailyMissionView::OnDestroy() {
    if (completeToken_) DailyMissionLogic::Instance().onMissionComplete.Remove(completeToken_);
    if (Instance.Get() == this) Instance = nullptr;
}

// Looks at the whole hierarchy: a panel that is switched on under a hidden parent does not count
// as shown.
bool DailyMissionView::PanelShown() const {
    const GameObject* p = Panel.Get();
    return p && p->activeInHierarchy();
}

// The contents are refreshed even when the panel is already open; only the click sound and the
// opening animation are then left out.
void DailyMissionView::ShowPanel(bool animated) {
    DailyMissionLogic::Instance().RefreshData();
    RefreshUI();
    GameObject* panel = Panel.Get();
    if (!panel || panel->activeSelf()) return;
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    // The test keeps a reopened panel from collecting a second DialogBase. One that is already
    // there keeps its own shouldDestroy setting.
    if (!panel->GetComponent<DialogBase>()) panel->AddComponent<DialogBase>()->shouldDestroy = false;
    SceneHelpers::ShowPanel(panel, animated, false, {}, {}, false, {}, false, false);
}

void DailyMissionView::RefreshUI() {
    DailyMissionLogic& logic = DailyMissionLogic::Instance();
    const bool training = logic.Training();
    SetText(TitleText, training ? "ماموریت های آموزشی" : "ماموریت های روزانه");
    // Training missions show no remaining time, so the text is emptied and hidden together with
    // the clock.
    SetText(TimeText, training ? std::string() : logic.CalculateRemaingTime());
    if (engine::Text* t = TimeText.Get()) t->gameObject()->SetActive(!training);
    if (GameObject* c = Clock.Get()) c->SetActive(!training);
    const std::vector<DailyMissionDTO>& shown = logic.CurrentActiveDailyMissions;
    // Rows without a mission receive null and hide themselves: with 3 rows and 2 missions, the
    // third is switched off.
    for (size_t i = 0; i < Items.size(); ++i)
        if (DailyMissionItem* row = Items[i].Get()) FillRow(*row, i < shown.size() ? &shown[i] : nullptr);
    if (DailyMissionItem* row = FinalPrize.Get()) FillFinalPrize(*row);
    RefreshMissionState(logic.CalculateUnclamedMissionsCount());
}

// The mission pointer leads into the logic's own list and is used only during this call; the row
// keeps just the Order, which Claim needs later.
void DailyMissionView::FillRow(DailyMissionItem& row, const DailyMissionDTO* m) {
    row.flag = false;
    row.gameObject()->SetActive(m != nullptr);
    if (!m) return;
    const DailyMissionData& d = *m->dailyMissionData;
    row.Order = d.Order;
    SetText(row.TitleText, CalculateName(*m->dailyMission));
    // The reward figure is fixed text chosen by mode and is not read from the mission, so a
    // changed reward has to be changed here too.
    SetText(row.RewardText, DailyMissionLogic::Instance().Training() ? "10" : "20");
    // The cast drops the fraction, so 66.7 reads as 66%. Whether the button appears depends on
    // isCompeleted, not on this rounded figure.
    ShowState(row, d.isCompeleted(), d.hasRewarded, d.Progress, std::to_string(int(d.Progress)) + "%");
}

void DailyMissionView::FillFinalPrize(DailyMissionItem& row) {
    row.flag = false;
    // Claim recognises the final prize by this value, so no ordinary mission may use -1 as its
    // Order.
    row.Order = -1;
    const int progress = DailyMissionLogic::Instance().CalculateFinalPrizeProgress();
    // Without a player the prize counts as unclaimed.
    const bool claimed = Player::CurrentPlayer && Player::CurrentPlayer->hasClaimedFinalDailyMissionPrize;
    // Composed total first, like every count of the menus, so the reader sees "progress/100".
    ShowState(row, progress >= 100, claimed, float(progress), "100/" + std::to_string(progress));
}

// The row's Order picks the claim: -1 asks for the final prize, which succeeded if a value came
// back, and any other number completes that mission.
void DailyMissionView::Claim(DailyMissionItem& row) {
    DailyMissionLogic& logic = DailyMissionLogic::Instance();
    // The final prize's chest shows itself (every opening goes to the chest's reveal).
    const bool claimed = row.Order == -1 ? logic.ClaimFinalPrize().has_value() : logic.CompleteMission(row.Order);
    if (claimed) AudioManager::PlayUiSound(ClaimSFX, 1.f);
    // Runs after a refused claim as well, because the refill clears the row's flag and allows
    // another try.
    RefreshUI();
}

// Besides the badge, each call shows at most one queued completion, so with three waiting, two
// remain for later calls.
void DailyMissionView::RefreshMissionState(int number) {
    if (GameObject* badge = DailyMission_obj.Get()) badge->SetActive(number != 0);
    SetText(Dailumission_text, std::to_string(number));
    // One completion pop-up at a time, and only while the menu shows (a battle's wait for it).
    DailyMissionLogic& logic = DailyMissionLogic::Instance();
    if (logic.PopupQueue.empty()) return;
    // Without a pop-up host the entry stays in the queue for a later refresh. It is removed only
    // after the call, because front() refers to the element inside the queue.
    if (PopUpManager* host = PopUpManager::Instance.Get()) {
        host->ShowGoalCompletePopup(logic.PopupQueue.front(), true);
        logic.PopupQueue.pop_front();
    }
}

// The listener, the token and wired_ are left out, as Awake and Start set them up at run time.
void DailyMissionView::Reflect(Fields& f) {
    f("Panel", Panel);
    f("TitleText", TitleText);
    f("TimeText", TimeText);
    f("Clock", Clock);
    f("Items", Items);
    f("FinalPrize", FinalPrize);
    f("OpenButton", OpenButton);
    f("DailyMission_obj", DailyMission_obj);
    f("Dailumission_text", Dailumission_text);
    f("ClaimSFX", ClaimSFX);
}

}  // namespace game
