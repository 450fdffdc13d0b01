#include "cards/Card.h"

#include <map>

#include "cards/BuffBehaviorBase.h"
#include "cards/DataRepository.h"
#include "cards/SupportBehaviorBase.h"
#include "engine/assets/Instantiate.h"

namespace game {
namespace {

// The display behaviours by card id, kept for the whole run. Buff behaviours are owned here;
// a support's is a copy of its template under a holder that outlives every scene.
struct DisplayCache {
    std::map<std::string, std::unique_ptr<ICardBehavior>, std::less<>> owned;
    std::map<std::string, Ref<SupportBehaviorBase>, std::less<>> supports;
    std::vector<std::unique_ptr<CardData>> records;  // for cards the player does not own
    Ref<GameObject> holder;
};

DisplayCache& Cache() {
    static DisplayCache cache;
    return cache;
}

// The player's record, else a level-1 stand-in: the display paths ask for owned cards, and a
// card nobody owns shows its first level.
const CardData* RecordFor(const std::string& id) {
    if (const CardData* c = DataRepository::GetPlayerCardData(id)) return c;
    auto& records = Cache().records;
    for (const auto& r : records)
        if (r->ID == id) return r.get();
    records.push_back(std::make_unique<CardData>(CardData{id, 1}));
    return records.back().get();
}

}  // namespace

std::string_view RarityName(game::CardRarity rarity) {
    switch (rarity) {
        case game::CardRarity::Common:
            return "عادی";
        case game::CardRarity::Rare:
            return "کمیاب";
        case game::CardRarity::Epic:
            return "حماسی";
        case game::CardRarity::Legendary:
            return "افسانهای";
        case game::CardRarity::Mythic:
            return "اسطورهای";
    }
    return {};
}

ICardBehavior* Card::GetBehavior() const {
    DisplayCache& cache = Cache();
    // A cached copy is bound again on every request: equipping or taking back a card moves the
    // player's record, and the copy must never read the one it was first given.
    if (auto it = cache.owned.find(CardID); it != cache.owned.end()) {
        static_cast<BuffBehaviorBase*>(it->second.get())->Initialize(RecordFor(CardID), nullptr);
        return it->second.get();
    }
    if (auto it = cache.supports.find(CardID); it != cache.supports.end() && it->second) {
        it->second->Initialize(RecordFor(CardID));
        return it->second.Get();
    }
    if (const auto* buff = dynamic_cast<const Buff*>(this)) {
        std::unique_ptr<BuffBehaviorBase> b = buff->GetBehaviorBase();
        if (!b) return nullptr;
        ICardBehavior* out = b.get();
        cache.owned[CardID] = std::move(b);
        return out;
    }
    const auto* support = dynamic_cast<const Support*>(this);
    if (!support) return nullptr;
    if (!cache.holder) {
        // Inactive, so the copies under it never run: they only compute their numbers.
        GameObject* holder = GameObject::Create("CardBehaviors");
        holder->SetActive(false);
        DontDestroyOnLoad(holder);
        cache.holder = holder;
    }
    SupportBehaviorBase* s = support->GetBehaviorBase(&cache.holder->transform());
    if (!s) return nullptr;
    s->Initialize(RecordFor(CardID));
    cache.supports[CardID] = s;
    return s;
}

void Card::ClearBehaviors() {
    DisplayCache& cache = Cache();
    cache.owned.clear();
    cache.supports.clear();
    cache.records.clear();
    if (GameObject* h = cache.holder.Get()) Destroy(h);
    cache.holder = nullptr;
}

void Card::Reflect(Fields& f) {
    f("CardID", CardID);
    f("CardName", CardName);
    f("CardRarity", CardRarity);
    f("EquipmentType", EquipmentType);
    f("CardInfoTopic1", CardInfoTopic1);
    f("Has2ndInfo", Has2ndInfo);
    f("CardInfoTopic2", CardInfoTopic2);
    f("CardPreviewDescription", CardPreviewDescription);
    f("CardSprite", CardSprite);
    f("CardArt", CardArt);
    f("CardArtMark", CardArtMark);
}

std::unique_ptr<BuffBehaviorBase> Buff::GetBehaviorBase(const BuffEquipmentData& equipmentData) const {
    std::unique_ptr<BuffBehaviorBase> b = MakeBuffBehavior(BuffBehaviorClassName);
    if (b) b->Initialize(RecordFor(CardID), &equipmentData);
    return b;
}

std::unique_ptr<BuffBehaviorBase> Buff::GetBehaviorBase() const {
    std::unique_ptr<BuffBehaviorBase> b = MakeBuffBehavior(BuffBehaviorClassName);
    if (b) b->Initialize(RecordFor(CardID), nullptr);
    return b;
}

void Buff::Reflect(Fields& f) {
    Card::Reflect(f);
    f("BuffBehaviorClassName", BuffBehaviorClassName);
}

SupportBehaviorBase* Support::GetBehaviorBase(Transform* parent) const {
    if (!Behavior) return nullptr;
    GameObject* copy = engine::Instantiate(Behavior, parent);
    if (!copy) return nullptr;
    auto* s = copy->GetComponent<SupportBehaviorBase>();
    if (!s) Destroy(copy);
    return s;
}

void Support::Reflect(Fields& f) {
    Card::Reflect(f);
    f("Behavior", Behavior);
    f("Icon", Icon);
}

void CardsListSO::Reflect(Fields& f) {
    f("Buffs", Buffs);
    f("Supports", Supports);
}

}  // namespace game
