#pragma once
// The card definitions of the catalogue: a buff card names the behaviour class that implements
// it, a support card carries its behaviour template and its battle button's icon. Definitions
// never change at run time; the player owns CardData records that refer to them by CardID.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "cards/ICardBehavior.h"
#include "profile/CardData.h"
#include "weapons/BuffEquipmentData.h"

namespace game {

class BuffBehaviorBase;
class SupportBehaviorBase;

class Card {
public:
    std::string CardID;  // unique; the key of profiles and slots
    std::string CardName;
    game::CardRarity CardRarity = game::CardRarity::Common;
    game::EquipmentType EquipmentType = game::EquipmentType::Gun;
    std::string CardInfoTopic1;
    bool Has2ndInfo = false;
    std::string CardInfoTopic2;
    std::string CardPreviewDescription;
    std::string CardSprite;   // picture address
    std::string CardArt;      // the template whose model the picture shows (see CardArt.h)
    std::string CardArtMark;  // empty, or the mark on the picture (CardArtMarks)

    virtual ~Card() = default;

    // The card's display behaviour, made on the first request and kept for the whole run
    // (the Behaviors cache); null when the card has no behaviour to show.
    ICardBehavior* GetBehavior() const;
    // Forgets the display behaviours (tests, and a content reload).
    static void ClearBehaviors();

    virtual void Reflect(Fields& f);
};

// Display names of the rarities.
std::string_view RarityName(game::CardRarity rarity);

class Buff : public Card {
public:
    std::string BuffBehaviorClassName;

    // A behaviour bound to this battle's equipment, for the player's record of this card;
    // null when the class name is unknown.
    std::unique_ptr<BuffBehaviorBase> GetBehaviorBase(const BuffEquipmentData& equipmentData) const;
    // The same without equipment: it computes and shows its numbers but changes nothing.
    std::unique_ptr<BuffBehaviorBase> GetBehaviorBase() const;

    void Reflect(Fields& f) override;
};

class Support : public Card {
public:
    TemplateRef Behavior;  // an object carrying one SupportBehaviorBase
    std::string Icon;      // picture on the support's battle button

    // The behaviour template: a copy of it under `parent` (the battle's copies are made this way).
    SupportBehaviorBase* GetBehaviorBase(Transform* parent = nullptr) const;

    void Reflect(Fields& f) override;
};

// The catalogue asset ("CardsList").
class CardsListSO : public DataAsset {
public:
    std::vector<Buff> Buffs;
    std::vector<Support> Supports;

    std::string_view ClassName() const override { return "CardsListSO"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
