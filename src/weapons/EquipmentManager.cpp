/*
 * Sets up the drone's weapons, buffs and supports from the player's profile, then watches for the
 * moment when all of them are used up. Start runs three steps in order: weapons are initialized,
 * buff cards are created and tied to the weapons' fire events, and support cards get a behaviour
 * and a button. During the battle ShotHittedEvent consults the weapon and support lists those
 * steps filled, and a delayed second look decides whether to raise the end of the battle.
 */
#include "weapons/EquipmentManager.h"

#include <string>

#include "core/BattleEvents.h"
#include "core/EntityManager.h"
#include "core/SupportSpawnPoint.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/Instantiate.h"
#include "profile/Player.h"
#include "profile/PlayerHelpers.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/Drone.h"
#include "weapons/Weapon.h"

namespace game {
namespace {

// Returns the profile's own record, not a copy. The result is null outside 0 to 2; InitialData
// dereferences it unchecked because its loop stays below kWeaponCount.
WeaponData* WeaponRecord(Player& p, int index) {
    switch (index) {
        case 0:
            return &p.gunData;
        case 1:
            return &p.hydraData;
        case 2:
            return &p.hellFireData;
        default:
            return nullptr;
    }
}

// The registry's list may hold references that no longer resolve, so a non-empty list is not
// enough: one must still point to an entity.
bool HasLiveEnemy(const EntityManager& registry) {
    for (const Ref<Entity>& e : registry.Enemies())
        if (e) return true;
    return false;
}

// A group is shown, and laid out, only when it received a button.
void ShowGroup(GameObject* group, Component* fitter, int buttons) {
    if (!group) return;
    group->SetActive(buttons > 0);
    if (buttons <= 0 || !fitter) return;
    std::string error;
    // The fitter is any component with a registered "Init"; one without it leaves the layout alone.
    engine::ClassRegistry::Call(fitter, "Init", engine::Scalar{}, error);
}

}  // namespace

void WeaponCollection::Reflect(Fields& f) {
    f("weapon", weapon);
    f("WeaponUiElement", WeaponUiElement);
}

void EquipmentManager::Awake() {
    Instance = this;
    // The hook captures nothing and looks Instance up on each call, so it yields null once the
    // manager is gone instead of reading a dead object.
    PlayerHelpers::battleUsedSupports = []() -> const std::vector<CardData>* {
        EquipmentManager* em = Instance.Get();
        return em ? &em->usedSupports : nullptr;
    };
    // Built here because LoadBuffs, run from Start, hands it to each buff it makes.
    buffEquipmentDataDTO = BuffEquipmentData{drone, WeaponAt(0), WeaponAt(1), WeaponAt(2)};
}

void EquipmentManager::Start() {
    InitialData();
    LoadBuffs();
    LoadSupport();
}

// WeaponsData is a public, reflected vector whose length can differ from kWeaponCount, hence the
// bounds check; a missing entry reads as no weapon.
Weapon* EquipmentManager::WeaponAt(int index) const {
    return index >= 0 && index < int(WeaponsData.size()) ? WeaponsData[size_t(index)].weapon.Get() : nullptr;
}

void EquipmentManager::InitialData() {
    Player* player = Player::CurrentPlayer;
    if (!player) {
        Log::Error("EquipmentManager: no profile to equip the drone from");
        return;
    }
    for (int i = 0; i < kWeaponCount; ++i) {
        Weapon* weapon = WeaponAt(i);
        GameObject* ui = i < int(WeaponsData.size()) ? WeaponsData[size_t(i)].WeaponUiElement.Get() : nullptr;
        // Level 0 means the player does not own the weapon.
        WeaponData& record = *WeaponRecord(*player, i);
        const bool owned = record.Level > 0;
        // Kept off explicitly, so an unowned weapon's button never shows whatever the scene says.
        if (weapon) weapon->gameObject()->SetActive(owned);
        if (ui) ui->SetActive(owned);
        if (!owned || !weapon) continue;
        weapon->Initialize(record.Level, record.GetAmmo(), record.GetDamage());
        // Only owned weapons enter the list, so an unowned one cannot hold back the
        // out-of-ammunition check.
        CurrentWeapons.push_back(weapon);
        // The pools are requested at load, before the weapon's first shot needs a round from them.
        if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance.Get())
            for (const std::string& pool : weapon->PoolName) pools->CreatePoolByName(pool);
    }
}

void EquipmentManager::LoadBuffs() {
    Player* player = Player::CurrentPlayer;
    BattleCards* cards = BattleCards::Current();
    if (!player || !cards) return;
    // The drone comes first, so record r belongs to weapon r - 1: r = 2 is hydraData and
    // WeaponAt(1).
    EquipmentData* const records[] = {&player->droneData, &player->gunData, &player->hydraData, &player->hellFireData};
    for (int r = 0; r < 4; ++r) {
        Weapon* weapon = r == 0 ? nullptr : WeaponAt(r - 1);  // drone buffs act through onValidate alone
        for (const Slot& slot : records[r]->Slots) {
            const CardData* card = slot.SelectedCard();
            if (!card) continue;
            std::unique_ptr<BattleBuff> behaviour = cards->MakeBuff(*card, buffEquipmentDataDTO);
            if (!behaviour) continue;
            BattleBuff* b = behaviour.get();
            // The raw pointer b stays valid after this move and when the vector grows, since only
            // the unique_ptr moves, not the buff. The handlers below keep b, so a buff must not be
            // removed from buffs_ while its weapon can still fire.
            buffs_.push_back(std::move(behaviour));
            // InitialData has already set level, ammunition and damage by now; raising this before
            // it would let Initialize run after the buff.
            b->onValidate.Raise();
            // Chained even for a weapon the player does not own: it never fires, so they stay silent.
            if (!weapon) continue;
            weapon->onFire.Add([b] { b->onFire.Raise(); }, this);
            weapon->onFireHitted.Add([b](const DamageInfo& hit) { b->onFireHit.Raise(hit); }, this);
        }
    }
}

void EquipmentManager::LoadSupport() {
    usedSupports.clear();
    int superWeaponButtons = 0, reinforcementButtons = 0;
    Player* player = Player::CurrentPlayer;
    BattleCards* cards = BattleCards::Current();
    if (player && cards) {
        // Without a parent set for them, the support behaviours go under the manager itself.
        Transform* logicParent = SupportLogicParent ? &SupportLogicParent->transform() : &transform();
        const EquipmentData* const records[] = {&player->reinforcementData, &player->superWeaponData};
        for (const EquipmentData* record : records) {
            for (const Slot& slot : record->Slots) {
                const CardData* card = slot.SelectedCard();
                if (!card) continue;
                const BattleCards::SupportCopy copy = cards->MakeSupport(*card, logicParent);
                if (!copy.behavior) continue;
                // Listed before the button is made, so a support whose button could not be created
                // still counts in IsEverythingSpent.
                currentSupports.push_back(copy.behavior);
                const bool reinforcement = copy.equipmentType == EquipmentType::Reinforcement;
                if (reinforcement)
                    copy.behavior->onUse.Add(
                        [this] { AudioManager::PlaySFX(SupportReinforcmentSelect, 1.f, 1.f, 1.f, false); }, this);
                GameObject* group =
                    reinforcement ? SupportButtonParent_Reinforment.Get() : SupportButtonParent_SuperWeapon.Get();
                GameObject* button = SupportButtonPrefab ? engine::Instantiate(SupportButtonPrefab,
                                                                               group ? &group->transform() : nullptr)
                                                         : nullptr;
                if (!button) continue;
                // Counts only buttons that exist, in the group they went to; ShowGroup hides a
                // group whose count stays 0.
                ++(reinforcement ? reinforcementButtons : superWeaponButtons);
                // The button may outlive its support, so the click holds a Ref and does nothing
                // once the support is gone.
                const Ref<BattleSupport> behaviour = copy.behavior;
                cards->InitializeButton(*button, *card, [behaviour] {
                    if (BattleSupport* s = behaviour.Get()) s->onUse.Raise();
                });
            }
        }
    }
    auto fitter = [this](size_t i) {
        return i < SupportButtonContentSizeFilterHelper.size() ? SupportButtonContentSizeFilterHelper[i].Get()
                                                               : nullptr;
    };
    // Reached without a profile or cards too: both counts are then 0 and both groups are hidden.
    ShowGroup(SupportButtonParent_SuperWeapon.Get(), fitter(0), superWeaponButtons);
    ShowGroup(SupportButtonParent_Reinforment.Get(), fitter(1), reinforcementButtons);
}

// One weapon or support that still exists and is not empty is enough for false. A reference that
// no longer resolves counts as spent.
bool EquipmentManager::IsEverythingSpent() const {
    for (const Ref<Weapon>& w : CurrentWeapons)
        if (Weapon* weapon = w.Get(); weapon && !weapon->IsEmpty()) return false;
    for (const Ref<BattleSupport>& s : currentSupports)
        if (BattleSupport* support = s.Get(); support && !support->IsEmpty()) return false;
    return true;
}

void EquipmentManager::ShotHittedEvent(const DamageInfo& resault) {
    (void)resault;
    // Only starts the check; the battle is not ended on the hit itself, and LowAmmoCheck tests
    // everything again after its delay.
    if (IsEverythingSpent()) StartRoutine(LowAmmoCheck());
}

Routine EquipmentManager::LowAmmoCheck() {
    co_await WaitRealtime(kLowAmmoDelay);
    // A buff may have handed back a round on the same hit after this check began.
    if (!IsEverythingSpent()) co_return;
    // The battle may have been left, or its registry gone, during the wait.
    EntityManager* registry = EntityManager::Instance.Get();
    BattleFlow* gm = BattleFlow::Current.Get();
    // With no enemy left, running dry is not a loss, so nothing is raised.
    if (!registry || !gm || !HasLiveEnemy(*registry)) co_return;
    gm->OnEnd.Raise(GameResult::LooseLowAmmo);
}

// With four points and three occupied, the free one is the only candidate; with all four occupied,
// the second pass makes all four candidates again. The chosen point is not marked here, so two
// calls can return the same one.
SupportSpawnPoint* EquipmentManager::GetSupportSpawnPoint() {
    std::vector<SupportSpawnPoint*> candidates;
    for (const Ref<SupportSpawnPoint>& p : SupportReinforcementsPoints)
        if (p && !p->isEquipied) candidates.push_back(p.Get());
    if (candidates.empty())
        for (const Ref<SupportSpawnPoint>& p : SupportReinforcementsPoints)
            if (p) candidates.push_back(p.Get());
    if (candidates.empty()) return nullptr;
    return candidates[size_t(Random::Range(0, int(candidates.size())))];
}

void EquipmentManager::Reflect(Fields& f) {
    f("drone", drone);
    f("WeaponsData", WeaponsData);
    f("SupportButtonPrefab", SupportButtonPrefab);
    f("SupportButtonParent_SuperWeapon", SupportButtonParent_SuperWeapon);
    f("SupportButtonParent_Reinforment", SupportButtonParent_Reinforment);
    f("SupportButtonContentSizeFilterHelper", SupportButtonContentSizeFilterHelper);
    f("SupportLogicParent", SupportLogicParent);
    f("SupportReinforcementsPoints", SupportReinforcementsPoints);
    f("SupportReinforcmentSelect", SupportReinforcmentSelect);
}

}  // namespace game
