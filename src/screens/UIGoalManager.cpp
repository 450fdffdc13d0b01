/*
 * Shows a level's goals in a few reusable rows and lets the player claim each goal's reward and
 * the level's final one. InitializeGoalsData is the centre: it stores the level, binds each row to
 * a goal by its Order, and then refreshes the badge, summary and final reward. A row's button
 * leads to GetReward, which claims through MissionRules and then either greys the button or
 * animates the row away and fills the rows again. The helpers look up the player's level record
 * anew from `level_`, so they show what the last claim changed.
 */
#include "screens/UIGoalManager.h"

#include <fmt/format.h>

#include "core/LevelData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "features/SupplyDrop.h"
#include "profile/Player.h"
#include "screens/MainMenuManager.h"
#include "screens/MissionPage.h"
#include "screens/MissionRules.h"

namespace game {

namespace {

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* go = g.Get()) go->SetActive(on);
}

void SetText(const Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) text->text = s;
}

// Also switches the button's object on, so callers use it only for a button that should be seen.
void SetButton(engine::Button* b, bool interactable, const std::string& label, const Color& color) {
    if (!b) return;
    b->gameObject()->SetActive(true);
    b->interactable = interactable;
    if (engine::Text* t = b->label()) t->text = label;
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) img->color = color;
}

void ButtonSound() {
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
}

}  // namespace

void GoalUI::Awake() {
    // ResetUIState returns the row to this width, so it has to be read before any claim narrows
    // the row.
    if (auto* r = GetComponent<engine::RectTransform>()) naturalWidth = r->sizeDelta.x;
}

void GoalUI::Reflect(Fields& f) {
    f("DescriptionText", DescriptionText);
    f("ProgressBar", ProgressBar);
    f("PercentText", PercentText);
    f("RewardButton", RewardButton);
    f("Content", Content);
    f("Empty", Empty);
}

void UIGoalManager::Awake() {
    Instance = this;
    for (const Ref<GoalUI>& r : goalUIs)
        if (GoalUI* row = r.Get())
            if (engine::Button* b = row->RewardButton.Get())
                b->onClick.Add(
                    [this, row] {
                        // Order is read at the moment of the press, not when the handler is added,
                        // because the same row shows different goals over time. An Order of 0
                        // claims nothing.
                        if (row->Order > 0) GetReward(row->Order, *row);
                    },
                    this);
    if (engine::Button* b = FinalRewardButton.Get()) b->onClick.Add(this, &UIGoalManager::ClaimFinalReward);
}

// Takes the level from the page. For a level that does not exist `data` stays null, which leads
// InitializeGoalsData to the blocked display.
void UIGoalManager::OnEnable() {
    MissionPage* page = MissionPage::Instance.Get();
    if (!page) return;
    const int level = page->SelectedLevelNumber;
    const LevelData* data = MissionPage::LevelExists(level)
                                ? engine::AssetDatabase::Get<LevelData>("Level_" + std::to_string(level))
                                : nullptr;
    InitializeGoalsData(data, level);
}

void UIGoalManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void UIGoalManager::InitializeGoalsData(const LevelData* data, int level) {
    // Stored before anything else: SetGoalsInfo, UpdateFinalReward and the claims all work from
    // `level_`, and the refill after a claim uses both.
    data_ = data;
    level_ = level;
    Player* p = Player::CurrentPlayer;
    game::Level* record = p ? MissionRules::LevelRecord(*p, level) : nullptr;
    // Either one missing is enough for the blocked display: a definition without the player's
    // record has no progress to show.
    if (!data || !record) {
        for (const Ref<GoalUI>& r : goalUIs)
            if (GoalUI* row = r.Get()) {
                // Clearing Order also disarms the claim button, whose handler ignores rows at 0.
                row->Order = 0;
                Show(row->Content, false);
                Show(row->Empty, true);
            }
        Show(Blocker, true);
        SetGoalsInfo(true);
        if (engine::Slider* s = FinalRewardBar.Get()) {
            s->gameObject()->SetActive(true);
            s->SetValueWithoutNotify(0.f);
        }
        SetText(FinalRewardText, "0%");
        if (engine::Button* b = FinalRewardButton.Get()) b->gameObject()->SetActive(false);
        return;
    }
    Show(Blocker, false);
    const auto rows = record->GoalsToShow();
    for (size_t i = 0; i < goalUIs.size(); ++i) {
        GoalUI* row = goalUIs[i].Get();
        if (!row) continue;
        Show(row->Empty, false);
        // Rows past the end of the list get no goal: with three rows and two goals to show, the
        // third ends with Order 0 and is switched off.
        const GoalData* g = i < rows.size() ? rows[i] : nullptr;
        const Goal* def = nullptr;
        if (g)
            for (const Goal& d : data->Goals())
                if (d.Order == g->Order) def = &d;
        // A record without its definition cannot be shown (the content check requires orders 1 to 10).
        row->Order = g && def ? g->Order : 0;
        row->gameObject()->SetActive(row->Order > 0);
        Show(row->Content, row->Order > 0);
        if (row->Order <= 0) continue;
        // The row may still be faded or narrowed from a claim, so its looks are restored before
        // the new goal is written into it.
        ResetUIState(*row);
        SetupGoalUI(*row, *def, *g);
    }
    SetGoalsInfo(false);
    UpdateFinalReward();
}

void UIGoalManager::SetupGoalUI(GoalUI& row, const Goal& goal, const GoalData& record) {
    SetText(row.DescriptionText, MissionRules::GoalDescription(goal));
    const bool done = record.isCompeleted();
    if (engine::Slider* s = row.ProgressBar.Get()) {
        s->gameObject()->SetActive(!done);
        // Progress is a percentage and the bar takes a fraction: 40 becomes 0.4.
        s->SetValueWithoutNotify(record.Progress / 100.f);
    }
    SetText(row.PercentText, done ? "" : MissionRules::ProgressText(record.Progress));
    engine::Button* b = row.RewardButton.Get();
    if (!b) return;
    // The bar and the claim button take turns: the bar shows until the goal is done, the button
    // from then on.
    b->gameObject()->SetActive(done);
    if (done) {
        // A goal already paid keeps a greyed, dead button; a finished but unpaid one gets the
        // active claim button.
        if (record.hasRewarded)
            SetButton(b, false, "تکمیل شده", DisabledColor);
        else
            SetButton(b, true, "۲۵ طلا", RewardColor);
    }
}

void UIGoalManager::GetReward(int order, GoalUI& row) {
    Player* p = Player::CurrentPlayer;
    // A second press before the rows are filled again pays nothing.
    if (!p || !MissionRules::ClaimGoal(*p, level_, order)) return;
    ButtonSound();
    game::Level* record = MissionRules::LevelRecord(*p, level_);
    // The claim is already in the record when this is asked. If the row stays, only its button,
    // the summary and the final reward change; otherwise the row leaves and all rows are filled
    // again.
    if (record && MissionRules::RowStaysAfterClaim(*record)) {
        SetButton(row.RewardButton.Get(), false, "تکمیل شده", DisabledColor);
        SetGoalsInfo(false);
        UpdateFinalReward();
        return;
    }
    RefreshAfterReward(row);
}

void UIGoalManager::RefreshAfterReward(GoalUI& row) {
    // Paid and saved already: the badge and summary count it at once, the rows when it has gone.
    SetGoalsInfo(false);
    // Blocks further presses while the row is on its way out.
    if (engine::Button* b = row.RewardButton.Get()) b->interactable = false;
    auto* group = row.GetComponent<engine::CanvasGroup>();
    auto* rect = row.GetComponent<engine::RectTransform>();
    // Without both components the row cannot animate, so the rows are filled again straight away.
    if (!group || !rect) return InitializeGoalsData(data_, level_);
    // The row's address is the tween id. Stopping an earlier run first keeps two sequences from
    // driving the same row.
    engine::Tweens::Kill(&row);
    engine::Sequence s = engine::Tween::Sequence();
    // The steps run one after the other, 0.25 s and then 0.35 s, so the refill comes after 0.6 s.
    // The height is kept and only the width goes to 0.
    s.Append(engine::UiTweens::Fade(*group, 0.f, 0.25f))
        .Append(engine::UiTweens::SizeDelta(*rect, Vec2(0.f, rect->sizeDelta.y), 0.35f))
        .SetId(&row)
        .OnComplete([this, &row] {
            // Needed before the refill, which resets only rows that receive a goal; this one may
            // receive none. The refill reads `data_` and `level_` at this point, so it follows a
            // change of level made during the animation.
            ResetUIState(row);
            InitializeGoalsData(data_, level_);
        });
}

void UIGoalManager::ResetUIState(GoalUI& row) {
    // Stops a running claim animation, which would otherwise go on fading and narrowing a row that
    // has been filled again.
    engine::Tweens::Kill(&row);
    if (auto* group = row.GetComponent<engine::CanvasGroup>()) {
        group->alpha = 1.f;
        group->interactable = true;
    }
    // A width of 0 means that none was recorded, and the current one is left alone.
    if (auto* rect = row.GetComponent<engine::RectTransform>(); rect && row.naturalWidth > 0.f)
        rect->sizeDelta = Vec2(row.naturalWidth, rect->sizeDelta.y);
    if (GameObject* content = row.Content.Get()) {
        content->transform().SetLocalScale(Vec3(1.f));
        if (auto* r = content->GetComponent<engine::RectTransform>()) r->anchoredPosition = Vec2(0.f);
    }
}

// `setDefault` skips the record lookup and so forces the display of a level with nothing earned; a
// missing player or record ends the same way.
void UIGoalManager::SetGoalsInfo(bool setDefault) {
    Player* p = Player::CurrentPlayer;
    game::Level* record = p && !setDefault ? MissionRules::LevelRecord(*p, level_) : nullptr;
    MissionPage* page = MissionPage::Instance.Get();
    if (!record) {
        Show(ClaimableBadge, false);
        SetText(SummaryText, "10/0");
        if (engine::Text* t = SummaryText.Get()) t->gameObject()->SetActive(true);
        Show(CompletedMark, false);
        // A level still to come has nothing to claim.
        if (page) page->DisableLevelButtonNotif(level_ - 1);
        return;
    }
    const int claimable = record->CompletedUnrewardedGoalsCount();
    Show(ClaimableBadge, claimable > 0);
    SetText(ClaimableText, std::to_string(claimable));
    int rewarded = 0;
    // Counts all goals of the record, not just those in the rows. With ten goals and four paid the
    // summary reads "10/4"; when all are paid it gives way to the completed mark.
    for (const GoalData& g : record->Goals) rewarded += g.hasRewarded ? 1 : 0;
    const bool all = rewarded == int(record->Goals.size());
    if (engine::Text* t = SummaryText.Get()) t->gameObject()->SetActive(!all);
    SetText(SummaryText, fmt::format("10/{}", rewarded));
    Show(CompletedMark, all);
    // Level buttons are counted from 0 and levels from 1, so level 7 is button 6.
    if (page) page->SetLevelButtonNotif(level_ - 1);
}

// The bar and the button exclude each other: the bar shows while goals remain, the button once the
// reward can be claimed or has been received.
void UIGoalManager::UpdateFinalReward() {
    Player* p = Player::CurrentPlayer;
    game::Level* record = p ? MissionRules::LevelRecord(*p, level_) : nullptr;
    if (!record) return;
    engine::Button* b = FinalRewardButton.Get();
    engine::Slider* bar = FinalRewardBar.Get();
    switch (MissionRules::FinalReward(*record)) {
        case MissionRules::FinalRewardState::Received:
            if (bar) bar->gameObject()->SetActive(false);
            SetText(FinalRewardText, "");
            SetButton(b, false, "دریافت شده", DisabledColor);
            break;
        case MissionRules::FinalRewardState::Claimable:
            if (bar) bar->gameObject()->SetActive(false);
            SetText(FinalRewardText, "");
            SetButton(b, true, "جعبه تدارکات", RewardColor);
            break;
        case MissionRules::FinalRewardState::InProgress:
            if (b) b->gameObject()->SetActive(false);
            if (bar) {
                bar->gameObject()->SetActive(true);
                // The same percentage feeds both displays: 70 sets the bar to 0.7 and the text to
                // "70%".
                bar->SetValueWithoutNotify(float(MissionRules::FinalRewardPercent(*record)) / 100.f);
            }
            SetText(FinalRewardText, fmt::format("{}%", MissionRules::FinalRewardPercent(*record)));
            break;
    }
}

void UIGoalManager::ClaimFinalReward() {
    Player* p = Player::CurrentPlayer;
    const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
    // The drop is looked up before the claim is made, because the claim marks the reward and needs
    // the drop to give.
    const SupplyDropData* drop = drops ? drops->Find(FinalRewardDrop) : nullptr;
    if (!drop) {
        // Content names a drop that is not there: the reward stays to be claimed.
        Log::Error("UIGoalManager: FinalRewardDrop '{}' is no supply drop", FinalRewardDrop);
        return;
    }
    // The chest's reveal opens over the page as the drop is credited.
    if (!p || !MissionRules::ClaimFinalReward(*p, level_, *drop)) return;
    ButtonSound();
    // Reads the state again from the record, which now turns the button grey.
    UpdateFinalReward();
}

void UIGoalManager::Reflect(Fields& f) {
    f("goalUIs", goalUIs);
    f("FinalRewardButton", FinalRewardButton);
    f("FinalRewardBar", FinalRewardBar);
    f("FinalRewardText", FinalRewardText);
    f("ClaimableBadge", ClaimableBadge);
    f("ClaimableText", ClaimableText);
    f("SummaryText", SummaryText);
    f("CompletedMark", CompletedMark);
    f("Blocker", Blocker);
    f("DisabledColor", DisabledColor);
    f("RewardColor", RewardColor);
    // Listed here so that content can name another drop than the default one.
    f("FinalRewardDrop", FinalRewardDrop);
}

}  // namespace game
