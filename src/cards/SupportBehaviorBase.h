#pragma once
// Base of the seven support behaviours: one call-in per battle from the support's button. The
// equipment manager makes a live copy of the card's behaviour template for each equipped
// support card; pressing the button raises onUse (Use), each landing raises onHit (Hit).

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "cards/ICardBehavior.h"
#include "core/DamageInfo.h"
#include "core/IDamager.h"
#include "profile/CardData.h"
#include "weapons/BattleCards.h"

namespace game {

class SupportBehaviorBase : public BattleSupport, public ICardBehavior, public IDamager, public IBehaviorBase {
public:
    static constexpr int64_t kVibrateMilliseconds = 150;
    static constexpr int kVibrateAmplitude = 70;

    const CardData* cardData = nullptr;  // the player's record; its level drives the numbers
    Event<const DamageInfo&> onHit;      // the effect has landed
    bool isUsed = false;
    bool isDone = false;

    void Initialize(const CardData* _cardData) { cardData = _cardData; }

    // The shared part of every use: used, a short vibration, listed once among the used supports.
    virtual void Use();
    // The shared part of every landing: done, then the out-of-ammunition check.
    virtual void Hit(const DamageInfo& resault);
    bool IsEmpty() override { return isUsed; }
    std::vector<std::string> GetValue() override { return {"test 1", "test 2"}; }

    int L() const { return cardData ? cardData->Level : 1; }

    void Awake() override;

    std::string_view ClassName() const override { return "SupportBehaviorBase"; }

protected:
    // A result of None with empty lists: what a support that damages nothing reports.
    void Landed() { onHit.Raise(DamageInfo{}); }
};

}  // namespace game
