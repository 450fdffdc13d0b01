/*
 * Pairs every enumeration with a NamedValues overload that lists its enumerators in declaration
 * order. The parameter is unnamed because only its type matters: it selects the overload, and
 * argument-dependent lookup finds it in this namespace even when the caller is outside it. The
 * functions are constexpr, so a list can be used at compile time. An enum and its list must change
 * together. New enumerators belong at the end, since inserting one renumbers those after it and
 * gives stored integers another meaning.
 */
#pragma once
// Enumerations shared across the game's subsystems. Values are numbered from 0 in this order;
// saves, content files and the back end store them as those integers.

#include <array>

namespace game {

// A test for "not Win" also accepts None, so code that means a defeat has to name both Loose
// values.
enum class GameResult { None, Win, LooseFriendDie, LooseLowAmmo };

// There is no None here: a zero-initialised value is already Gun. WeaponType does have one, which
// is why Hellfire is 2 here and 3 there.
enum class EquipmentType { Gun, Hydra, Hellfire, Drone, Reinforcement, SuperWeapon };
// For the three weapons a WeaponType is its EquipmentType plus one; DontUse_Support marks kills
// made by support missiles.
enum class WeaponType { None, Gun, Hydra, Hellfire, DontUse_Support };

// Zero is Freind, so a zero-initialised value counts as friendly and not as unknown.
enum class EntityType { Freind, Enemy, GameElement };
enum class EntityTechnicalType { None, Soldier, WheeledVehicle, TrackedVehicle, WaterBorn, AirBorn };
enum class WeaponFilter { None, NoGun };

enum class ForceState { MoveOnPath, MovingToAttackPos, Attacking, Idle };
// alive is 0 and dead is 1, so casting an "is alive" bool to this type would turn the meaning
// round.
enum class HealthState { alive, dead };
enum class ForceWaveType { TimeBased, AllEnemiesDied, ASpeceficEnemyDie, PreWaveEnemiesDied };

enum class DamageResault { None, Hit, DirectHit };
enum class EntityPropertyType { Armor, Damage, Speed };

// None is a legal stored value, but CheckLevelGoals reports a level goal that uses it.
enum class GoalType { None, FriendlyRemainingHealth, MissionObjectivePercentage, EnemyDestruction };

enum class CardRarity { Common, Rare, Epic, Legendary, Mythic };
enum class ChestType { Default, Bronze, Silver, Gold };

// gold_cash is a value of its own (5), not a combination of flags: gold (1) and cash (2) joined as
// bits would give 3, which is energy.
enum class ResourceCurrency { other, gold, cash, energy, card, gold_cash };
enum class ResourceType {
    shop,
    mission_reward,
    ad,
    goal_reward,
    upgrade_card,
    unlock_card,
    refill_energy,
    unlock_slot,
    weapon_unlock,
    weapon_upgrade,
    mission_enter,
    daily_reward
};

// Gold is 0 and Cash is 1 here, ProductType has them the other way round, and ResourceCurrency
// numbers them 1 and 2. Convert between these types by name; casting the integer would swap the
// currencies.
enum class RewardType { Gold, Cash, Chest };
enum class ProductType { Cash, Gold, Special, AD_Gold, AD_Cash, VIP_Subscription };
// Zero is AdFailed, so a zero-initialised result does not read as a watched ad.
enum class AdResult { AdFailed, AdSuccessful, AdClose };

enum class DailyMissionType {
    UnlockWeapon,
    UpgradeWeaponCount,
    UnlockWeaponBuffSlot,
    EquipBufforSupportCard,
    UseWeaponCount,
    KillHostilesCount,
    PlayMissionCount,
    CompleteMissionNumberX,
    Collect_a_DailyReward
};

enum class MessageBoxButtons { None, Ok, OKCancel, Retry, RetryCancel, OkRetryCancel };
enum class AnimType { Reveal, Drop, ReverseDrop };
enum class UiState { FirstInfo, Game, Pause, Resault };
enum class TabGroup { MainMenu, Support, Buff, Settings };

// Zero is Persian, so a zero-initialised language is Persian and not English.
enum class Language { Persian, English, Chinese, Japanese, Korean, French, German, Spanish, Russian };
enum class Quality { Low, Medium, High, Ultra };
// ON is 2: casting a bool true to this type would give Reduced.
enum class VibrateMode { Off, Reduced, ON };
enum class StoreType { Bazaar, Myket };

// The named values of each enum, for the readers of content and saves: a stored value must be one
// of them (engine/assets/Reflect.h).
constexpr auto NamedValues(GameResult) {
    using enum GameResult;
    // The element type and length are deduced from the list, here std::array<GameResult, 4>, so
    // there is no separate count to keep in step.
    return std::array{None, Win, LooseFriendDie, LooseLowAmmo};
}
constexpr auto NamedValues(EquipmentType) {
    using enum EquipmentType;
    // An enumerator left out of this list would make its stored number an unnamed one: without
    // SuperWeapon, a stored 5 would match nothing.
    return std::array{Gun, Hydra, Hellfire, Drone, Reinforcement, SuperWeapon};
}
constexpr auto NamedValues(WeaponType) {
    using enum WeaponType;
    // The using enum above reaches only to the end of this body, so Gun here is WeaponType::Gun
    // (1), while the same word in the EquipmentType overload is 0.
    return std::array{None, Gun, Hydra, Hellfire, DontUse_Support};
}
constexpr auto NamedValues(EntityType) {
    using enum EntityType;
    return std::array{Freind, Enemy, GameElement};
}
constexpr auto NamedValues(EntityTechnicalType) {
    using enum EntityTechnicalType;
    return std::array{None, Soldier, WheeledVehicle, TrackedVehicle, WaterBorn, AirBorn};
}
constexpr auto NamedValues(WeaponFilter) {
    using enum WeaponFilter;
    return std::array{None, NoGun};
}
constexpr auto NamedValues(ForceState) {
    using enum ForceState;
    return std::array{MoveOnPath, MovingToAttackPos, Attacking, Idle};
}
constexpr auto NamedValues(HealthState) {
    using enum HealthState;
    return std::array{alive, dead};
}
constexpr auto NamedValues(ForceWaveType) {
    using enum ForceWaveType;
    return std::array{TimeBased, AllEnemiesDied, ASpeceficEnemyDie, PreWaveEnemiesDied};
}
constexpr auto NamedValues(DamageResault) {
    using enum DamageResault;
    return std::array{None, Hit, DirectHit};
}
constexpr auto NamedValues(EntityPropertyType) {
    using enum EntityPropertyType;
    return std::array{Armor, Damage, Speed};
}
constexpr auto NamedValues(GoalType) {
    using enum GoalType;
    return std::array{None, FriendlyRemainingHealth, MissionObjectivePercentage, EnemyDestruction};
}
constexpr auto NamedValues(CardRarity) {
    using enum CardRarity;
    return std::array{Common, Rare, Epic, Legendary, Mythic};
}
constexpr auto NamedValues(ChestType) {
    using enum ChestType;
    return std::array{Default, Bronze, Silver, Gold};
}
constexpr auto NamedValues(ResourceCurrency) {
    using enum ResourceCurrency;
    return std::array{other, gold, cash, energy, card, gold_cash};
}
constexpr auto NamedValues(ResourceType) {
    using enum ResourceType;
    // Twelve entries, read row by row, for the values 0 to 11; a stored 12 matches none of them.
    return std::array{shop,          mission_reward, ad,          goal_reward,   upgrade_card,
                      unlock_card,   refill_energy,  unlock_slot, weapon_unlock, weapon_upgrade,
                      mission_enter, daily_reward};
}
constexpr auto NamedValues(RewardType) {
    using enum RewardType;
    return std::array{Gold, Cash, Chest};
}
constexpr auto NamedValues(ProductType) {
    using enum ProductType;
    return std::array{Cash, Gold, Special, AD_Gold, AD_Cash, VIP_Subscription};
}
constexpr auto NamedValues(AdResult) {
    using enum AdResult;
    return std::array{AdFailed, AdSuccessful, AdClose};
}
constexpr auto NamedValues(DailyMissionType) {
    using enum DailyMissionType;
    return std::array{UnlockWeapon,           UpgradeWeaponCount,     UnlockWeaponBuffSlot,
                      EquipBufforSupportCard, UseWeaponCount,         KillHostilesCount,
                      PlayMissionCount,       CompleteMissionNumberX, Collect_a_DailyReward};
}
constexpr auto NamedValues(MessageBoxButtons) {
    using enum MessageBoxButtons;
    return std::array{None, Ok, OKCancel, Retry, RetryCancel, OkRetryCancel};
}
constexpr auto NamedValues(AnimType) {
    using enum AnimType;
    return std::array{Reveal, Drop, ReverseDrop};
}
constexpr auto NamedValues(UiState) {
    using enum UiState;
    return std::array{FirstInfo, Game, Pause, Resault};
}
constexpr auto NamedValues(TabGroup) {
    using enum TabGroup;
    return std::array{MainMenu, Support, Buff, Settings};
}
constexpr auto NamedValues(Language) {
    using enum Language;
    return std::array{Persian, English, Chinese, Japanese, Korean, French, German, Spanish, Russian};
}
constexpr auto NamedValues(Quality) {
    using enum Quality;
    return std::array{Low, Medium, High, Ultra};
}
constexpr auto NamedValues(VibrateMode) {
    using enum VibrateMode;
    return std::array{Off, Reduced, ON};
}
constexpr auto NamedValues(StoreType) {
    using enum StoreType;
    return std::array{Bazaar, Myket};
}

}  // namespace game
