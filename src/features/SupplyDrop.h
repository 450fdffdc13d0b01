#pragma once
// Supply drops: chests of cards drawn at random from every buff and support card, weighted by
// rarity, with an optional guaranteed rarity. Opening one takes its gold price, draws, and
// credits every card to the profile in one save before anything is shown: the chest's reveal
// only shows what is already owned, so quitting or a crash mid-reveal loses nothing.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "profile/CardData.h"

namespace game {

class Card;
class CardsListSO;
class Player;

// One chest offer or reward chest (content: data/features/supply_drops.json).
struct SupplyDropData {
    std::string Name;  // the chest's object name ("SupplyDropGold" is the first VIP's gift)
    int32_t Btn1CardCount = 3;
    int32_t Btn1Price = 0;
    int32_t Btn2CardCount = 0;
    int32_t Btn2Price = 0;
    CardRarity Btn2GuaranteedCardType = CardRarity::Common;  // Common: no guarantee
    float CommonChance = 60.f;
    float RareChance = 25.f;
    float EpicChance = 10.f;
    float LegendaryChance = 4.f;
    float MythicChance = 1.f;
    game::ChestType ChestType = game::ChestType::Default;
    int32_t MaxUniqueCardCount = 10;

    void Reflect(Fields& f);
};

class SupplyDropsList : public DataAsset {
public:
    static constexpr std::string_view kAddress = "SupplyDrops";
    std::vector<SupplyDropData> Drops;

    const SupplyDropData* Find(std::string_view name) const;
    std::string_view ClassName() const override { return "SupplyDropsList"; }
    void Reflect(Fields& f) override;
};

// One distinct card of an opened drop, as the reveal shows it.
struct ChestRewardCard {
    const Card* card = nullptr;
    int32_t numberOfNeedToUpgrade = 0;  // copies drawn
    int32_t levelAfter = 0;             // the profile's level of the card once credited

    // "کارت ارتقا یافت!" for a card that was owned before, else "کارت جدید باز شد!".
    std::string_view StateText() const;
};

// The weapon a card belongs to, as the chest's reveal and the drop's information write it.
std::string_view CardEquipmentText(EquipmentType type);

// One entry per distinct card, in order of first appearance, with its number of copies.
std::vector<ChestRewardCard> BuildChestEntries(const std::vector<CardData>& drawn);

class SupplyDrop {
public:
    // `catalogue` null: the game's card catalogue.
    explicit SupplyDrop(SupplyDropData data, const CardsListSO* catalogue = nullptr);

    const SupplyDropData& Data() const { return data_; }

    // The drop became active on screen: its own chances replace the initial weights.
    void OnShown();

    // Opens the drop: count 0 is Btn1CardCount, price 0 is free, guarantee Common is none.
    // Not enough gold (the player's message is shown) or no cards to draw: nothing changes and
    // nothing is returned. Otherwise the gold and every card are in the profile, saved once.
    std::optional<std::vector<ChestRewardCard>> GetSupplyDrop(int count, int price, CardRarity guaranteed);
    // The first and second purchase buttons.
    std::optional<std::vector<ChestRewardCard>> BuyWithButton1();
    std::optional<std::vector<ChestRewardCard>> BuyWithButton2();

    // The draws of an opening without touching the profile.
    std::vector<CardData> DrawCards(int count, CardRarity guaranteed);
    CardData GetRandomCard();
    CardData GetRandomCardInRarity(CardRarity rarity);
    // Card id -> its rarity's weight divided by the number of supply cards of that rarity.
    std::map<std::string, float> GetCardProbabilities();

    // Common, Rare, Epic, Legendary, Mythic.
    std::array<float, 5> rarityWeights{60.f, 25.f, 10.f, 4.f, 1.f};

    // Raised after every opening with its entries (the chest's reveal listens).
    static inline Event<const std::vector<ChestRewardCard>&, ChestType> onOpened;

private:
    void InitSupplyCards();
    const Card* Pick(CardRarity rarity);

    SupplyDropData data_;
    const CardsListSO* catalogue_ = nullptr;
    bool isSupplyCardsInitialized_ = false;
    std::vector<const Card*> allSupplyCards_;
    std::array<std::vector<const Card*>, 5> cardsByRarity_;
};

// Credits one opened drop's cards to `player` (owned cards level up by their copies, new ones
// start at them) and fills each entry's levelAfter.
void CreditChestEntries(Player& player, std::vector<ChestRewardCard>& entries);

}  // namespace game
