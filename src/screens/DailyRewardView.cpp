/*
 * Puts the daily reward rows on screen and turns a button press into a claim. Awake saves the look
 * the rows were laid out with and hooks up the buttons; it must run before FillUI first paints, or
 * the saved chest pictures would be gold or cash ones. RefreshUI asks DailyReward for the current
 * rows and hands them to FillUI by position. Collect claims and then refreshes, so the rows shown
 * reflect DailyReward's state after the claim.
 */
#include "screens/DailyRewardView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/DailyReward.h"
#include "screens/MainMenuManager.h"
#include "screens/SceneHelpers.h"

namespace game {

namespace {

constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};

void SetText(const Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) text->text = s;
}

void Tint(const Ref<engine::Text>& t, const Color& c) {
    if (engine::Text* text = t.Get()) text->color = c;
}

// An empty sprite name changes the colour alone, so an image without a configured picture keeps
// the one it has.
void Paint(const Ref<engine::Image>& i, const Color& c, const std::string& sprite = {}) {
    engine::Image* img = i.Get();
    if (!img) return;
    img->color = c;
    if (!sprite.empty()) img->SetSprite(sprite);
}

Color ColorOf(const Ref<engine::Image>& i) {
    const engine::Image* img = i.Get();
    return img ? img->color : kWhite;
}

std::string SpriteOf(const Ref<engine::Image>& i) {
    const engine::Image* img = i.Get();
    return img ? img->sprite : std::string();
}

}  // namespace

void DailyRewardItem::Reflect(Fields& f) {
    f("DayText", DayText);
    f("AmountText", AmountText);
    f("DetailText", DetailText);
    f("MainPicture", MainPicture);
    f("CoinPicture", CoinPicture);
    f("ClaimButton", ClaimButton);
    f("Arrows", Arrows);
}

void DailyRewardView::Reflect(Fields& f) {
    f("Items", Items);
    f("GoldColor", GoldColor);
    f("CashColor", CashColor);
    f("GoldPicture", GoldPicture);
    f("GoldCoinPicture", GoldCoinPicture);
    f("CashPicture", CashPicture);
    f("CashCoinPicture", CashCoinPicture);
    f("DeActiveColor", DeActiveColor);
    f("ShowSFX", ShowSFX);
}

void DailyRewardView::Awake() {
    Instance = this;
    // The instance is taken again on a repeated call, but the saved pictures and the click
    // handlers must not be added twice.
    if (wired_) return;
    wired_ = true;
    for (const Ref<DailyRewardItem>& r : Items) {
        DailyRewardItem* item = r.Get();
        // Two entries go in per item, main then coin, and a null item still adds its pair;
        // otherwise the 2 * i lookup in FillUI would drift to a neighbour's pictures.
        chestPictures_.push_back({item ? ColorOf(item->MainPicture) : kWhite, item ? SpriteOf(item->MainPicture) : ""});
        chestPictures_.push_back({item ? ColorOf(item->CoinPicture) : kWhite, item ? SpriteOf(item->CoinPicture) : ""});
        // One colour serves the arrows of all rows: the last item that has arrows decides it.
        if (item && !item->Arrows.empty()) arrowColor_ = ColorOf(item->Arrows.front());
        // Every row's button calls the one claim; only today's row shows it.
        if (engine::Button* b = item ? item->ClaimButton.Get() : nullptr)
            b->onClick.Add(this, &DailyRewardView::Collect);
    }
}

void DailyRewardView::OnEnable() {
    RefreshUI();
}

void DailyRewardView::OnDestroy() {
    // A newer view may already have registered itself, and its entry must stay.
    if (Instance.Get() == this) Instance = nullptr;
}

void DailyRewardView::RefreshUI() {
    const std::vector<DailyRewardRow> rows = DailyReward::Instance().RefreshUI();
    for (size_t i = 0; i < Items.size(); ++i) {
        DailyRewardItem* item = Items[i].Get();
        if (!item) continue;
        // Items beyond the rows are hidden; rows beyond the items are not shown.
        item->gameObject()->SetActive(i < rows.size());
        if (i < rows.size()) FillUI(*item, rows[i]);
    }
}

void DailyRewardView::FillUI(DailyRewardItem& item, const DailyRewardRow& row) {
    const RewardData& e = *row.entry;
    SetText(item.DayText, row.dayText);
    if (e.RewardType == RewardType::Chest) {
        // The item's position finds its saved pair: the item at index 3 uses entries 6 and 7.
        // Restoring is needed because the same item may have shown gold or cash before.
        for (size_t i = 0; i < Items.size(); ++i)
            if (Items[i].Get() == &item) {
                const Picture& main = chestPictures_[2 * i];
                const Picture& coin = chestPictures_[2 * i + 1];
                Paint(item.MainPicture, main.color, main.sprite);
                Paint(item.CoinPicture, coin.color, coin.sprite);
            }
        SetText(item.AmountText, "");
    } else {
        const bool cash = e.RewardType == RewardType::Cash;
        const Color& c = cash ? CashColor : GoldColor;
        Paint(item.MainPicture, c, cash ? CashPicture : GoldPicture);
        Paint(item.CoinPicture, c, cash ? CashCoinPicture : GoldCoinPicture);
        SetText(item.AmountText, SceneHelpers::ToCurrency(e.Amount).value_or(""));
    }
    for (const Ref<engine::Image>& a : item.Arrows) Paint(a, row.greenArrows ? kGreen : arrowColor_);
    const Color& tint = row.today ? kWhite : DeActiveColor;
    Tint(item.DayText, tint);
    Tint(item.AmountText, tint);
    Tint(item.DetailText, tint);
    if (engine::Button* b = item.ClaimButton.Get()) {
        b->gameObject()->SetActive(row.button);
        b->interactable = row.button;
    }
    SetText(item.DetailText, row.detailText);
    if (engine::Text* t = item.DetailText.Get()) t->gameObject()->SetActive(!row.detailText.empty());
}

void DailyRewardView::Collect() {
    std::optional<std::vector<ChestRewardCard>> chest;
    // A refused claim ends here: no sound, no message, and the rows stay as they are.
    if (!DailyReward::Instance().ClaimReward(&chest)) return;
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    if (chest) {
        // Replaced only when the claim fills chest, so other claims leave the earlier cards
        // readable through LastChest.
        lastChest_ = std::move(chest);
        SceneHelpers::ShowFloatMessage(std::to_string(lastChest_->size()) + " کارت از جعبه دریافت شد");
    }
    RefreshUI();
}

}  // namespace game
