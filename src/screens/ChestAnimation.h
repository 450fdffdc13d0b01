#pragma once
// The supply chest's opening: the chest lands and opens, then its distinct cards are shown one
// by one (new cards and level-ups), then a summary of all of them and the collect button. The
// cards were credited and saved when the drop was opened, so this only shows them: skipping,
// closing the game or leaving the menu mid-reveal loses nothing. One lives for the whole run;
// every opening anywhere in the menu comes here, and openings made while one is on screen wait
// their turn.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "features/SupplyDrop.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One card of the summary.
class ChestSummaryItem : public Component {
public:
    Ref<engine::Image> Background;
    Ref<engine::Image> Picture;
    Ref<engine::Text> NameText;
    Ref<engine::Text> CountText;
    Ref<engine::Text> LevelText;

    void Fill(const ChestRewardCard& entry);

    std::string_view ClassName() const override { return "ChestSummaryItem"; }
    void Reflect(Fields& f) override;
};

class ChestAnimation : public Component {
public:
    static inline Ref<ChestAnimation> Instance;

    enum class Stage { Idle, Landing, Revealing, Summary };

    // Seconds: before the chest lands, from a card to its detail, to the collect button.
    float ChestStartAnimation = 0.3f;
    float DelayToShowCardDeatil = 0.6f;
    float DelayToShowCollectButton = 0.8f;

    Ref<GameObject> Container;  // the whole sequence; off while idle
    Ref<engine::Image> Chest;
    std::vector<Color> ChestColors;  // by ChestType: Default, Bronze, Silver, Gold
    Ref<GameObject> Card;
    Ref<engine::Image> CardBackground;
    Ref<engine::Image> CardPicture;
    Ref<engine::Image> Glow;  // behind the card, for Legendary and Mythic cards
    Ref<engine::Text> NameText, LevelText, CountText, DescriptionText;
    Ref<engine::Text> Topic1Text, Value1Text, Topic2Text, Value2Text;
    Ref<GameObject> SecondRow;
    Ref<GameObject> Detail;
    Ref<engine::Text> RarityText, EquipmentText, StateText;
    Ref<engine::Text> ProgressText;  // "2/3"
    Ref<GameObject> Summary;
    std::vector<Ref<ChestSummaryItem>> Previews;
    Ref<engine::Button> NextButton;  // tap for the next card
    Ref<engine::Button> SkipButton;  // straight to the summary
    Ref<engine::Button> CollectButton;
    AudioClipRef CardAppear, CardAppearRare, CardReveal, CollectSFX, DropSFX, OpenSFX;

    // The entries of the opening on screen, in order of first appearance.
    std::vector<ChestRewardCard> cards;
    int CurrentCardIndex = 0;

    // Starts the sequence for one opening (or queues it behind the one on screen).
    void InitCard(const std::vector<ChestRewardCard>& entries, ChestType type);
    void ShowCard();
    void NextCard();
    void CardSummeryEvent();
    void CollectButtonEvent();
    void ChestDropSound();
    void ChestOpenSound();

    Stage stage() const { return stage_; }
    bool DetailShown() const;
    // The card ids shown one by one since the game started, in order (the summary not included).
    const std::vector<std::string>& Revealed() const { return revealed_; }
    size_t Waiting() const { return queue_.size(); }

    void Awake() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "ChestAnimation"; }
    void Reflect(Fields& f) override;

private:
    struct Opening {
        std::vector<ChestRewardCard> entries;
        ChestType type = ChestType::Default;
    };
    void Begin(Opening opening);
    Routine Land();
    Routine DetailAfterDelay(int index);
    Routine CollectAfterDelay();
    void StopSteps();

    Stage stage_ = Stage::Idle;
    std::deque<Opening> queue_;
    std::vector<std::string> revealed_;
    RoutineHandle step_;
    RoutineHandle collect_;
    engine::EventToken openedToken_ = 0;
    bool wired_ = false;
};

}  // namespace game
