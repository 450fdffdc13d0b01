/*
 * Plays chest openings as a small state machine: Idle, Landing, Revealing once per card, Summary,
 * then back to Idle. SupplyDrop::onOpened hands its entries to InitCard, which starts the sequence
 * or queues it; timed routines and the three buttons then move it on. Each step reads the shared
 * cards, CurrentCardIndex and stage_, and calls StopSteps before starting its own timers, so a
 * leftover from the previous step cannot act on the new one. Collecting empties cards and either
 * begins the next queued opening or hands over to the onboarding guide.
 */
#include "screens/ChestAnimation.h"

#include "cards/Card.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "profile/Player.h"
#include "screens/EquipmentRules.h"
#include "screens/MainMenuManager.h"
#include "screens/MenuOnboarding.h"
#include "screens/UnitIcons.h"

namespace game {

namespace {

constexpr float kLanding = 0.4f;    // the chest's fall
constexpr float kOpening = 0.25f;   // from landing to the lid
constexpr float kChestTop = 900.f;  // where the chest falls from, above its place

void SetText(const Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get()) text->text = s;
}

void Show(const Ref<GameObject>& g, bool on) {
    if (GameObject* go = g.Get()) go->SetActive(on);
}

// Switches the button's whole object, so a hidden button disappears instead of merely ignoring
// presses.
void Show(const Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.Get()) button->gameObject()->SetActive(on);
}

// The palette lives on the main menu, so without a menu instance one neutral grey stands in for
// every rarity.
Color RarityColor(CardRarity r) {
    const MainMenuManager* m = MainMenuManager::Instance.Get();
    if (!m) return {0.55f, 0.6f, 0.65f, 1.f};
    switch (r) {
        case CardRarity::Common:
            return m->CommonRarityBGColor;
        case CardRarity::Rare:
            return m->RareRarityBGColor;
        case CardRarity::Epic:
            return m->EpicRarityBGColor;
        case CardRarity::Legendary:
            return m->LegendryRarityBGColor;
        case CardRarity::Mythic:
            return m->MythicRarityBGColor;
    }
    // Reached only when the value matches no enumerator; it is then coloured like a Common card.
    return m->CommonRarityBGColor;
}

}  // namespace

// An entry without a card leaves the item exactly as it was, so the caller decides whether the
// item is visible.
void ChestSummaryItem::Fill(const ChestRewardCard& e) {
    if (!e.card) return;
    SetText(NameText, e.card->CardName);
    SetText(CountText, "x " + std::to_string(e.numberOfNeedToUpgrade));
    SetText(LevelText, "سطح " + std::to_string(e.levelAfter));
    if (engine::Image* bg = Background.Get()) bg->color = RarityColor(e.card->CardRarity);
    ShowCardPicture(Picture.Get(), e.card);
}

void ChestSummaryItem::Reflect(Fields& f) {
    f("Background", Background);
    f("Picture", Picture);
    f("NameText", NameText);
    f("CountText", CountText);
    f("LevelText", LevelText);
}

void ChestAnimation::Awake() {
    // One for the whole run: a later menu's copy gives way to the one already there.
    if (ChestAnimation* first = Instance.Get(); first && first != this) {
        // The duplicate leaves before it subscribes to anything, so each opening is still handled
        // once. Its OnDestroy then finds a zero token and another object in Instance, and changes
        // neither.
        Destroy(gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
    Show(Container, false);
    // A repeated Awake must not add the handlers again, or one press would advance two cards.
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = NextButton.Get()) b->onClick.Add(this, &ChestAnimation::NextCard);
    if (engine::Button* b = SkipButton.Get()) b->onClick.Add(this, &ChestAnimation::CardSummeryEvent);
    if (engine::Button* b = CollectButton.Get()) b->onClick.Add(this, &ChestAnimation::CollectButtonEvent);
    openedToken_ = SupplyDrop::onOpened.Add(
        [this](const std::vector<ChestRewardCard>& entries, ChestType type) { InitCard(entries, type); }, this);
}

// The drop event is static and its handler captures this, so it has to be removed before the
// object goes.
void ChestAnimation::OnDestroy() {
    if (openedToken_) SupplyDrop::onOpened.Remove(openedToken_);
    if (Instance.Get() == this) Instance = nullptr;
}

void ChestAnimation::InitCard(const std::vector<ChestRewardCard>& entries, ChestType type) {
    Opening o{{}, type};
    for (const ChestRewardCard& e : entries)
        if (e.card) o.entries.push_back(e);
    if (o.entries.empty()) return;
    if (stage_ != Stage::Idle) {
        queue_.push_back(std::move(o));
        return;
    }
    Begin(std::move(o));
}

// Resets everything the previous opening may have left visible before the container is switched
// on, so no old card or button flashes up.
void ChestAnimation::Begin(Opening o) {
    cards = std::move(o.entries);
    CurrentCardIndex = 0;
    stage_ = Stage::Landing;
    if (engine::Image* chest = Chest.Get()) {
        const size_t i = size_t(o.type);
        // A type beyond the end of the colour list keeps the chest's current tint.
        if (i < ChestColors.size()) chest->color = ChestColors[i];
        chest->gameObject()->SetActive(true);
    }
    Show(Card, false);
    Show(Detail, false);
    Show(Summary, false);
    if (Glow) Glow->gameObject()->SetActive(false);
    Show(NextButton, false);
    Show(SkipButton, false);
    Show(CollectButton, false);
    Show(Container, true);
    if (GameObject* c = Container.Get()) c->transform().SetAsLastSibling();
    StopSteps();
    step_ = StartRoutine(Land());
}

// With the default 0.3 s start delay, the chest starts falling at 0.3 s, and the first card
// follows at 0.3 + 0.4 + 0.25 = 0.95 s.
Routine ChestAnimation::Land() {
    engine::RectTransform* rect = Chest ? Chest->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    Vec2 rest;
    if (rect) {
        // The resting place is read from the chest itself and the chest is lifted at once, so it
        // is already out of place during the first wait.
        rest = rect->anchoredPosition;
        rect->anchoredPosition = rest + Vec2(0.f, kChestTop);
    }
    co_await engine::Wait(ChestStartAnimation);
    ChestDropSound();
    if (rect) engine::UiTweens::AnchorPos(*rect, rest, kLanding).SetEase(engine::Ease::InCubic).SetId(this);
    co_await engine::Wait(kLanding + kOpening);
    // Sets the exact resting place whatever the tween reached. The next opening reads its rest
    // position from here, so any leftover offset would carry over.
    if (rect) rect->anchoredPosition = rest;
    ChestOpenSound();
    if (Chest) Chest->gameObject()->SetActive(false);
    ShowCard();
}

// Shows the card at CurrentCardIndex, so callers set the index first. An index outside cards
// changes nothing.
void ChestAnimation::ShowCard() {
    if (CurrentCardIndex < 0 || size_t(CurrentCardIndex) >= cards.size()) return;
    const ChestRewardCard& e = cards[size_t(CurrentCardIndex)];
    // The last card's steps and tweens end before this card's own start.
    StopSteps();
    stage_ = Stage::Revealing;
    revealed_.push_back(e.card->CardID);
    // Credited when the drop was opened; the profile's own record says what it is now.
    int level = e.levelAfter;
    if (Player* p = Player::CurrentPlayer)
        if (const CardData* owned = p->GetPlayerCardData(e.card->CardID)) level = owned->Level;
    SetText(NameText, e.card->CardName);
    SetText(LevelText, "سطح " + std::to_string(level));
    SetText(CountText, "x " + std::to_string(e.numberOfNeedToUpgrade));
    SetText(DescriptionText, e.card->CardPreviewDescription);
    // The two values stay blank when there is no player or no preview could be made, while their
    // topics are still shown.
    EquipmentRules::CardPreview values;
    const bool described =
        Player::CurrentPlayer && EquipmentRules::MakePreview(*Player::CurrentPlayer, e.card->CardID, true, values);
    SetText(Topic1Text, e.card->CardInfoTopic1);
    SetText(Value1Text, described ? values.value1 : std::string());
    SetText(Topic2Text, e.card->CardInfoTopic2);
    SetText(Value2Text, described ? values.value2 : std::string());
    Show(SecondRow, e.card->Has2ndInfo);
    if (engine::Image* bg = CardBackground.Get()) bg->color = RarityColor(e.card->CardRarity);
    ShowCardPicture(CardPicture.Get(), e.card);
    if (engine::Image* glow = Glow.Get()) {
        // These rarity comparisons depend on the enumerators being declared in ascending order.
        const bool legendary = e.card->CardRarity >= CardRarity::Legendary;
        glow->gameObject()->SetActive(legendary);
        if (legendary) {
            Color c = RarityColor(e.card->CardRarity);
            c.a = 0.55f;
            glow->color = c;
            // A punch killed halfway by StopSteps can leave the glow off its normal size, so the
            // scale is reset before the next one.
            glow->transform().SetLocalScale(Vec3(1.f, 1.f, 1.f));
            engine::Tween::PunchScale(glow->transform(), Vec3(0.08f, 0.08f, 0.f), 0.8f, 4).SetId(this);
        }
    }
    // The index counts from zero and the text from one: index 1 of 3 cards reads as card 2 of 3.
    SetText(ProgressText, "کارت " + std::to_string(CurrentCardIndex + 1) + " از " + std::to_string(cards.size()));
    Show(Detail, false);
    Show(NextButton, false);
    // A single card has no summary to skip to; it goes straight to the collect button.
    Show(SkipButton, cards.size() > 1);
    Show(Card, true);
    const bool rare = e.card->CardRarity >= CardRarity::Epic;
    AudioManager::PlayUiSound(rare ? CardAppearRare : CardAppear, 1.f);
    AudioManager::PlayUiSound(CardReveal, 0.5f);
    if (GameObject* c = Card.Get()) {
        // Starts small so that the OutBack tween can grow the card slightly past full size and
        // settle at 1.
        c->transform().SetLocalScale(Vec3(0.6f, 0.6f, 1.f));
        engine::Tween::Scale(c->transform(), Vec3(1.f, 1.f, 1.f), 0.3f).SetEase(engine::Ease::OutBack).SetId(this);
    }
    step_ = StartRoutine(DetailAfterDelay(CurrentCardIndex));
}

// The index is passed by value, so the routine remembers which card it was started for.
Routine ChestAnimation::DetailAfterDelay(int index) {
    co_await engine::Wait(DelayToShowCardDeatil);
    // Both tests matter. Collecting empties cards and resets the index to 0, so for the first card
    // the index alone would still match; the stage shows that the reveal is over.
    if (index != CurrentCardIndex || stage_ != Stage::Revealing) co_return;
    const ChestRewardCard& e = cards[size_t(index)];
    SetText(RarityText, std::string(RarityName(e.card->CardRarity)));
    if (engine::Text* t = RarityText.Get()) t->color = RarityColor(e.card->CardRarity);
    SetText(EquipmentText, std::string(CardEquipmentText(e.card->EquipmentType)));
    SetText(StateText, std::string(e.StateText()));
    Show(Detail, true);
    if (cards.size() > 1) {
        Show(NextButton, true);
    } else {
        // By default the button comes 0.8 s after the detail, which is 1.4 s after the card
        // appeared.
        collect_ = StartRoutine(CollectAfterDelay());
    }
}

// Serves both endings, the lone card and the summary, so it tests only for Idle and not for one
// particular stage.
Routine ChestAnimation::CollectAfterDelay() {
    co_await engine::Wait(DelayToShowCollectButton);
    if (stage_ == Stage::Idle) co_return;
    Show(CollectButton, true);
}

bool ChestAnimation::DetailShown() const {
    const GameObject* d = Detail.Get();
    return d && d->activeSelf();
}

void ChestAnimation::NextCard() {
    if (stage_ != Stage::Revealing) return;
    // Adding one to the index avoids subtracting from an unsigned size. With 3 cards, index 2
    // gives 3 >= 3 and leads to the summary.
    if (size_t(CurrentCardIndex) + 1 >= cards.size()) {
        CardSummeryEvent();
        return;
    }
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    Show(Card, false);
    ++CurrentCardIndex;
    ShowCard();
}

// Reached from the skip button or from Next on the last card. A repeat during the summary is
// ignored, so it cannot restart the collect delay.
void ChestAnimation::CardSummeryEvent() {
    if (stage_ == Stage::Idle || stage_ == Stage::Summary) return;
    StopSteps();
    stage_ = Stage::Summary;
    Show(Card, false);
    Show(Detail, false);
    Show(NextButton, false);
    Show(SkipButton, false);
    if (Glow) Glow->gameObject()->SetActive(false);
    if (Chest) Chest->gameObject()->SetActive(false);
    // The number of slots is fixed by Previews: with 4 slots and 2 cards, the last two are
    // switched off. Cards beyond the last slot get no item.
    for (size_t i = 0; i < Previews.size(); ++i) {
        ChestSummaryItem* item = Previews[i].Get();
        if (!item) continue;
        item->gameObject()->SetActive(i < cards.size());
        if (i < cards.size()) item->Fill(cards[i]);
    }
    Show(Summary, true);
    collect_ = StartRoutine(CollectAfterDelay());
}

void ChestAnimation::CollectButtonEvent() {
    if (stage_ == Stage::Idle) return;
    StopSteps();
    // Idle is set before the queue is looked at, and Begin moves the stage on again if another
    // opening is waiting.
    stage_ = Stage::Idle;
    cards.clear();
    CurrentCardIndex = 0;
    Show(Container, false);
    AudioManager::PlayUiSound(CollectSFX, 1.f);
    if (!queue_.empty()) {
        // The opening is moved out first because pop_front destroys the element.
        Opening next = std::move(queue_.front());
        queue_.pop_front();
        Begin(std::move(next));
        return;
    }
    // The guide is started only once no opening is waiting, so it does not appear between two
    // chests.
    if (MenuOnboarding* guide = MenuOnboarding::Instance.Get())
        guide->StartGuideGroupByID("show_dialog_after_first_supply_opening");
}

// Cancels both routines and the tweens tagged with this object. A new tween of the sequence needs
// SetId(this), or it will run on into the next step.
void ChestAnimation::StopSteps() {
    StopRoutine(step_);
    StopRoutine(collect_);
    engine::Tweens::Kill(this);
}

void ChestAnimation::ChestDropSound() {
    AudioManager::PlayUiSound(DropSFX, 1.f);
}

void ChestAnimation::ChestOpenSound() {
    AudioManager::PlayUiSound(OpenSFX, 1.f);
}

// Covers the configurable fields only; the cards, the index and the private sequence state are
// left out.
void ChestAnimation::Reflect(Fields& f) {
    f("ChestStartAnimation", ChestStartAnimation);
    f("DelayToShowCardDeatil", DelayToShowCardDeatil);
    f("DelayToShowCollectButton", DelayToShowCollectButton);
    f("Container", Container);
    f("Chest", Chest);
    f("ChestColors", ChestColors);
    f("Card", Card);
    f("CardBackground", CardBackground);
    f("CardPicture", CardPicture);
    f("Glow", Glow);
    f("NameText", NameText);
    f("LevelText", LevelText);
    f("CountText", CountText);
    f("DescriptionText", DescriptionText);
    f("Topic1Text", Topic1Text);
    f("Value1Text", Value1Text);
    f("Topic2Text", Topic2Text);
    f("Value2Text", Value2Text);
    f("SecondRow", SecondRow);
    f("Detail", Detail);
    f("RarityText", RarityText);
    f("EquipmentText", EquipmentText);
    f("StateText", StateText);
    f("ProgressText", ProgressText);
    f("Summary", Summary);
    f("Previews", Previews);
    f("NextButton", NextButton);
    f("SkipButton", SkipButton);
    f("CollectButton", CollectButton);
    f("CardAppear", CardAppear);
    f("CardAppearRare", CardAppearRare);
    f("CardReveal", CardReveal);
    f("CollectSFX", CollectSFX);
    f("DropSFX", DropSFX);
    f("OpenSFX", OpenSFX);
}

}  // namespace game
