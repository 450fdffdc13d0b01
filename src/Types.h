#pragma once
// Enumerations shared across the game's subsystems. Values are numbered from 0 in this order;
// saves, content files and the back end store them as those integers.

namespace game {

enum class GameResult { None, Win, LooseFriendDie, LooseLowAmmo };

enum class EquipmentType { Gun, Hydra, Hellfire, Drone, Reinforcement, SuperWeapon };
// For the three weapons a WeaponType is its EquipmentType plus one; DontUse_Support marks kills
// made by support missiles.
enum class WeaponType { None, Gun, Hydra, Hellfire, DontUse_Support };

enum class EntityType { Freind, Enemy, GameElement };
enum class EntityTechnicalType { None, Soldier, WheeledVehicle, TrackedVehicle, WaterBorn, AirBorn };
enum class WeaponFilter { None, NoGun };

enum class ForceState { MoveOnPath, MovingToAttackPos, Attacking, Idle };
enum class HealthState { alive, dead };
enum class ForceWaveType { TimeBased, AllEnemiesDied, ASpeceficEnemyDie, PreWaveEnemiesDied };

enum class DamageResault { None, Hit, DirectHit };
enum class EntityPropertyType { Armor, Damage, Speed };

enum class GoalType { None, FriendlyRemainingHealth, MissionObjectivePercentage, EnemyDestruction };

enum class CardRarity { Common, Rare, Epic, Legendary, Mythic };
enum class ChestType { Default, Bronze, Silver, Gold };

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

enum class RewardType { Gold, Cash, Chest };
enum class ProductType { Cash, Gold, Special, AD_Gold, AD_Cash, VIP_Subscription };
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

enum class Language { Persian, English, Chinese, Japanese, Korean, French, German, Spanish, Russian };
enum class Quality { Low, Medium, High, Ultra };
enum class VibrateMode { Off, Reduced, ON };
enum class StoreType { Bazaar, Myket };

}  // namespace game
