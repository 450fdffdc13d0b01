/*
 * Draws random cards by rarity weight, merges repeats into entries and credits them to the current
 * profile. GetSupplyDrop runs the whole path: it takes the gold, calls DrawCards, then
 * BuildChestEntries and CreditChestEntries, and finally raises onOpened. The card pools are filled
 * once, on first need, with pointers into the catalogue, which must therefore outlive the drop.
 * Draws read rarityWeights rather than the chest's data, so OnShown must run first for the chest's
 * own chances to count.
 */
#include "features/SupplyDrop.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "profile/Player.h"

namespace game {
using engine::Count;
using engine::Within;

void SupplyDropData::Reflect(Fields& f) {
    f("Name", Name, Count(1, 64));
    f("Btn1CardCount", Btn1CardCount, Within(1, 100));
    f("Btn1Price", Btn1Price, Within(0, 1'000'000));
    f("Btn2CardCount", Btn2CardCount, Within(0, 100));
    f("Btn2Price", Btn2Price, Within(0, 1'000'000));
    f("Btn2GuaranteedCardType", Btn2GuaranteedCardType);
    // The chances are relative weights and need not add up to 100: 3 and 1 with the rest 0 mean
    // three in four and one in four.
    f("CommonChance", CommonChance, Within(0, 100));
    f("RareChance", RareChance, Within(0, 100));
    f("EpicChance", EpicChance, Within(0, 100));
    f("LegendaryChance", LegendaryChance, Within(0, 100));
    f("MythicChance", MythicChance, Within(0, 100));
    f("ChestType", ChestType);
    // The minimum of 1 gives DrawCards at least one first card to repeat, and the maximum of 10
    // matches the number of first cards it groups.
    f("MaxUniqueCardCount", MaxUniqueCardCount, Within(1, 10));
    // Checked only when loading; each chance may be 0 by itself, but not all five together.
    if (f.Reading() && CommonChance + RareChance + EpicChance + LegendaryChance + MythicChance <= 0.f)
        f.Fail("the five chances add up to 0: nothing can be drawn");
}

const SupplyDropData* SupplyDropsList::Find(std::string_view name) const {
    for (const SupplyDropData& d : Drops)
        if (d.Name == name) return &d;
    return nullptr;
}

void SupplyDropsList::Reflect(Fields& f) {
    f("Drops", Drops, Count(1, 32));
}

// Meaningful only after CreditChestEntries has set levelAfter. A new card drawn 3 times starts at
// level 3, equal to its copies, and counts as new; one owned at level 2 that rises to 5 differs
// from 3 and counts as upgraded.
std::string_view ChestRewardCard::StateText() const {
    return levelAfter != numberOfNeedToUpgrade ? "کارت ارتقا یافت!" : "کارت جدید باز شد!";
}

std::string_view CardEquipmentText(EquipmentType t) {
    switch (t) {
        case EquipmentType::Gun:
            return "تیربار";
        case EquipmentType::Hydra:
            return "آرش";
        case EquipmentType::Hellfire:
            return "زلزال";
        case EquipmentType::Drone:
            return "پهپاد";
        case EquipmentType::Reinforcement:
            return "تقویت";
        case EquipmentType::SuperWeapon:
            return "ابر اسلحه";
    }
    // A type without a case gives an empty text. The views point to string literals, so they stay
    // valid.
    return {};
}

// Draws A, B, A, C give A with 2 copies, then B and C with 1 each. Quadratic in the number of
// draws, which is small.
std::vector<ChestRewardCard> BuildChestEntries(const std::vector<CardData>& drawn) {
    std::vector<ChestRewardCard> entries;
    for (const CardData& c : drawn) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const ChestRewardCard& e) { return e.card && e.card->CardID == c.ID; });
        if (it != entries.end()) continue;
        const Card* card = DataRepository::GetCard(c.ID);
        // An id the repository doesn't know gets no entry, so CreditChestEntries can use `card`
        // without a null check.
        if (!card) continue;
        const auto copies = std::count_if(drawn.begin(), drawn.end(), [&](const CardData& d) { return d.ID == c.ID; });
        entries.push_back({card, int32_t(copies), 0});
    }
    return entries;
}

// Expects one entry per card, as BuildChestEntries makes them, with a non-null `card`.
void CreditChestEntries(Player& player, std::vector<ChestRewardCard>& entries) {
    for (ChestRewardCard& e : entries) {
        if (CardData* owned = player.GetPlayerCardData(e.card->CardID))
            player.CardLevelUp(*owned, e.numberOfNeedToUpgrade);
        else
            player.AddNewCardToUnlockedCards(e.numberOfNeedToUpgrade, e.card->CardID);
        // Looked up again, because a card that was just added had no profile data before this
        // point.
        const CardData* now = player.GetPlayerCardData(e.card->CardID);
        e.levelAfter = now ? now->Level : 0;
    }
}

SupplyDrop::SupplyDrop(SupplyDropData data, const CardsListSO* catalogue)
    : data_(std::move(data)), catalogue_(catalogue) {}

// Before this call draws use the initial 60, 25, 10, 4 and 1. A later change to rarityWeights is
// overwritten when the drop is shown again.
void SupplyDrop::OnShown() {
    rarityWeights = {data_.CommonChance, data_.RareChance, data_.EpicChance, data_.LegendaryChance, data_.MythicChance};
}

void SupplyDrop::InitSupplyCards() {
    if (isSupplyCardsInitialized_) return;
    const CardsListSO* list = catalogue_ ? catalogue_ : DataRepository::Catalogue();
    if (!list) return;  // tried again on the next opening
    // Set only once a catalogue was found; setting it earlier would leave the pools empty for
    // good. Later calls return at once, so cards aren't added twice.
    isSupplyCardsInitialized_ = true;
    for (const Buff& b : list->Buffs) allSupplyCards_.push_back(&b);
    for (const Support& s : list->Supports) allSupplyCards_.push_back(&s);
    // The rarity's number is the index here and in rarityWeights, so both arrays must follow the
    // enum's order.
    for (const Card* c : allSupplyCards_) cardsByRarity_[size_t(c->CardRarity)].push_back(c);
}

const Card* SupplyDrop::Pick(CardRarity rarity) {
    InitSupplyCards();
    // A rarity with a weight but no card (the content check refuses it) falls back to the
    // commonest rarity that has cards.
    const std::vector<const Card*>* group = &cardsByRarity_[size_t(rarity)];
    for (size_t r = 0; group->empty() && r < cardsByRarity_.size(); ++r) group = &cardsByRarity_[r];
    // Null only when no rarity has a card.
    if (group->empty()) return nullptr;
    return (*group)[size_t(engine::Random::Range(0, int(group->size())))];
}

// Walks the running sum of the weights until it reaches the random number. With 60, 25, 10, 4 and
// 1, a roll of 87 passes 60 and 85 and stops at 95, which is Epic.
CardData SupplyDrop::GetRandomCard() {
    float total = 0.f;
    for (float w : rarityWeights) total += w;
    const float r = engine::Random::Range(0.f, total);
    CardRarity chosen = CardRarity::Common;
    float sum = 0.f;
    for (size_t i = 0; i < rarityWeights.size(); ++i) {
        sum += rarityWeights[i];
        if (r <= sum) {
            chosen = CardRarity(i);
            break;
        }
    }
    return GetRandomCardInRarity(chosen);
}

CardData SupplyDrop::GetRandomCardInRarity(CardRarity rarity) {
    const Card* c = Pick(rarity);
    // With no card to pick, the result has an empty id rather than being an error.
    return c ? CardData{c->CardID, 1} : CardData{{}, 1};
}

std::map<std::string, float> SupplyDrop::GetCardProbabilities() {
    InitSupplyCards();
    std::map<std::string, float> p;
    for (const Card* c : allSupplyCards_) {
        const size_t r = size_t(c->CardRarity);
        // A Common weight of 60 shared by 20 cards gives 3 for each. The values are percentages
        // only if the weights add up to 100. The divisor can't be 0, as the card itself is in its
        // group.
        p[c->CardID] = rarityWeights[r] / float(cardsByRarity_[r].size());
    }
    return p;
}

// Makes up to MaxUniqueCardCount independent draws, then fills the rest with copies of those. The
// first draws can already repeat a card, so that limit is an upper bound on distinct cards. A
// count of 0 or less gives an empty list.
std::vector<CardData> SupplyDrop::DrawCards(int count, CardRarity guaranteed) {
    std::vector<CardData> cards;
    const int unique = std::min(data_.MaxUniqueCardCount, count);
    bool satisfied = guaranteed == CardRarity::Common;
    for (int j = 0; j < unique; ++j) {
        CardData card = GetRandomCard();
        const Card* def = DataRepository::GetCard(card.ID);
        // Only the exact rarity counts: a Legendary does not meet an Epic guarantee. Once met, it
        // stays met through `satisfied`.
        const bool hit = satisfied || (def && def->CardRarity == guaranteed);
        // The guarantee is forced only on the last first-phase draw. With ten draws for Epic and
        // none among the first nine, a Rare in tenth place is swapped for an Epic.
        if (j == unique - 1 && !hit) card = GetRandomCardInRarity(guaranteed);
        cards.push_back(std::move(card));
        satisfied = hit;
    }
    if (count <= unique) return cards;

    // Further cards repeat the first ones, weighted by rarity and by how often each was drawn.
    struct Group {
        CardRarity rarity;
        std::vector<size_t> members;
    };
    std::vector<Group> groups;
    const size_t firstN = std::min<size_t>(cards.size(), 10);
    for (size_t i = 0; i < firstN; ++i) {
        const Card* def = DataRepository::GetCard(cards[i].ID);
        // A card the repository doesn't know is weighted as Common.
        const CardRarity rarity = def ? def->CardRarity : CardRarity::Common;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.rarity == rarity; });
        if (g == groups.end()) g = groups.insert(groups.end(), Group{rarity, {}});
        g->members.push_back(i);
    }
    if (groups.empty()) return cards;
    float total = 0.f;
    // Two Commons and one Rare give 60 x 2 + 25 = 145. A roll of 130 passes the Commons' 120 and
    // lands on the Rare; each Common has 60 chances in 145.
    for (const Group& g : groups) total += rarityWeights[size_t(g.rarity)] * float(g.members.size());
    for (int k = unique; k < count; ++k) {
        const float r = engine::Random::Range(0.f, total);
        const Group* chosen = &groups.front();
        float sum = 0.f;
        for (const Group& g : groups) {
            sum += rarityWeights[size_t(g.rarity)] * float(g.members.size());
            if (sum >= r) {
                chosen = &g;
                break;
            }
        }
        const size_t pick = chosen->members[size_t(engine::Random::Range(0, int(chosen->members.size())))];
        // The groups hold indices, not pointers, because this push can reallocate `cards`. Copies
        // don't join the groups, so the odds stay the same for every further card.
        cards.push_back(cards[pick]);
    }
    return cards;
}

// Everything that can refuse the opening comes before the draw, so a refusal leaves the profile's
// cards alone.
std::optional<std::vector<ChestRewardCard>> SupplyDrop::GetSupplyDrop(int count, int price, CardRarity guaranteed) {
    if (count == 0) count = data_.Btn1CardCount;
    Player* player = Player::CurrentPlayer;
    // Must come before the check below, since the pool is empty until it has run.
    InitSupplyCards();
    if (!player || allSupplyCards_.empty() || count <= 0) {
        Log::Warning("GetSupplyDrop: no profile or no cards to draw");
        return std::nullopt;
    }
    std::vector<ChestRewardCard> entries;
    {
        // The gold and every card land in one save.
        Player::SaveBatch batch;
        // Price 0 skips the payment. A failed payment leaves the block before any card is drawn or
        // credited.
        if (price != 0 && !player->TryChangeGoldValue(-price, ResourceType::shop)) return std::nullopt;
        entries = BuildChestEntries(DrawCards(count, guaranteed));
        CreditChestEntries(*player, entries);
    }
    Log::Info("Supply drop {} opened: {} cards", data_.Name, count);
    // Raised after the batch's block has closed, so listeners see a profile that already holds the
    // cards.
    onOpened.Raise(entries, data_.ChestType);
    return entries;
}

std::optional<std::vector<ChestRewardCard>> SupplyDrop::BuyWithButton1() {
    return GetSupplyDrop(data_.Btn1CardCount, data_.Btn1Price, CardRarity::Common);
}

std::optional<std::vector<ChestRewardCard>> SupplyDrop::BuyWithButton2() {
    return GetSupplyDrop(data_.Btn2CardCount, data_.Btn2Price, data_.Btn2GuaranteedCardType);
}

}  // namespace game
