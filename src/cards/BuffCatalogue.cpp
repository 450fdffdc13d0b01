// The 38 buff behaviours. Drone buffs act once, when the battle loads them; the others follow
// the shots and impacts of the weapon whose slot carries them.

#include <algorithm>

#include "cards/BuffBehaviorBase.h"
#include "cards/CardEvents.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "engine/assets/ClassRegistry.h"
#include "weapons/Drone.h"
#include "weapons/Gun.h"
#include "weapons/MissileWeapon.h"
#include "weapons/Weapon.h"

namespace game {
namespace detail {
// Defined in BuffBehaviorBase.cpp and declared here because the shared header leaves it out; the
// two signatures must stay the same or linking fails.
void AddBuffName(std::string_view name);
}  // namespace detail

namespace {

// Turns a card's whole number into a fraction, 15 into 0.15. The cast comes before the division,
// since integer division would give 0 for anything under 100.
float Percent(int v) {
    return float(v) / 100.f;
}

// A null weapon stays null through the cast, so callers need one test for both a missing weapon
// and one that is not a missile weapon.
MissileWeapon* AsMissile(Weapon* w) {
    return dynamic_cast<MissileWeapon*>(w);
}

float FriendHealth() {
    const EntityManager* registry = EntityManager::Instance.Get();
    return registry ? registry->FriendHealthPercentage() : 0.f;
}

// ---- Drone ----

class Buff_Drone_BiggerBoom : public BuffBehaviorBase {
public:
    int Value1() override { return 50 * L(); }
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    void Validate() override {
        // Added to what is there, so other bonuses are kept, but running it twice would count
        // twice. The same holds for the other buffs here that use += at load. At level 3 this adds
        // 150.
        if (Drone* d = DroneRef()) d->EnvironmentEsplosiveExtraDamage += Value1();
    }
};

class Buff_Drone_FriendlyMaxHP : public BuffBehaviorBase {
public:
    int Value1() override { return 10 * L(); }
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    void Validate() override {
        // FriendlyUnit looks in the global registry, not in the equipment, so nothing else would
        // stop a display copy from changing the real friend of a running battle.
        if (!hasEquipment) return;
        if (Entity* f = FriendlyUnit(); f && f->health) f->health->IncreaseMaxHealth(Value1());
    }
};

class Buff_Drone_Kevlar : public BuffBehaviorBase {
public:
    // 10 at level 1 and 22 at level 5, which leaves a multiplier of 0.78. The multiplier reaches 0
    // at level 31.
    int Value1() override { return 3 * L() + 7; }
    std::vector<std::string> GetValue() override { return {MinusPercent(Value1())}; }
    void Validate() override {
        if (!hasEquipment) return;
        // Assigned, not multiplied in: whatever multiplier the friend had before is replaced.
        if (Entity* f = FriendlyUnit(); f && f->health) f->health->ShieldMultiplier = 1.f - Percent(Value1());
    }
};

class Buff_Drone_LargeHardPoint : public BuffBehaviorBase {
public:
    // One more than the level, so a level 1 card already brings two missiles.
    int Value1() override { return L() + 1; }
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    void Validate() override {
        if (Weapon* w = Hellfire()) w->Ammo += Value1();
    }
};

class Buff_Drone_LargeHydraPod : public BuffBehaviorBase {
public:
    int Value1() override { return 2 * L(); }
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    void Validate() override {
        if (Weapon* w = Hydra()) w->Ammo += Value1();
    }
};

class Buff_Drone_LargeLinkLessMag : public BuffBehaviorBase {
public:
    int Value1() override { return 2 * L() + 3; }
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    void Validate() override {
        if (Weapon* w = Gun()) w->Ammo += Value1();
    }
};

class Buff_Drone_MakeASplash : public BuffBehaviorBase {
public:
    int Value1() override { return 2 * L() + 3; }
    std::vector<std::string> GetValue() override { return {"+" + PercentLast(Value1())}; }
    void Validate() override {
        // The percentage is added to the multiplier as a fraction: 5 at level 1 adds 0.05. It does
        // not scale the bonus already there.
        if (Drone* d = DroneRef()) d->EnvironmentEsplosiveExtraRadiusMultiplier += Percent(Value1());
    }
};

class Buff_Drone_MKIIGun : public BuffBehaviorBase {
public:
    int Value1() override { return 5 * L(); }
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    void Validate() override {
        if (Weapon* w = Gun()) w->DamageAmount += Value1();
    }
};

class Buff_Drone_MKIIHardPoint : public BuffBehaviorBase {
public:
    int Value1() override { return 3 * L() + 2; }
    std::vector<std::string> GetValue() override { return {"+" + PercentLast(Value1())}; }
    void Validate() override {
        // Takes the fraction itself off, 0.05 at level 1, whatever the weapon's current value is.
        // The field is reached through MissileWeapon, hence the cast.
        if (MissileWeapon* w = AsMissile(Hellfire())) w->NextTimeToFire -= Percent(Value1());
    }
};

class Buff_Drone_MKIIHellfire : public BuffBehaviorBase {
public:
    // 80 at level 1, then 20 more for each level.
    int Value1() override { return 20 * L() + 60; }
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    void Validate() override {
        if (Weapon* w = Hellfire()) w->DamageAmount += Value1();
    }
};

class Buff_Drone_MKIIHydra70 : public BuffBehaviorBase {
public:
    int Value1() override { return 12 * L(); }
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    void Validate() override {
        if (Weapon* w = Hydra()) w->DamageAmount += Value1();
    }
};

class Buff_Drone_MKIIHydraPod : public BuffBehaviorBase {
public:
    // The linear formula holds only while it stays below 9. Levels 1 and 2 give 5 and 8; at level
    // 3 it would give 11, so the second formula takes over with 21, then 22 at level 4.
    int Value1() override {
        const int v = 3 * L() + 2;
        return v < 9 ? v : L() + 18;
    }
    std::vector<std::string> GetValue() override { return {"+" + PercentLast(Value1())}; }
    void Validate() override {
        if (MissileWeapon* w = AsMissile(Hydra())) w->NextTimeToFire -= Percent(Value1());
    }
};

class Buff_Drone_MKIILinkLessMag : public BuffBehaviorBase {
public:
    // Gives 5 and 7 at levels 1 and 2. From level 3 on the formula passes 8 and the value stays at
    // 19, however high the level.
    int Value1() override {
        const int v = 2 * L() + 3;
        return v <= 8 ? v : 19;
    }
    std::vector<std::string> GetValue() override { return {"+" + PercentLast(Value1())}; }
    void Validate() override {
        // The class needs its namespace here because inside a behaviour the plain name Gun finds
        // the accessor method. The rate is scaled, not reduced by a fixed amount: level 1
        // multiplies it by 0.95, level 3 and above by 0.81.
        if (auto* g = dynamic_cast<game::Gun*>(Gun())) g->fireRate *= 1.f - Percent(Value1());
    }
};

// ---- Gun ----

// Sets one entry of a weapon's bonus by technical type (not added).
class BonusBuff : public BuffBehaviorBase {
public:
    std::vector<std::string> GetValue() override { return {Plus(Value1())}; }
    // Shared by every bonus buff: the subclass names the weapon, the technical type and the
    // amount. Since the entry is overwritten, two buffs for the same weapon and type do not add
    // up; the one validated last wins. Entries for other types are left alone.
    void Validate() override {
        if (Weapon* w = Target()) {
            w->weaponExtraCondition[Kind()] = float(Value1());
            // Comes after the write, because an override may read the new entry back from the
            // weapon.
            Logged(*w);
        }
    }

protected:
    virtual Weapon* Target() const = 0;
    virtual EntityTechnicalType Kind() const = 0;
    // Does nothing unless a subclass wants a log line; the bonus is already set by then.
    virtual void Logged(Weapon& w) const { (void)w; }
};

class Buff_Gun_AirBonus : public BonusBuff {
public:
    int Value1() override { return 5 * L(); }

protected:
    Weapon* Target() const override { return Gun(); }
    EntityTechnicalType Kind() const override { return EntityTechnicalType::AirBorn; }
    // Reads the entry back from the weapon, so the log shows what was really stored.
    void Logged(Weapon& w) const override { Log::Info("{}", w.weaponExtraCondition[Kind()]); }
};

class Buff_Gun_TrackBonus : public BonusBuff {
public:
    int Value1() override { return 5 * L(); }

protected:
    Weapon* Target() const override { return Gun(); }
    EntityTechnicalType Kind() const override { return EntityTechnicalType::TrackedVehicle; }
};

class Buff_Gun_WheelBonus : public BonusBuff {
public:
    int Value1() override { return 5 * L(); }

protected:
    Weapon* Target() const override { return Gun(); }
    EntityTechnicalType Kind() const override { return EntityTechnicalType::WheeledVehicle; }
};

class Buff_Gun_SharpnelRounds : public BuffBehaviorBase {
public:
    // 20 at level 1, added to the gun's damage as plain points.
    int Value1() override { return 10 * L() + 10; }
    std::vector<std::string> GetValue() override { return {PercentFirst(Value1())}; }
    void Validate() override {
        if (Weapon* w = Gun()) w->DamageAmount += Value1();
    }
};

class Buff_Gun_DepletedUraniumv : public BuffBehaviorBase {
public:
    // Stays 0 until Validate sets it from the card's level, which is not yet known when the object
    // is built.
    int Ratio = 0;
    // Advanced by impacts, not by shots, since CountEvent is called from FireHit.
    int ShootRatioIndex = 0;

    int Value1() override { return 10 * L(); }
    // The gap shrinks by one per level, from 10 at level 1 to 3 at level 8, and stops there.
    int Value2() override { return std::max(11 - L(), 3); }
    std::vector<std::string> GetValue() override { return {Plus(Value1()), OneIn(Value2())}; }
    void Validate() override { Ratio = Value2(); }
    void FireHit(const DamageInfo& resault) override {
        // The equipment test comes first so that a display copy does not advance the counter. An
        // impact that struck nobody still counts and can use up a marked turn: at level 1 these
        // are impacts 1, 11, 21 and so on.
        if (!hasEquipment || !CountEvent(Ratio, ShootRatioIndex)) return;
        for (const Ref<Entity>& r : resault.DamagedEnemies) {
            Entity* e = r.Get();
            // The list can hold references that are gone by now, units without health, and units
            // already dead, perhaps from this very round.
            if (!e || !e->health || e->health->isDead) continue;
            // Only vehicles, boats and aircraft take the extra damage; any other technical type
            // falls to the default and gets none.
            switch (e->TechnicalType) {
                case EntityTechnicalType::WheeledVehicle:
                case EntityTechnicalType::TrackedVehicle:
                case EntityTechnicalType::WaterBorn:
                case EntityTechnicalType::AirBorn:
                    // No damager: these kills stay out of the goals.
                    e->health->TakeDamage(Value1());
                    break;
                default:
                    break;
            }
        }
    }
};

// Every Ratio-th event of a weapon's shots gets extra damage over the damage remembered at load.
class RatioDamageBuff : public BuffBehaviorBase {
public:
    int Ratio = 0;
    int ShootRatioIndex = 0;
    // The weapon's damage without this buff's bonus; each shot is worked out from it.
    int DefultDamgeAmount = 0;

    std::vector<std::string> GetValue() override { return {Plus(Value1()), OneIn(Value2())}; }
    // Takes the damage as it stands at this moment. Buffs that raise the same weapon's damage at
    // load must be validated before this one to be part of it, because Fire writes the damage anew
    // from this number.
    void Validate() override {
        if (Weapon* w = Target()) DefultDamgeAmount = w->DamageAmount;
    }
    void Fire() override {
        Weapon* w = Target();
        if (!w) return;
        // Written on every shot, marked or not, so the bonus is gone again on the next one and
        // does not pile up. With a base of 30, ratio 10 and a bonus of 4, shots 1 and 11 do 34 and
        // those between do 30.
        w->DamageAmount = CountEvent(Ratio, ShootRatioIndex) ? DefultDamgeAmount + Value1() : DefultDamgeAmount;
    }

protected:
    virtual Weapon* Target() const = 0;
};

class Buff_Gun_Tracer : public RatioDamageBuff {
public:
    int Value1() override { return 4 * L(); }
    int Value2() override { return std::max(11 - L(), 3); }
    void Validate() override {
        Ratio = Value2();
        // The qualified name calls the base version, which remembers the damage; a plain
        // Validate() would call this override again without end.
        RatioDamageBuff::Validate();
    }

protected:
    Weapon* Target() const override { return Gun(); }
};

class Buff_Gun_NeverMiss : public BuffBehaviorBase {
public:
    int defaultDamge = 0;
    // True while the damage changed by the last direct hit is in force.
    bool hasHitOnce = false;

    int Value1() override { return 20 * L() + 10; }
    std::vector<std::string> GetValue() override { return {Plus(Value1()), "1"}; }
    void Validate() override {
        if (Weapon* w = Gun()) defaultDamge = w->DamageAmount;
    }
    void FireHit(const DamageInfo& resault) override {
        Weapon* w = Gun();
        if (!w) return;
        // Works as a switch: a direct hit turns the changed damage on, and the next impact turns
        // it off whatever it strikes. Three direct hits in a row therefore leave it on, off and
        // on.
        if (resault.Resault == DamageResault::DirectHit && !hasHitOnce) {
            w->DamageAmount = Value1();
            hasHitOnce = true;
        } else {
            w->DamageAmount = defaultDamge;
            hasHitOnce = false;
        }
    }
};

// Once per battle, when the protected friend's health falls to Value2, the weapon hits harder.
class LastStandBuff : public BuffBehaviorBase {
public:
    // Set once the bonus has been given and not cleared again here, so healing the friend
    // afterwards neither removes the bonus nor allows a second one.
    bool isInit = false;

    std::vector<std::string> GetValue() override { return {Plus(Value1()), PercentFirst(Value2())}; }
    void Fire() override {
        Weapon* w = Target();
        // Health is looked at only when the weapon fires, so a drop between shots counts from the
        // next shot. Reaching the threshold exactly is enough. A missing weapon returns first and
        // leaves isInit untouched.
        if (!w || isInit || FriendHealth() > float(Value2())) return;
        w->DamageAmount += Value1();
        isInit = true;
    }

protected:
    virtual Weapon* Target() const = 0;
};

class Buff_Gun_LastResort : public LastStandBuff {
public:
    int Value1() override { return 20 * L(); }
    // The threshold rises with the level: at level 3 the gun gains 60 once the friend is at 13
    // percent or less.
    int Value2() override { return L() + 10; }

protected:
    Weapon* Target() const override { return Gun(); }
};

class Buff_Gun_MercyMission : public BuffBehaviorBase {
public:
    // Health given back per successful roll; the level raises the chance, not this amount.
    int amount = 1;

    // 30 at level 1, reaching the cap of 100 at level 8.
    int Value1() override { return std::min(10 * L() + 20, 100); }
    std::vector<std::string> GetValue() override { return {PercentLast(Value1())}; }
    void FireHit(const DamageInfo& resault) override {
        // HealFriend is not given any equipment, so the test here is what keeps a display copy
        // from healing.
        if (!hasEquipment || resault.Resault != DamageResault::DirectHit) return;
        if (Roll() > Value1()) return;
        // A round landing after the friend died heals nobody.
        CardEvents::HealFriend(amount);
    }
};

// A miss may hand the round back.
class StrikeOutBuff : public BuffBehaviorBase {
public:
    std::vector<std::string> GetValue() override { return {PercentFirst(Value1())}; }
    void FireHit(const DamageInfo& resault) override {
        Weapon* w = Target();
        // Only an impact with the result None counts as a miss; any other result returns before a
        // roll is made.
        if (!w || resault.Resault != DamageResault::None) return;
        // Rolls run from 0 to 99, so the strict comparison gives exactly Value1 chances in 100:
        // with 5, the rolls 0 to 4 return the round. At 100 or more every miss does.
        if (Roll() < Value1()) RefundRound(*w);
    }

protected:
    virtual Weapon* Target() const = 0;
};

class Buff_Gun_StrikeOut : public StrikeOutBuff {
public:
    // 5 at level 1; the refund becomes certain at level 33, where the formula gives 101.
    int Value1() override { return 3 * L() + 2; }

protected:
    Weapon* Target() const override { return Gun(); }
};

// ---- Hydra ----

class Buff_Hydra_TrackBuster : public BonusBuff {
public:
    // Twice the gun's bonus per level against the same type.
    int Value1() override { return 10 * L(); }

protected:
    Weapon* Target() const override { return Hydra(); }
    EntityTechnicalType Kind() const override { return EntityTechnicalType::TrackedVehicle; }
};

class Buff_Hydra_WheelBuster : public BonusBuff {
public:
    int Value1() override { return 10 * L(); }

protected:
    Weapon* Target() const override { return Hydra(); }
    EntityTechnicalType Kind() const override { return EntityTechnicalType::WheeledVehicle; }
};

class Buff_Hydra_FalloffZone : public BuffBehaviorBase {
public:
    int Value1() override { return 3 * L(); }
    std::vector<std::string> GetValue() override { return {MinusPercent(Value1())}; }
    void Validate() override {
        // Scales the area found at this moment, by 1.03 at level 1, so it compounds with any
        // scaling done earlier.
        if (Weapon* w = Hydra()) w->SetFalloffDamageArea(w->FalloffDamageArea() * (1.f + Percent(Value1())));
    }
};

class Buff_Hydra_SplashDamage : public BuffBehaviorBase {
public:
    // 9 percent at level 1, then one more for each level; level 4 multiplies the area by 1.12.
    int Value1() override { return L() + 8; }
    std::vector<std::string> GetValue() override { return {"+" + PercentLast(Value1())}; }
    void Validate() override {
        if (Weapon* w = Hydra()) w->SetDamageArea(w->DamageArea() * (1.f + Percent(Value1())));
    }
};

class Buff_Hydra_LaserOn : public BuffBehaviorBase {
public:
    int Value1() override { return 3 * L(); }
    std::vector<std::string> GetValue() override { return {Plus(Value1()), "روشن"}; }
    void Validate() override {
        // The laser flag is reached through MissileWeapon. If the cast fails, the damage bonus is
        // left out as well, so the two come together or not at all.
        if (MissileWeapon* w = AsMissile(Hydra())) {
            w->DamageAmount += Value1();
            w->hasLaser = true;
        }
    }
};

class Buff_Hydra_StrikeOut : public StrikeOutBuff {
public:
    // 5 in 100 at level 1, and certain from level 20 on.
    int Value1() override { return 5 * L(); }

protected:
    Weapon* Target() const override { return Hydra(); }
};

class Buff_Hydra_FinalResort : public LastStandBuff {
public:
    // At level 2 the rockets gain 100 damage once the friend is at 12 percent or less.
    int Value1() override { return 50 * L(); }
    int Value2() override { return L() + 10; }

protected:
    Weapon* Target() const override { return Hydra(); }
};

class Buff_Hydra_ThirdTimeLucky : public RatioDamageBuff {
public:
    // Set on construction because it does not depend on the level. Value2 returns it, so a display
    // copy, which is not validated, still shows 3 in its text.
    Buff_Hydra_ThirdTimeLucky() { Ratio = 3; }
    // At level 1 rockets 1, 4 and 7 get 75 extra damage; the count starts with a marked shot.
    int Value1() override { return 75 * L(); }
    int Value2() override { return Ratio; }

protected:
    Weapon* Target() const override { return Hydra(); }
};

// ---- Hellfire ----

class Buff_Hellfire_AirBreaker : public BonusBuff {
public:
    int Value1() override { return 50 * L(); }

protected:
    Weapon* Target() const override { return Hellfire(); }
    EntityTechnicalType Kind() const override { return EntityTechnicalType::AirBorn; }
};

class Buff_Hellfire_TrackBreaker : public BonusBuff {
public:
    int Value1() override { return 50 * L(); }

protected:
    Weapon* Target() const override { return Hellfire(); }
    EntityTechnicalType Kind() const override { return EntityTechnicalType::TrackedVehicle; }
};

class Buff_Hellfire_WheelBreaker : public BonusBuff {
public:
    int Value1() override { return 50 * L(); }

protected:
    Weapon* Target() const override { return Hellfire(); }
    EntityTechnicalType Kind() const override { return EntityTechnicalType::WheeledVehicle; }
    // Replaces the empty hook with a fixed line; the stored value is not logged.
    void Logged(Weapon&) const override { Log::Info("Buff_Hellfire_WheelBreaker"); }
};

class Buff_Hellfire_EnhancedFallOff : public BuffBehaviorBase {
public:
    int Value1() override { return 3 * L(); }
    std::vector<std::string> GetValue() override { return {MinusPercent(Value1())}; }
    void Validate() override {
        if (Weapon* w = Hellfire()) w->SetFalloffDamageArea(w->FalloffDamageArea() * (1.f + Percent(Value1())));
    }
};

class Buff_Hellfire_EnhancedPayload : public BuffBehaviorBase {
public:
    // 5 percent at level 1, so the damage area is multiplied by 1.05; level 6 gives 15 percent.
    int Value1() override { return 2 * L() + 3; }
    std::vector<std::string> GetValue() override { return {PercentFirst(Value1())}; }
    void Validate() override {
        if (Weapon* w = Hellfire()) w->SetDamageArea(w->DamageArea() * (1.f + Percent(Value1())));
    }
};

class Buff_Hellfire_LaserOff : public BuffBehaviorBase {
public:
    int Value1() override { return 20 * L(); }
    std::vector<std::string> GetValue() override { return {Plus(Value1()), "خاموش"}; }
    void Validate() override {
        // The reverse of Buff_Hydra_LaserOn: the missile gives up the laser and gains damage, 20
        // points per level.
        if (MissileWeapon* w = AsMissile(Hellfire())) {
            w->DamageAmount += Value1();
            w->hasLaser = false;
        }
    }
};

class Buff_Hellfire_NukeIrFromOrbit : public BuffBehaviorBase {
public:
    // The damage remembered at load, used as in RatioDamageBuff: buffs that raise the Hellfire's
    // damage must come before this one to be counted in.
    int DefaultDameAmount = 0;

    int Value1() override { return 50 * L() + 150; }
    int Value2() override { return 5 * L() + 20; }
    std::vector<std::string> GetValue() override { return {std::to_string(Value1()), PercentLast(Value2())}; }
    void Validate() override {
        if (Weapon* w = Hellfire()) DefaultDameAmount = w->DamageAmount;
    }
    // Each shot rolls anew and keeps no count, so lucky shots may follow one another. Both
    // outcomes write the damage from the remembered number, which keeps a bonus from carrying over
    // to the next missile.
    void Fire() override {
        Weapon* w = Hellfire();
        if (!w) return;
        w->DamageAmount = Roll() <= Value2() ? DefaultDameAmount + Value1() : DefaultDameAmount;
    }
};

// Registers the maker and the name in one step, so that every name BuffBehaviorNames lists can
// also be created. The string is the lookup key and is not checked against the type given.
template <class T>
void Add(std::string_view name) {
    engine::ClassFactory<BuffBehaviorBase>::Register<T>(name);
    detail::AddBuffName(name);
}

}  // namespace

// Called at the start of every lookup, so only the first call may do the work: another pass would
// list each name twice. A new behaviour has to be added here, or it cannot be found by its class
// name.
void RegisterBuffBehaviors() {
    static bool done = false;
    if (done) return;
    done = true;
    // The order of these lines is the order in which BuffBehaviorNames returns the names, so
    // inserting one shifts the positions of those after it.
    Add<Buff_Drone_BiggerBoom>("Buff_Drone_BiggerBoom");
    Add<Buff_Drone_FriendlyMaxHP>("Buff_Drone_FriendlyMaxHP");
    Add<Buff_Drone_Kevlar>("Buff_Drone_Kevlar");
    Add<Buff_Drone_LargeHardPoint>("Buff_Drone_LargeHardPoint");
    Add<Buff_Drone_LargeHydraPod>("Buff_Drone_LargeHydraPod");
    Add<Buff_Drone_LargeLinkLessMag>("Buff_Drone_LargeLinkLessMag");
    Add<Buff_Drone_MakeASplash>("Buff_Drone_MakeASplash");
    Add<Buff_Drone_MKIIGun>("Buff_Drone_MKIIGun");
    Add<Buff_Drone_MKIIHardPoint>("Buff_Drone_MKIIHardPoint");
    Add<Buff_Drone_MKIIHellfire>("Buff_Drone_MKIIHellfire");
    Add<Buff_Drone_MKIIHydra70>("Buff_Drone_MKIIHydra70");
    Add<Buff_Drone_MKIIHydraPod>("Buff_Drone_MKIIHydraPod");
    Add<Buff_Drone_MKIILinkLessMag>("Buff_Drone_MKIILinkLessMag");
    Add<Buff_Gun_AirBonus>("Buff_Gun_AirBonus");
    Add<Buff_Gun_TrackBonus>("Buff_Gun_TrackBonus");
    Add<Buff_Gun_WheelBonus>("Buff_Gun_WheelBonus");
    Add<Buff_Gun_SharpnelRounds>("Buff_Gun_SharpnelRounds");
    Add<Buff_Gun_DepletedUraniumv>("Buff_Gun_DepletedUraniumv");
    Add<Buff_Gun_Tracer>("Buff_Gun_Tracer");
    Add<Buff_Gun_NeverMiss>("Buff_Gun_NeverMiss");
    Add<Buff_Gun_LastResort>("Buff_Gun_LastResort");
    Add<Buff_Gun_MercyMission>("Buff_Gun_MercyMission");
    Add<Buff_Gun_StrikeOut>("Buff_Gun_StrikeOut");
    Add<Buff_Hydra_TrackBuster>("Buff_Hydra_TrackBuster");
    Add<Buff_Hydra_WheelBuster>("Buff_Hydra_WheelBuster");
    Add<Buff_Hydra_FalloffZone>("Buff_Hydra_FalloffZone");
    Add<Buff_Hydra_SplashDamage>("Buff_Hydra_SplashDamage");
    Add<Buff_Hydra_LaserOn>("Buff_Hydra_LaserOn");
    Add<Buff_Hydra_StrikeOut>("Buff_Hydra_StrikeOut");
    Add<Buff_Hydra_FinalResort>("Buff_Hydra_FinalResort");
    Add<Buff_Hydra_ThirdTimeLucky>("Buff_Hydra_ThirdTimeLucky");
    Add<Buff_Hellfire_AirBreaker>("Buff_Hellfire_AirBreaker");
    Add<Buff_Hellfire_TrackBreaker>("Buff_Hellfire_TrackBreaker");
    Add<Buff_Hellfire_WheelBreaker>("Buff_Hellfire_WheelBreaker");
    Add<Buff_Hellfire_EnhancedFallOff>("Buff_Hellfire_EnhancedFallOff");
    Add<Buff_Hellfire_EnhancedPayload>("Buff_Hellfire_EnhancedPayload");
    Add<Buff_Hellfire_LaserOff>("Buff_Hellfire_LaserOff");
    Add<Buff_Hellfire_NukeIrFromOrbit>("Buff_Hellfire_NukeIrFromOrbit");
}

}  // namespace game
