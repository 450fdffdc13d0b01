/*
 * Builds on DroneFixture to give weapon, buff and support tests one shared scene. SetUp creates
 * the objects and fakes, a test then fills `cards` and the profile, and Equip() provides the
 * cards, wires the manager while its object is inactive and steps one frame. From then on the
 * fakes append to `trace`, `buttons`, `presses` and `results`, which the test reads back. The
 * weapon, button and WeaponsData arrays share one index, so their order must stay the same.
 */
#pragma once
// A battle's equipment in memory: game manager, registry, pools, vibration, the drone rig, three
// test weapons with their buttons and the equipment manager, plus a card subsystem stand-in that
// makes recording buffs and supports. Tests shape the profile and the cards, call Equip() and
// step frames.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/GameManager.h"
#include "core/Entity.h"
#include "core/EntityManager.h"
#include "core/Health.h"
#include "drone_Fixture.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Text.h"
#include "services/IDeviceSettings.h"
#include "services/ObjectPoolingManager.h"
#include "services/VibrateManager.h"
#include "weapons/EquipmentManager.h"

namespace game::testing {

class VibrationOnSettings final : public IDeviceSettings {
public:
    bool IsMenuMusicOn() const override { return true; }
    bool IsMissionMusicOn() const override { return true; }
    bool IsSfxOn() const override { return true; }
    VibrateMode GetVibrateMode() const override { return VibrateMode::ON; }
};

// An enemy that leaves the battle when it dies.
class TargetUnit : public Entity {
public:
    // Destruction waits for the end of the frame, so the unit can still be read in the frame of
    // its death but not after it.
    void Die() override { Destroy(gameObject()); }
};

class RecordingBuff : public BattleBuff {};

class RecordingSupport : public BattleSupport {
public:
    // Set by a test to make the support report itself as spent.
    bool used = false;
    bool IsEmpty() override { return used; }
};

// Cards the stand-in catalogue knows: buffs by id, supports by id with their kind.
class FakeCards : public BattleCards {
public:
    std::set<std::string> buffs;
    std::map<std::string, EquipmentType> supports;
    std::vector<std::string> trace;    // "validate D1", "fire G1", "hit G1 2"
    std::vector<std::string> buttons;  // "<group> <card id>"
    std::vector<std::function<void()>> presses;

    // An id missing from `buffs` gives null. The handlers keep `this`, so the FakeCards object
    // must outlive each buff it makes.
    std::unique_ptr<BattleBuff> MakeBuff(const CardData& card, const BuffEquipmentData& equipment) override {
        if (!buffs.count(card.ID)) return nullptr;
        EXPECT_TRUE(equipment.Drone && equipment.Gun && equipment.Hydra && equipment.Hellfire);
        auto b = std::make_unique<RecordingBuff>();
        // Copied because the handlers run long after `card`, a reference, may be gone.
        const std::string id = card.ID;
        b->onValidate.Add([this, id] { trace.push_back("validate " + id); });
        b->onFire.Add([this, id] { trace.push_back("fire " + id); });
        // The result is written as its enum's integer, so a value of 2 on card G1 reads "hit G1
        // 2".
        b->onFireHit.Add(
            [this, id](const DamageInfo& r) { trace.push_back("hit " + id + " " + std::to_string(int(r.Resault))); });
        return b;
    }
    // An unknown id gives an empty SupportCopy. A known one gets a new object, named after the
    // card under `parent`, and the kind listed for it in `supports`.
    SupportCopy MakeSupport(const CardData& card, Transform* parent) override {
        auto it = supports.find(card.ID);
        if (it == supports.end()) return {};
        auto* s = GameObject::Create(card.ID, parent)->AddComponent<RecordingSupport>();
        return {s, it->second};
    }
    // Appends to `buttons` and `presses` together, so entry i of one belongs to entry i of the
    // other and calling presses[i]() acts as a tap. A button without a parent is listed under "-".
    void InitializeButton(GameObject& button, const CardData& card, std::function<void()> onUse) override {
        const Transform* group = button.transform().Parent();
        buttons.push_back((group ? group->gameObject()->Name() : std::string("-")) + " " + card.ID);
        presses.push_back(std::move(onUse));
    }
};

// A layout fitter as content names one: any component with an "Init".
class CountingFitter : public Component {
public:
    int inits = 0;
    void Init() { ++inits; }
};

class WeaponsFixture : public DroneFixture {
protected:
    void SetUp() override {
        DroneFixture::SetUp();
        results.clear();
        cards = FakeCards{};
        // Physics settings are static and would otherwise carry over from an earlier test in the
        // same process.
        engine::Physics::ResetSettings();
        // Makes Init reachable by its name, for callers that know only a component and a method
        // string.
        engine::ClassRegistry::RegisterMethod<CountingFitter>("Init", &CountingFitter::Init);
        IDeviceSettings::Provide(&deviceSettings);
        player = Player::CurrentPlayer;
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->OnEnd.Add([this](GameResult r) { results.push_back(r); });
        registry = GameObject::Create("EntityManager")->AddComponent<EntityManager>();
        vibrate = GameObject::Create("Vibrate")->AddComponent<VibrateManager>();

        GameObject* poolsObject = GameObject::Create("Pools");
        // Kept inactive until the pool list is filled, so the component starts up with its pools
        // in place.
        poolsObject->SetActive(false);
        pools = poolsObject->AddComponent<ObjectPoolingManager>();
        ObjectPool bullets;
        // Must equal the PoolName given to weapons[0] below, or the gun would ask for a pool that
        // is not there.
        bullets.Name = "GunBullet";
        bullets.StartUpInit = false;
        bullets.ObjectPrefab = TemplateRef{"Bullet"};
        bullets.amountToPool = 3;
        pools->Pools.push_back(bullets);
        poolsObject->SetActive(true);

        MakeDrone();
        // Index 0 is the gun, 1 the Hydra and 2 the Hellfire, here and in Equip().
        const WeaponType types[] = {WeaponType::Gun, WeaponType::Hydra, WeaponType::Hellfire};
        const char* names[] = {"Gun", "Hydra", "Hellfire"};
        for (int i = 0; i < 3; ++i) {
            weapons[i] = GameObject::Create(names[i])->AddComponent<TestWeapon>();
            weapons[i]->type = types[i];
            weapons[i]->Empty = AudioClipRef{"Empty"};
            // A mask with one bit set, for the same layer that Enemy() puts its units on.
            weapons[i]->DamagableLayer = 1 << engine::Layers::GroundUnits;
            GameObject* button = GameObject::Create(std::string(names[i]) + "Button");
            weapons[i]->AmmoCount = button->AddComponent<engine::Text>();
            buttons[i] = button;
        }
        weapons[0]->PoolName = {"GunBullet"};
        superGroup = GameObject::Create("SuperWeapons");
        reinforcementGroup = GameObject::Create("Reinforcements");
        fitters[0] = superGroup->AddComponent<CountingFitter>();
        fitters[1] = reinforcementGroup->AddComponent<CountingFitter>();
    }
    void TearDown() override {
        // Withdrawn first, because the provider points at a member of this fixture.
        IDeviceSettings::Provide(nullptr);
        DroneFixture::TearDown();
    }

    // The equipment manager as a battle scene has it; its Start runs on the next frame.
    EquipmentManager* Equip(bool withCards = true) {
        if (withCards) BattleCards::Provide(&cards);
        GameObject* go = GameObject::Create("EquipmentManager");
        // Inactive while the fields are set, so the manager never starts half wired.
        go->SetActive(false);
        manager = go->AddComponent<EquipmentManager>();
        manager->drone = drone;
        for (int i = 0; i < 3; ++i) manager->WeaponsData[size_t(i)] = {weapons[i], buttons[i]};
        manager->SupportButtonPrefab = TemplateRef{"SupportButton"};
        manager->SupportButtonParent_SuperWeapon = superGroup;
        manager->SupportButtonParent_Reinforment = reinforcementGroup;
        manager->SupportButtonContentSizeFilterHelper = {fitters[0], fitters[1]};
        manager->SupportReinforcmentSelect = AudioClipRef{"Select"};
        go->SetActive(true);
        Frames(1);
        return manager;
    }

    // An enemy on the weapons' damage layer with a box collider at `at`.
    TargetUnit* Enemy(Vec3 at, float hitPoints = 100.f) {
        GameObject* go = GameObject::Create("Enemy");
        // Activated only once layer, collider, health and type are set, so whatever runs on
        // activation sees a complete enemy.
        go->SetActive(false);
        go->SetLayer(engine::Layers::GroundUnits);
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(2.f));
        go->AddComponent<Health>()->health = hitPoints;
        auto* unit = go->AddComponent<TargetUnit>();
        unit->Type = EntityType::Enemy;
        go->SetActive(true);
        return unit;
    }

    // Call it before Equip(). The slot has to exist already, since at() throws for a missing one
    // instead of adding it.
    static void Card(EquipmentData& record, size_t slot, const std::string& id) {
        record.Slots.at(slot).isLocked = false;
        record.Slots.at(slot).SelectedCardData = CardData{id, 1};
    }

    // A shot and its projectile's explosion far from everything (nothing is damaged).
    static void ShootAndMiss(TestWeapon* w) {
        // A failed ASSERT returns from this helper only, so the calling test carries on.
        ASSERT_TRUE(w->Shoot());
        // Stands in for the projectile's arrival, with no target and a point 500 below the scene.
        w->Damage(Vec3(0.f, -500.f, 0.f), nullptr);
    }

    VibrationOnSettings deviceSettings;
    FakeCards cards;
    Player* player = nullptr;
    GameManager* gm = nullptr;
    EntityManager* registry = nullptr;
    VibrateManager* vibrate = nullptr;
    ObjectPoolingManager* pools = nullptr;
    TestWeapon* weapons[3] = {};
    GameObject* buttons[3] = {};
    GameObject* superGroup = nullptr;
    GameObject* reinforcementGroup = nullptr;
    CountingFitter* fitters[2] = {};
    EquipmentManager* manager = nullptr;
    // Each result raised by OnEnd, in order, so a battle that ended twice would show two entries.
    std::vector<GameResult> results;
};

}  // namespace game::testing
