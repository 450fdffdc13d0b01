/*
 * Fills a panel with the cards a supply drop can give, grouped by rarity, and then opens it.
 * ShowSupplyItemsInfo builds a temporary SupplyDrop from the data, takes the rarity weights and
 * card chances from it, sorts the catalogue's cards into five lists and lays each list out as a
 * grid of SupplyItem copies under its section's heading. A running `y` stacks the shown sections,
 * so a hidden one leaves no gap. The helpers above it find a card's colour, look up a text by
 * child name and place an item from the top right corner.
 */
#include "screens/SupplyInfoPanel.h"

#include <array>
#include <map>
#include <string>

#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/SupplyDrop.h"
#include "screens/DialogBase.h"
#include "screens/MainMenuManager.h"
#include "screens/SceneHelpers.h"
#include "screens/UnitIcons.h"
#include "services/PersianText.h"

namespace game {

namespace {

// The rarity's value is the index into the array, so the colours must stay in the order of
// CardRarity. Without a main menu a plain grey stands in.
Color RarityColor(CardRarity r) {
    const MainMenuManager* m = MainMenuManager::Instance.Get();
    if (!m) return {0.55f, 0.6f, 0.65f, 1.f};
    const Color colours[] = {m->CommonRarityBGColor, m->RareRarityBGColor, m->EpicRarityBGColor,
                             m->LegendryRarityBGColor, m->MythicRarityBGColor};
    return colours[size_t(r)];
}

// A direct child's text by the child's name (the panel is still hidden while it is filled).
engine::Text* ChildText(GameObject* go, std::string_view name) {
    // The first child with the name decides: if it has no Text the result is null, and later
    // children are not tried.
    for (Transform* child : go->transform().Children())
        if (child->gameObject()->Name() == name) return child->gameObject()->GetComponent<engine::Text>();
    return nullptr;
}

// Places a top-anchored element `y` below its parent's top, `x` from its right edge.
void Place(GameObject* go, float x, float y, const Vec2& size) {
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    // Anchor and pivot both sit in the top right corner, so the distances are negated: x 235 and y
    // 64 become the position (-235, -64), which is left of and below that corner.
    rect->anchorMin = rect->anchorMax = Vec2(1.f, 1.f);
    rect->pivot = Vec2(1.f, 1.f);
    rect->sizeDelta = size;
    rect->anchoredPosition = Vec2(-x, -y);
}

}  // namespace

void SupplyInfoPanel::Awake() {
    Instance = this;
}

void SupplyInfoPanel::OnDestroy() {
    // Another panel may have taken over Instance since, and its entry must not be wiped.
    if (Instance.Get() == this) Instance = nullptr;
}

// The three checks come before any section is touched, so a failed call leaves the panel as it was
// and does not open it.
void SupplyInfoPanel::ShowSupplyItemsInfo(const SupplyDropData& data) {
    const CardsListSO* catalogue = DataRepository::Catalogue();
    if (!catalogue) {
        Log::Warning("SetSupplyItemsInfos_AllInOne: allSupplyBuffs is null.");
        return;
    }
    if (!SupplyItem) {
        Log::Warning("SetSupplyItemsInfos_AllInOne: SupplyItem prefab is null.");
        return;
    }
    if (!MainMenuManager::Instance) {
        Log::Warning("SetSupplyItemsInfos_AllInOne: MMM.Instance is null.");
        return;
    }
    SupplyDrop drop(data);
    drop.OnShown();  // the drop is on screen: its own chances
    const std::map<std::string, float> chances = drop.GetCardProbabilities();
    // The lists hold pointers into the catalogue and are used only during this call. Within a
    // rarity the buffs come first, then the supports.
    std::array<std::vector<const Card*>, 5> byRarity;
    for (const Buff& b : catalogue->Buffs) byRarity[size_t(b.CardRarity)].push_back(&b);
    for (const Support& s : catalogue->Supports) byRarity[size_t(s.CardRarity)].push_back(&s);

    // With the default sizes this is 4 * 225 + 3 * 10 = 930: there is one gap fewer than there are
    // columns.
    const float width = float(columns) * itemSize.x + float(columns - 1) * spacing;
    float y = top;
    for (size_t r = 0; r < byRarity.size(); ++r) {
        GameObject* section = r < Sections.size() ? Sections[r].Get() : nullptr;
        if (!section) {
            Log::Warning("Parent for rarity {} is null. Skipping.", r);
            continue;
        }
        const std::vector<const Card*>& cards = byRarity[r];
        // An empty list must stop here, because the chance below divides by the number of cards.
        const bool shown = !cards.empty() && drop.rarityWeights[r] > 0.f;
        section->SetActive(shown);
        if (!shown) continue;
        // The heading stays; the cards of the last showing go.
        const auto& children = section->transform().Children();
        // Walks from the last child down to index 1, so index 0, the heading, is kept. Four
        // children give 3, 2, 1. Going backwards keeps the remaining indices right even if a child
        // leaves the list during the loop.
        for (size_t i = children.size(); i-- > 1;) {
            children[i]->gameObject()->SetActive(false);
            Destroy(children[i]->gameObject());
        }
        // The rarity's weight is shared equally among its cards and multiplied by the cards in one
        // opening: weight 60, 12 cards and 2 per opening give 60 / 12 * 2 = 10.
        const float chance = drop.rarityWeights[r] / float(cards.size()) * float(data.Btn1CardCount);
        if (!children.empty())
            if (auto* heading = children.front()->gameObject()->GetComponent<engine::Text>())
                heading->text =
                    "احتمال دریافت هر کارت: " + NumberExtensions::SwapDecimalPartsToPersianPercent(chance) + " درصد";
        // Rounds up so that a part-filled row counts: 9 cards in 4 columns give (9 + 3) / 4 = 3
        // rows, and with the defaults a height of 64 + 3 * 74 = 286.
        const int rows = (int(cards.size()) + columns - 1) / columns;
        const float height = headingHeight + float(rows) * (itemSize.y + spacing);
        if (auto* rect = section->GetComponent<engine::RectTransform>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f, 1.f);
            rect->sizeDelta = Vec2(width, height);
            rect->anchoredPosition = Vec2(0.f, -y);
        }
        // A first section at 330 with height 286 puts the next one at 330 + 286 + 10 = 626.
        y += height + spacing;
        for (size_t i = 0; i < cards.size(); ++i) {
            const Card& c = *cards[i];
            GameObject* item = engine::Instantiate(SupplyItem, &section->transform());
            if (!item) continue;
            // Column 0 is the rightmost, since Place measures from the right edge. Card index 5 of
            // 4 columns is column 1, row 1: x 235, y 64 + 74 = 138.
            const int col = int(i) % columns, row = int(i) / columns;
            Place(item, float(col) * (itemSize.x + spacing), headingHeight + float(row) * (itemSize.y + spacing),
                  itemSize);
            if (auto* bg = item->GetComponent<engine::Image>()) bg->color = RarityColor(c.CardRarity);
            for (Transform* child : item->transform().Children())
                if (child->gameObject()->Name() == "Picture")
                    ShowCardPicture(child->gameObject()->GetComponent<engine::Image>(), &c);
            if (engine::Text* t = ChildText(item, "Name")) t->text = c.CardName;
            if (engine::Text* t = ChildText(item, "Rarity")) t->text = std::string(RarityName(c.CardRarity));
            if (engine::Text* t = ChildText(item, "Weapon")) t->text = std::string(CardEquipmentText(c.EquipmentType));
            // Only a card with no entry in `chances` is written here; the others keep the text the
            // prefab came with.
            if (engine::Text* t = ChildText(item, "Chance"); t && !chances.count(c.CardID)) t->text = "احتمال: 0%";
        }
    }
    GameObject* panel = gameObject();
    // An open panel has just been refilled in place and needs no second opening.
    if (panel->activeSelf()) return;
    if (!panel->GetComponent<DialogBase>()) panel->AddComponent<DialogBase>()->shouldDestroy = false;
    SceneHelpers::ShowPanel(panel, true, false, {}, {}, false, {}, false, false);
}

void SupplyInfoPanel::Reflect(Fields& f) {
    f("TitleText", TitleText);
    f("Sections", Sections);
    f("SupplyItem", SupplyItem);
    f("columns", columns);
    f("itemSize", itemSize);
    f("spacing", spacing);
    f("headingHeight", headingHeight);
    f("top", top);
}

}  // namespace game
