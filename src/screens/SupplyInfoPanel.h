#pragma once
// A supply drop's information: every card it can give, by rarity, each rarity's section headed
// by the chance of each of its cards in one opening of the drop's first button.

#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Text;
}

namespace game {

struct SupplyDropData;

class SupplyInfoPanel : public Component {
public:
    static inline Ref<SupplyInfoPanel> Instance;

    Ref<engine::Text> TitleText;
    // By rarity, Common to Mythic; the first child of each is its heading, the rest its cards.
    std::vector<Ref<GameObject>> Sections;
    TemplateRef SupplyItem;  // one card: its rarity's colour, name, rarity and weapon
    int columns = 4;         // cards in a row, laid right to left
    Vec2 itemSize{225.f, 64.f};
    float spacing = 10.f;
    float headingHeight = 64.f;
    float top = 330.f;  // the first section's top, below the page's title

    // Fills the sections for `drop` and shows the panel.
    void ShowSupplyItemsInfo(const SupplyDropData& drop);

    void Awake() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "SupplyInfoPanel"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
