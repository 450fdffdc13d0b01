#pragma once
// Holds the card catalogue in each scene that needs cards.

#include <string_view>

#include "Common.h"
#include "cards/Card.h"

namespace game {

class CardManager : public Component {
public:
    static inline Ref<CardManager> instance;

    engine::AssetRef<CardsListSO> buffListSO;

    void Awake() override { instance = this; }

    std::string_view ClassName() const override { return "CardManager"; }
    void Reflect(Fields& f) override { f("buffListSO", buffListSO); }
};

}  // namespace game
