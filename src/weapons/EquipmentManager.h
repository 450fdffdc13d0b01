#pragma once
// The battle scene's owner of the drone's equipment: equips the weapons the player owns at their
// levels, attaches the buff cards, makes the support behaviours and their buttons, and ends the
// battle with LooseLowAmmo once every weapon and support is spent while enemies remain.

#include <memory>
#include <string_view>
#include <vector>

#include "Common.h"
#include "core/DamageInfo.h"
#include "profile/CardData.h"
#include "services/AudioManager.h"
#include "weapons/BattleCards.h"
#include "weapons/BuffEquipmentData.h"

namespace game {

class Drone;
class SupportSpawnPoint;
class Weapon;

// A weapon and the screen element (button and ammunition counter) that belongs to it.
struct WeaponCollection {
    Ref<Weapon> weapon;
    Ref<GameObject> WeaponUiElement;

    void Reflect(Fields& f);
};

class EquipmentManager : public Component {
public:
    static inline Ref<EquipmentManager> Instance;

    static constexpr int kWeaponCount = 3;  // gun, Hydra, Hellfire: the profile's weapon order
    static constexpr float kLowAmmoDelay = 1.5f;

    Event<WeaponType> onWeaponFire;  // every shot of every weapon
    Ref<game::Drone> drone;
    std::vector<WeaponCollection> WeaponsData = std::vector<WeaponCollection>(kWeaponCount);
    TemplateRef SupportButtonPrefab;
    Ref<GameObject> SupportButtonParent_SuperWeapon;
    Ref<GameObject> SupportButtonParent_Reinforment;
    // [0] lays out the super-weapon group, [1] the reinforcement group, through their "Init".
    std::vector<Ref<Component>> SupportButtonContentSizeFilterHelper;
    Ref<GameObject> SupportLogicParent;
    std::vector<Ref<SupportSpawnPoint>> SupportReinforcementsPoints;
    AudioClipRef SupportReinforcmentSelect;

    BuffEquipmentData buffEquipmentDataDTO;
    std::vector<Ref<BattleSupport>> currentSupports;  // in load order
    std::vector<CardData> usedSupports;
    std::vector<Ref<Weapon>> CurrentWeapons;  // owned and active, in index order

    // After every hit of a weapon or a support: starts the out-of-ammunition check.
    void ShotHittedEvent(const DamageInfo& resault);
    // A free reinforcement point, else any point; null when there is none.
    SupportSpawnPoint* GetSupportSpawnPoint();
    // Every weapon and every support is used up (none of either counts as all).
    bool IsEverythingSpent() const;

    void Awake() override;
    void Start() override;

    std::string_view ClassName() const override { return "EquipmentManager"; }
    void Reflect(Fields& f) override;

private:
    void InitialData();
    void LoadBuffs();
    void LoadSupport();
    Weapon* WeaponAt(int index) const;
    Routine LowAmmoCheck();

    std::vector<std::unique_ptr<BattleBuff>> buffs_;  // live as long as the battle
};

}  // namespace game
