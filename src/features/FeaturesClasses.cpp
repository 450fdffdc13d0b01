/*
 * Ties the features to the engine: one function registers their content classes by name, the other
 * adds the rules that check the loaded content. Each rule fetches its asset from the database,
 * reports it and stops if it is absent, and otherwise adds one report entry per problem and
 * carries on, so a single run lists them together. The rules change no content and share only the
 * report. They cover what spans several entries or assets, such as an id in one list that must
 * name an entry in another.
 */
#include "features/FeaturesClasses.h"

#include <algorithm>
#include <string>

#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ContentCheck.h"
#include "features/DailyMission.h"
#include "features/DailyReward.h"
#include "features/Store.h"
#include "features/SupplyDrop.h"

namespace game {
namespace {

// Every rarity a drop can draw has a card; the first VIP's gift exists.
void CheckSupplyDrops(engine::ContentReport& report) {
    const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
    if (!drops) {
        report.Add("features/supply_drops", std::string(SupplyDropsList::kAddress), "", "the supply drops are missing");
        return;
    }
    // The name is fixed here, so renaming that drop in the content needs the same change in the
    // code.
    if (!drops->Find("SupplyDropGold"))
        report.Add("features/supply_drops", "SupplyDrops", "Drops",
                   "no drop named SupplyDropGold (the first VIP's gift)");
    const CardsListSO* cards = DataRepository::Catalogue();
    if (!cards) return;  // the cards' own rule names it
    // Counts buffs and supports together, so one card of either kind is enough for a rarity. The
    // enum value is the array index, which requires the rarities to run from 0 to 4.
    std::array<int, 5> perRarity{};
    for (const Buff& b : cards->Buffs) ++perRarity[size_t(b.CardRarity)];
    for (const Support& s : cards->Supports) ++perRarity[size_t(s.CardRarity)];
    static constexpr const char* kChance[] = {"CommonChance", "RareChance", "EpicChance", "LegendaryChance",
                                              "MythicChance"};
    for (const SupplyDropData& d : drops->Drops) {
        // The weights must stand in the same order as the rarity values and as kChance, since r
        // indexes all three arrays. A MythicChance of 0.5 with no mythic card is reported, while a
        // weight of 0 passes whether or not such a card exists.
        const float w[] = {d.CommonChance, d.RareChance, d.EpicChance, d.LegendaryChance, d.MythicChance};
        for (size_t r = 0; r < 5; ++r)
            if (w[r] > 0.f && perRarity[r] == 0)
                report.Add("features/supply_drops", d.Name, kChance[r],
                           "a weight for a rarity with no card in the catalogue");
        // The guaranteed rarity matters only when the second button gives cards, so a count of 0
        // skips the test.
        if (d.Btn2CardCount > 0 && perRarity[size_t(d.Btn2GuaranteedCardType)] == 0)
            report.Add("features/supply_drops", d.Name, "Btn2GuaranteedCardType",
                       "a guarantee of a rarity with no card");
    }
}

// Market ids are unique and every list names real products; the current offer is looked up in
// OfferProducts, so every starter and beat-the-bank pack is there; one VIP on the store page.
void CheckStore(engine::ContentReport& report) {
    constexpr const char* kFile = "features/store";
    const StoreContent* s = engine::AssetDatabase::Get<StoreContent>(StoreContent::kAddress);
    if (!s) {
        report.Add(kFile, "Store", "", "the store's products are missing");
        return;
    }
    // Compares each product with those before it, so a pair is met once and a product is not
    // compared with itself. Three products sharing one id give three entries.
    for (size_t i = 0; i < s->Products.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (s->Products[i].MarketId == s->Products[j].MarketId)
                report.Add(kFile, s->Products[i].MarketId, "MarketId", "used by two products");
    // With special set, an id must also name a Special product. An id that names nothing gets only
    // the first message, as there is no product whose type could be read.
    auto checkList = [&](const char* field, const std::vector<std::string>& ids, bool special) {
        for (const std::string& id : ids) {
            const Product* p = s->Find(id);
            if (!p)
                report.Add(kFile, "Store", field, "names no product: " + id);
            else if (special && p->Type != ProductType::Special)
                report.Add(kFile, "Store", field, "an offer that is not a Special product: " + id);
        }
    };
    checkList("StoreProducts", s->StoreProducts, false);
    checkList("StarterPackProducts", s->StarterPackProducts, true);
    checkList("BeatTheBankProducts", s->BeatTheBankProducts, true);
    checkList("OfferProducts", s->OfferProducts, true);
    // Checks one direction only: OfferProducts may hold further offers that are in neither of
    // these two lists.
    for (const auto* list : {&s->StarterPackProducts, &s->BeatTheBankProducts})
        for (const std::string& id : *list)
            if (std::find(s->OfferProducts.begin(), s->OfferProducts.end(), id) == s->OfferProducts.end())
                report.Add(kFile, "Store", "OfferProducts", "misses the offer " + id);
    int vips = 0;
    for (const Product* p : s->List(s->StoreProducts)) vips += p->Type == ProductType::VIP_Subscription;
    if (vips != 1) report.Add(kFile, "Store", "StoreProducts", "needs exactly one VIP_Subscription");
}

// Five entries with the indices 0 to 4 once each; a chest on the last row, which carries the
// chest that opens, and that chest exists.
void CheckDailyRewards(engine::ContentReport& report) {
    constexpr const char* kFile = "features/daily_rewards";
    const DailyRewardCalendar* c = DailyReward::Calendar();
    if (!c) {
        report.Add(kFile, "DailyRewards", "", "the daily reward calendar is missing");
        return;
    }
    // Counting shows gaps and repeats alike. The indices 0, 1, 2, 3, 3 give two entries, one for
    // 3, seen twice, and one for 4, not seen at all.
    std::array<int, 5> seen{};
    for (const RewardData& r : c->RewardList) ++seen[size_t(r.DayIndex)];
    for (int i = 0; i < 5; ++i)
        if (seen[size_t(i)] != 1)
            report.Add(kFile, "DailyRewards", "RewardList", "day index " + std::to_string(i) + " is not there once");
    // Stops before the last row, which may be a chest but need not be. Writing the bound as i + 1
    // keeps an empty list out of the loop, where size() - 1 would wrap round to a huge unsigned
    // value.
    for (size_t i = 0; i + 1 < c->RewardList.size(); ++i)
        if (c->RewardList[i].RewardType == RewardType::Chest)
            report.Add(kFile, "DailyRewards", "RewardList", "a chest reward must be on the last row");
    const auto* drops = engine::AssetDatabase::Get<SupplyDropsList>(SupplyDropsList::kAddress);
    // A missing drop list is left to CheckSupplyDrops, which reports it, so it is not named twice.
    // The chest's name is checked even if no row is a chest.
    if (drops && !drops->Find(c->ChestDrop)) report.Add(kFile, "DailyRewards", "ChestDrop", "names no supply drop");
}

}  // namespace

// The strings are the names content uses for these classes and must agree with each ClassName().
// DailyMissionRunTimeGame shows why they are spelled out: its content name has an underscore that
// the C++ name lacks.
void RegisterFeaturesClasses() {
    engine::ClassRegistry::Register<DailyMissionDataRepository>("DailyMissionDataRepository");
    engine::ClassRegistry::Register<DailyMissionRunTimeGame>("DailyMissionRunTime_Game");
    engine::ClassRegistry::Register<DailyRewardCalendar>("DailyRewardCalendar");
    engine::ClassRegistry::Register<SupplyDropsList>("SupplyDropsList");
    engine::ClassRegistry::Register<StoreContent>("StoreContent");
    engine::ClassRegistry::Register<AdSettings>("AdSettings");
}

// The rules have internal linkage, so this is how they get out of the file; a new rule has no
// effect until it is added here.
void AddFeaturesContentRules() {
    engine::AddContentRule(CheckSupplyDrops);
    engine::AddContentRule(CheckStore);
    engine::AddContentRule(CheckDailyRewards);
}

}  // namespace game
