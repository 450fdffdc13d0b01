/*
 * Builds the world shared by the gun, rocket and missile tests. SetUp registers classes, loads the
 * test templates and the shipped impact tables, fills the pools and then makes the drone. Weapons
 * are made on demand by MakeGun, MakeHydra and MakeHellFire, and each goes through Sounds, which
 * also connects its hits to the shared `hits` list. The small readers near the end report lost
 * health, pool use and clips played.
 */
#pragma once
// The drone's three real weapons in a small battle: game manager, pools of bullets, rockets and
// effects, the drone rig looking along +Z from the origin, the picture glitch, and targets to
// shoot at. Tests fire through the buttons, keys or TryFire and step frames.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Boot.h"
#include "battle/GameManager.h"
#include "core/Entity.h"
#include "core/Health.h"
#include "drone_Fixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/DroneGlitch.h"
#include "weapons/Gun.h"
#include "weapons/GunBullet.h"
#include "weapons/HellFire.h"
#include "weapons/HellFireMissle.h"
#include "weapons/Hydra70.h"
#include "weapons/Hydra70Missle.h"

namespace game::testing {

// A unit that leaves the battle when it dies.
class GunTarget : public Entity {
public:
    void Die() override { Destroy(gameObject()); }
};

class GunsFixture : public DroneFixture {
protected:
    // Every name gets its own pool of the same bare Fx template, so a test tells effects apart by
    // pool name and not by what the copy contains.
    static constexpr const char* kEffects[] = {"gun_impact",  "gun_impact_water", "impact_2",
                                               "MetalImpact", "impact_hydra",     "Explosion_Big",
                                               "impact_1",    "Explosion_Nuke",   "PF_VFX_ExplosionLargeWaterImpact",
                                               "Scorch"};

    void SetUp() override {
        DroneFixture::SetUp();
        RegisterGameClasses();
        engine::Input::Install();  // key edges become the frame's
        // Physics settings are global; the reset keeps one test's changes out of the next.
        engine::Physics::ResetSettings();
        // Needs the classes registered above, since components are given by type name. In
        // TestHellfire the particle field refers to the child with id flame, which starts
        // inactive.
        ASSERT_TRUE(engine::AssetDatabase::AddFile("test/guns.json", R"({"assets": [
            {"address": "Shot1", "type": "AudioClip", "fields": {"length": 0.1}},
            {"address": "Shot2", "type": "AudioClip", "fields": {"length": 0.1}},
            {"address": "Ground", "type": "AudioClip", "fields": {"length": 0.5}},
            {"address": "Flesh", "type": "AudioClip", "fields": {"length": 0.5}},
            {"address": "Metal", "type": "AudioClip", "fields": {"length": 0.5}},
            {"address": "Launch", "type": "AudioClip", "fields": {"length": 0.5}},
            {"address": "Release", "type": "AudioClip", "fields": {"length": 0.5}},
            {"address": "Ignite", "type": "AudioClip", "fields": {"length": 0.5}},
            {"address": "Motor", "type": "AudioClip", "fields": {"length": 2}}],
            "templates": [
            {"address": "TestBullet", "object": {"name": "GunBullet", "tag": "Bullet", "layer": 11,
              "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
                             {"type": "GunBullet", "fields": {"layer": {"layers": ["GroundUnits"]}}}]}},
            {"address": "TestRocket", "object": {"name": "Rocket", "layer": 11,
              "components": [{"type": "Rigidbody", "fields": {"useGravity": false}},
                             {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}},
                             {"type": "Hydra70Missle"}]}},
            {"address": "TestHellfire", "object": {"name": "Hellfire", "layer": 11,
              "components": [{"type": "Rigidbody", "fields": {"mass": 45}},
                             {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}},
                             {"type": "AudioSource", "fields": {"playOnAwake": false}},
                             {"type": "HellFireMissle", "fields": {"particle": "@flame/ParticleSystem",
                                                                   "EngineSound": ["$Motor"]}}],
              "children": [{"id": "flame", "name": "Flame", "active": false,
                            "components": [{"type": "ParticleSystem", "fields": {"loop": true}}]}]}},
            {"address": "Fx", "object": {"name": "Fx"}}]})"))
            << engine::ToString(engine::AssetDatabase::Problems());
        // The effects each weapon shows at an impact are the shipped tables.
        const std::string impacts = std::string(OVERHAWK_SOURCE_DIR) + "/data/weapons/impacts.json";
        // AddFile is given the text, so the file is read here and its path is passed along with
        // it.
        std::ifstream in(impacts);
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(engine::AssetDatabase::AddFile(impacts, text.str()))
            << engine::ToString(engine::AssetDatabase::Problems());

        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        glitch = GameObject::Create("Glitch")->AddComponent<DroneGlitch>();

        GameObject* poolsObject = GameObject::Create("Pools");
        // Inactive until all pools are listed, so that the manager's lifecycle starts with the
        // complete list. A pool that a test needs from the start belongs between this line and the
        // activation.
        poolsObject->SetActive(false);
        pools = poolsObject->AddComponent<ObjectPoolingManager>();
        AddPool("GunBullet", "TestBullet", bulletPoolSize);
        AddPool("Missle_hydra", "TestRocket", 2);
        for (const char* fx : kEffects) AddPool(fx, "Fx", 4);
        poolsObject->SetActive(true);

        MakeDrone();
        drone->pitch = 0.f;  // the view looks straight along +Z
        drone->LaserDistance = 100.f;
    }

    // Only appends a description to the list. The name is the key that PooledCopy and ActiveCopies
    // look up later.
    void AddPool(const char* name, const char* tpl, int amount) {
        ObjectPool p;
        p.Name = name;
        p.ObjectPrefab = TemplateRef{tpl};
        p.amountToPool = amount;
        pools->Pools.push_back(p);
    }

    // Does more than its name says: besides the clips it sets the damage mask, the hit recorder
    // and the impact table. A weapon made without it would leave `hits` empty.
    void Sounds(Weapon* w) {
        w->Empty = AudioClipRef{"Empty"};
        w->ExplosionOnGroundClips = {AudioClipRef{"Ground"}};
        w->ExplosionOnVehicelClips = {AudioClipRef{"Metal"}};
        w->ExplosionOnlFlesh = {AudioClipRef{"Flesh"}};
        // One bit per layer, so the weapon's mask covers GroundUnits and Props and leaves out the
        // other layers.
        w->DamagableLayer = (1 << engine::Layers::GroundUnits) | (1 << engine::Layers::Props);
        // All weapons of a test add to the same list, in the order their hits are reported; with
        // two weapons in play the entries do not say which one fired.
        w->onFireHitted.Add([this](const DamageInfo& r) { hits.push_back(r.Resault); });
        // The address is built from the class name: a weapon whose ClassName() is Gun gets
        // Impacts_Gun. The shipped tables must therefore be loaded before any weapon is made.
        w->Impacts = engine::AssetDatabase::Get<ImpactTable>("Impacts_" + std::string(w->ClassName()));
    }

    Gun* MakeGun(int ammo = 50) {
        GameObject* go = GameObject::Create("Gun");
        // The gun stays inactive until its clips, muzzle, button and ammo are set, so no lifecycle
        // handler meets it half built.
        go->SetActive(false);
        go->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        gun = go->AddComponent<Gun>();
        Sounds(gun);
        gun->Shot = {AudioClipRef{"Shot1"}, AudioClipRef{"Shot2"}};
        GameObject* muzzle = GameObject::Create("Muzzle", &go->transform());
        // One unit below the gun's origin, so bullets do not start on the view axis.
        muzzle->transform().SetLocalPosition(Vec3(0.f, -1.f, 0.f));
        gun->BulletSpawnPoint = muzzle;
        gunButton = GameObject::Create("GunButton")->AddComponent<engine::Button>();
        gun->shootButton = gunButton;
        gun->Initialize(1, ammo, 20);
        go->SetActive(true);
        return gun;
    }

    // W must be a Weapon with a MissleSpawnPoint. As in MakeGun, fields and Initialize come before
    // activation.
    template <class W>
    W* MakeLauncher(const char* name, int ammo = 5) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        W* w = go->AddComponent<W>();
        Sounds(w);
        GameObject* spawn = GameObject::Create("Spawn", &go->transform());
        // One unit down and one ahead of the launcher's origin.
        spawn->transform().SetLocalPosition(Vec3(0.f, -1.f, 1.f));
        w->MissleSpawnPoint = spawn;
        w->shootButton = GameObject::Create(std::string(name) + "Button")->AddComponent<engine::Button>();
        w->Initialize(1, ammo, 50);
        go->SetActive(true);
        return w;
    }

    Hydra70* MakeHydra(int ammo = 5) {
        hydra = MakeLauncher<Hydra70>("Hydra", ammo);
        // Set after MakeLauncher has already activated the weapon, so it has to be in place before
        // the first shot, not before the first handler.
        hydra->LunchSounds = {AudioClipRef{"Launch"}};
        return hydra;
    }
    HellFire* MakeHellFire(int ammo = 5) {
        hellfire = MakeLauncher<HellFire>("HellFire", ammo);
        // The missile is a template reference on the weapon and has no pool here, so PooledCopy
        // and ActiveCopies cannot be used for it.
        hellfire->hellFireMissle = TemplateRef{"TestHellfire"};
        hellfire->ReleaseSound = AudioClipRef{"Release"};
        hellfire->IgniteSound = AudioClipRef{"Ignite"};
        return hellfire;
    }

    // A unit with a 2-unit box at `at`, on GroundUnits unless told otherwise.
    GunTarget* Target(Vec3 at, const char* tag = "Enemy", int layer = engine::Layers::GroundUnits,
                      float hitPoints = 1000.f) {
        GameObject* go = GameObject::Create("Target");
        // Tag, layer, position, collider and health are all set before the unit goes live.
        go->SetActive(false);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(2.f));
        go->AddComponent<Health>()->health = hitPoints;
        auto* unit = go->AddComponent<GunTarget>();
        unit->Type = EntityType::Enemy;
        go->SetActive(true);
        return unit;
    }
    // `from` must match the hit points given to Target: a unit made with 50 and now at 30 has lost
    // 20 only if 50 is passed.
    static float Lost(GunTarget* t, float from = 1000.f) { return from - t->health->health; }

    // The pool name must exist, as the result is used unchecked, and `i` must be below the pool's
    // size: 0 or 1 for Missle_hydra.
    GameObject* PooledCopy(const char* pool, size_t i = 0) {
        return pools->GetPoolObject(pool)->AllPooledObjectsList.at(i).Get();
    }
    // Copies in use are the total less the free ones: 6 bullets with 4 free gives 2.
    int ActiveCopies(const char* pool) {
        ObjectPool* p = pools->GetPoolObject(pool);
        return int(p->AllPooledObjectsList.size()) - p->FreeCount();
    }
    int HeardCount(const char* clip) const {
        int n = 0;
        // Each match adds 1. The count covers everything on the play record, so compare before and
        // after to isolate one shot.
        for (const engine::PlayRecord& r : audio->played()) n += r.clip == clip;
        return n;
    }

    // Read once in SetUp, so a test class that wants another size must set it before then, for
    // instance in its constructor.
    int bulletPoolSize = 6;
    GameManager* gm = nullptr;
    DroneGlitch* glitch = nullptr;
    ObjectPoolingManager* pools = nullptr;
    // Null until the matching Make function is called; a second call points it at the newer weapon
    // while the older one stays in the world.
    Gun* gun = nullptr;
    engine::Button* gunButton = nullptr;
    Hydra70* hydra = nullptr;
    HellFire* hellfire = nullptr;
    std::vector<DamageResault> hits;
};

}  // namespace game::testing
