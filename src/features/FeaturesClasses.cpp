#include "features/FeaturesClasses.h"

#include <string>

#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ContentCheck.h"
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
    if (!drops->Find("SupplyDropGold"))
        report.Add("features/supply_drops", "SupplyDrops", "Drops",
                   "no drop named SupplyDropGold (the first VIP's gift)");
    const CardsListSO* cards = DataRepository::Catalogue();
    if (!cards) return;  // the cards' own rule names it
    std::array<int, 5> perRarity{};
    for (const Buff& b : cards->Buffs) ++perRarity[size_t(b.CardRarity)];
    for (const Support& s : cards->Supports) ++perRarity[size_t(s.CardRarity)];
    static constexpr const char* kChance[] = {"CommonChance", "RareChance", "EpicChance", "LegendaryChance",
                                              "MythicChance"};
    for (const SupplyDropData& d : drops->Drops) {
        const float w[] = {d.CommonChance, d.RareChance, d.EpicChance, d.LegendaryChance, d.MythicChance};
        for (size_t r = 0; r < 5; ++r)
            if (w[r] > 0.f && perRarity[r] == 0)
                report.Add("features/supply_drops", d.Name, kChance[r],
                           "a weight for a rarity with no card in the catalogue");
        if (d.Btn2CardCount > 0 && perRarity[size_t(d.Btn2GuaranteedCardType)] == 0)
            report.Add("features/supply_drops", d.Name, "Btn2GuaranteedCardType",
                       "a guarantee of a rarity with no card");
    }
}

}  // namespace

void RegisterFeaturesClasses() {
    engine::ClassRegistry::Register<SupplyDropsList>("SupplyDropsList");
}

void AddFeaturesContentRules() {
    engine::AddContentRule(CheckSupplyDrops);
}

}  // namespace game
