/*
 * Follows units from their start to their death: the health bar that loads later, the shader swap
 * and hit points set at start, the effects and removal at death, and what units do once the
 * protected friend is gone. It also covers the soldier's animation flags and its look under
 * jamming. Spawn returns before the unit has started, and the next frame starts it, so the number
 * of frames stepped decides which stage a check sees. Table-driven tests call Fresh between cases
 * so that objects and counts do not carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour_Fixture.h"
#include "core/HealthUi.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderRegistry.h"
#include "forces/GroundVehicles.h"
#include "forces/ShooterForce.h"
#include "forces/Soldier.h"
#include "forces/StaticShooterForce.h"
#include "weapons/JammerEffect.h"

namespace game::testing {
namespace {

class LifecycleTest : public BehaviourFixture {
protected:
    // Tells copies of a template by the controller name on their Animator, so a template without
    // an Animator would count as zero. It serves the effects that are not counted through InUse.
    static int Copies(std::string_view controller) {
        int n = 0;
        for (const engine::Animator* a : FindObjectsOfType<engine::Animator>())
            if (a->controller == controller) ++n;
        return n;
    }
};

struct BarCase {
    const char* name;
    bool dies;
    // When false the body stays after death, so the unit can still be questioned.
    bool destroyOnDie;
};

TEST_F(LifecycleTest, HealthBarAppearsOnlyOverAUnitStillAliveWhenItHasLoaded) {
    const BarCase cases[] = {
        {"alive", false, true},
        {"died before the load completed", true, true},
        {"died before the load completed, body left in place", true, false},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) Fresh();
        Protected();
        EntityForceData* kind = Kind({}, 5.f, 250);
        kind->Edit()._healthUiOffset = {0, 2.5f, 0};
        kind->Edit()._healthUiScale = 0.5f;
        auto* unit = Spawn<MovableForce>("unit", EntityType::Enemy, {3, 0, 30}, kind, {},
                                         [&](MovableForce& u) { u.DestoyObjectOnDie = c.destroyOnDie; });
        Frames(1);  // starts and asks for the bar
        // The kill falls between the request for the bar, made in the first frame, and the end of
        // the load, which the following three frames leave time for. Killing earlier or later
        // would miss the case where a bar arrives for a dead unit.
        if (c.dies) Kill(unit);
        Frames(3);

        const std::vector<HealthUi*> bars = FindObjectsOfType<HealthUi>(true);
        if (c.dies) {
            EXPECT_TRUE(bars.empty());
            // With removal on death the unit no longer exists here and its pointer must not be
            // read; only a body left in place can be asked for its bar.
            if (!c.destroyOnDie) {
                EXPECT_FALSE(unit->healthUi);
            }
            continue;
        }
        ASSERT_EQ(bars.size(), 1u);
        HealthUi* bar = bars[0];
        EXPECT_EQ(unit->healthUi.Get(), bar);
        EXPECT_EQ(bar->transform().Parent(), &unit->transform());
        // The unit has no path and stays at (3, 0, 30), so the offset of 2.5 upwards gives the
        // expected point.
        EXPECT_LT(math::Distance(bar->transform().Position(), {3, 2.5f, 30}), 1e-4f);
        EXPECT_EQ(bar->transform().LocalScale(), Vec3(0.5f));
        EXPECT_EQ(bar->MaxHealth, 250.f);
        EXPECT_EQ(bar->SliderColor, (Color{1, 0, 0, 1}));
        unit->health->TakeDamage(50);
        // The bar holds a fraction of the maximum: (250 − 50) / 250 = 0.8.
        EXPECT_FLOAT_EQ(bar->value, 0.8f);
    }
}

TEST_F(LifecycleTest, DiffuseMaterialsTurnEmissiveAtStartUnlessTheShaderIsMissing) {
    // The case without the shader comes second, so unregistering it cannot disturb the case that
    // needs it.
    for (const bool emissiveExists : {true, false}) {
        SCOPED_TRACE(emissiveExists);
        if (!emissiveExists) {
            Fresh();
            engine::ShaderRegistry::Unregister("Mobile/Diffuse_Emissive");
        }
        Protected();
        engine::MeshRenderer* body = nullptr;
        engine::MeshRenderer* hidden = nullptr;
        Spawn<MovableForce>("unit", EntityType::Enemy, {0, 0, 30}, Kind(), {}, [&](MovableForce& u) {
            body = Child(&u, "Body", {})->AddComponent<engine::MeshRenderer>();
            // The second material has another shader and must keep it, which shows that the swap
            // goes by material and not by renderer.
            body->materials = {{"paint", "Mobile/Diffuse"}, {"glass", "Unlit/Color"}};
            GameObject* h = Child(&u, "Hidden", {});
            h->SetActive(false);
            hidden = h->AddComponent<engine::MeshRenderer>();
            hidden->materials = {{"paint", "Mobile/Diffuse"}};
        });
        Frames(1);

        const std::string swapped = emissiveExists ? "Mobile/Diffuse_Emissive" : "Mobile/Diffuse";
        EXPECT_EQ(body->materials[0].shader, swapped);
        EXPECT_EQ(body->materials[1].shader, "Unlit/Color");
        EXPECT_EQ(hidden->materials[0].shader, swapped) << "inactive children too";
        EXPECT_EQ(Count("Shader replaced on Body"), emissiveExists ? 1 : 0);
        EXPECT_EQ(Count("Shader replaced on Hidden"), emissiveExists ? 1 : 0);
        // Two renderers ask for the missing shader, but the message is expected once per unit, not
        // once per material.
        EXPECT_EQ(Count("Shader 'Mobile/Diffuse_Emissive' not found! Make sure it exists in the project."),
                  emissiveExists ? 0 : 1);
    }
}

TEST_F(LifecycleTest, EnemyHitPointsFollowTheDifficultyWhenTheUnitStarts) {
    player->CurrentLevel = 5;
    level->Edit().levelNumber = 5;
    Wake();
    Protected();
    // Both units share this kind, so the difference in hit points comes from their side alone.
    // Four levels past the one it first appears in, the enemy has 180 in place of 100, while the
    // ally keeps the plain figure.
    EntityForceData* kind = Kind({}, 5.f, 100);
    kind->Edit().levelNumberOfBorn = 1;
    auto* enemy = Spawn<MovableForce>("enemy", EntityType::Enemy, {0, 0, 30}, kind);
    auto* ally = Spawn<MovableForce>("ally", EntityType::Freind, {5, 0, 0}, kind);
    Frames(1);
    EXPECT_EQ(enemy->health->HealthAmount(), 180.f);
    EXPECT_EQ(ally->health->HealthAmount(), 100.f);
}

struct DeathCase {
    const char* name;
    bool soldier;
    bool useDieObject;
    bool customVfx;
    // Copies expected right after the kill, before the frame ends. For a soldier UseDieObject
    // yields the rag-doll alone, with neither explosion, impact nor wreck.
    int explosions, customVfxCopies, impacts, wrecks, ragdolls;
};

TEST_F(LifecycleTest, DeathShowsItsEffectsOnceAndTheObjectGoesAtTheEndOfTheFrame) {
    const DeathCase cases[] = {
        {"vehicle", false, true, false, 1, 0, 1, 1, 0},
        {"vehicle with its own explosion", false, true, true, 0, 1, 1, 1, 0},
        {"vehicle without death effects", false, false, false, 0, 0, 0, 0, 0},
        {"soldier: rag-doll, no explosion", true, true, false, 0, 0, 0, 0, 1},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) Fresh();
        Pools();
        Protected(1000.f);
        ShooterForce* unit = nullptr;
        // Shared by both classes through their common base. The templates are set in all cases, so
        // a count of zero comes from the flags or the class and not from an empty reference.
        auto setup = [&](ShooterForce& u) {
            u.UseDieObject = c.useDieObject;
            u.UseCustomVFX = c.customVfx;
            u.VFX_Explosion = TemplateRef{"CustomVFX"};
            u.DestroydVehicle = TemplateRef{"Wreck"};
        };
        if (c.soldier)
            unit = Spawn<Soldier>("unit", EntityType::Enemy, {0, 0, 30}, Kind(), {}, [&](Soldier& s) {
                setup(s);
                s.RagdollPrefab = TemplateRef{"Ragdoll"};
            });
        else
            unit = Spawn<Humvee>("unit", EntityType::Enemy, {0, 0, 30}, Kind(), {{0, 0, 29}, {0, 0, 28}},
                                 [&](Humvee& h) { setup(h); });
        Frames(2);
        // A Ref turns false once its object is destroyed, which the raw pointer cannot show. After
        // the last frame below it is the one handle that may still be tested.
        const Ref<ShooterForce> ref = unit;

        Kill(unit);
        EXPECT_EQ(registry->KilledEnemies().size(), 1u);
        // Raised directly, past whatever Kill does, so the counts below prove that a repeated
        // event spawns no second set of effects.
        unit->health->onDie.Raise();  // a second death call changes nothing here
        EXPECT_TRUE(ref) << "still there until the end of the frame";
        // The unit may still be read here because removal waits for the end of the frame.
        EXPECT_EQ(unit->CurrentState, ForceState::Idle);
        EXPECT_EQ(Count("entity is already dead!"), 1);
        EXPECT_EQ(InUse("LandExplosion1"), c.explosions);
        EXPECT_EQ(Copies("CustomVFX"), c.customVfxCopies);
        EXPECT_EQ(InUse("impact_2"), c.impacts);
        EXPECT_EQ(Copies("Wreck"), c.wrecks);
        EXPECT_EQ(Copies("Ragdoll"), c.ragdolls);
        Frames(1);
        EXPECT_FALSE(ref);
    }
}

struct OutliveCase {
    const char* name;
    // Picks the branch of the switch below, where 3 is handled by the default.
    int kind;  // 0 shooter, 1 turret vehicle still driving, 2 static shooter, 3 soldier
};

TEST_F(LifecycleTest, UnitsOutlivingTheProtectedFriendGoIdleAndStopFiring) {
    const OutliveCase cases[] = {{"shooter", 0}, {"turret vehicle", 1}, {"static shooter", 2}, {"soldier", 3}};
    for (const OutliveCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) Fresh();
        Pools();
        TestUnit* friendUnit = Protected(1000.f);
        std::vector<float>& hits = RecordHits(friendUnit);
        const FireFigures fire{0.1f, 3.f, 0.3f, 0.1f};
        Force* unit = nullptr;
        switch (c.kind) {
            case 0:
                unit = Spawn<ShooterForce>("unit", EntityType::Enemy, {0, 0, 30}, Kind(fire));
                break;
            case 1:
                unit = Spawn<Humvee>("unit", EntityType::Enemy, {0, 0, 30}, Kind(fire, 5.f),
                                     {{0, 0, 29}, {0, 0, 28}, {0, 0, 10}}, [&](Humvee& h) {
                                         // Fire opens at the first point, one unit or 0.2 s from
                                         // the start. The whole path is 20 units at 5 a second, so
                                         // the vehicle is still driving when the friend dies at
                                         // 1.5 s and has arrived by 6 s.
                                         h.StartShootingPointIndex = 0;
                                         h.Turret = Child(&h, "turret", {0, 1, 0});
                                     });
                break;
            case 2:
                unit = Spawn<StaticShooterForce>("unit", EntityType::Enemy, {0, 0, 30}, Kind(fire));
                break;
            default:
                unit = Spawn<Soldier>("unit", EntityType::Enemy, {0, 0, 30}, Kind(fire));
                break;
        }
        Frames(1);
        if (c.kind == 2) unit->ReachedLastPoint();  // told to open fire
        RunUntil(1.5f);
        // Without earlier hits, the later check that no more arrive would pass for a unit that
        // never fired.
        ASSERT_FALSE(hits.empty());

        Kill(friendUnit);
        const size_t hitsAtDeath = hits.size();
        // A full cycle takes 0.1 + 0.1 + 0.3 = 0.5 s, so the wait spans about nine bursts that
        // must not happen.
        RunUntil(6.f);
        EXPECT_EQ(hits.size(), hitsAtDeath);
        EXPECT_EQ(unit->Target(), nullptr);
        EXPECT_EQ(unit->CurrentState, ForceState::Idle);
        // The checks follow the real type, as a failed cast gives null. Humvee and Soldier are
        // ShooterForces as well and pass through here. IsInvoking is asked too, since a cleared
        // flag would not reveal a timer still waiting to fire.
        if (auto* s = dynamic_cast<ShooterForce*>(unit)) {
            EXPECT_FALSE(s->hasStartedFiring);
            EXPECT_FALSE(s->IsInvoking());
        }
        if (auto* s = dynamic_cast<StaticShooterForce*>(unit)) {
            EXPECT_FALSE(s->hasStartedFiring);
            EXPECT_FALSE(s->IsInvoking());
        }
        if (auto* h = dynamic_cast<Humvee*>(unit)) {
            EXPECT_FALSE(h->IsTrackingTarget());
            EXPECT_LT(math::Distance(h->transform().Position(), {0, 0, 10}), 0.01f) << "idle units drive on";
        }
    }
}

TEST_F(LifecycleTest, SoldierAnimatorFollowsTheFireCycle) {
    TestUnit* friendUnit = Protected(1000.f);
    std::vector<std::string> poses;
    Soldier* soldier = nullptr;
    // Packs four animator flags into one string, in the order Idle, isRunning, isFiring, FireRest,
    // with a dash for a flag that is off. For example, "--F-" means that firing alone is on.
    auto pose = [&] {
        const engine::Animator& a = *soldier->anim;
        return std::string(a.GetBool("Idle") ? "I" : "-") + (a.GetBool("isRunning") ? "R" : "-") +
               (a.GetBool("isFiring") ? "F" : "-") + (a.GetBool("FireRest") ? "r" : "-");
    };
    // Takes the pose at the moment of each hit, so the list shows the flags as they stood for each
    // shot and not after the burst.
    friendUnit->health->onDamage.Add([&](float, float) { poses.push_back(pose()); });
    soldier =
        Spawn<Soldier>("soldier", EntityType::Enemy, {0, 0, 30}, Kind({0.1f, 2.f, 1.f, 0.5f}), {}, [&](Soldier& s) {
            s.anim = s.gameObject()->AddComponent<engine::Animator>();
            // Set beforehand, so its absence one frame later proves that taking position clears
            // it.
            s.anim->SetBool("isRunning", true);
        });
    Frames(1);
    EXPECT_EQ(pose(), "---r") << "in position, waiting for the first burst";
    RunUntil(0.75f);
    // The shot that ends a burst is fired after the rest has begun.
    EXPECT_EQ(poses, (std::vector<std::string>{"--F-", "---r"}));
    EXPECT_EQ(pose(), "---r") << "resting between bursts";

    Kill(friendUnit);
    // No frame passes after the kill, so the flags must change within the death event itself.
    EXPECT_EQ(pose(), "I---") << "stopped, and idle at once since it is not driving";
}

TEST_F(LifecycleTest, FriendlySoldierFacesItsTargetAndJammingDarkensIt) {
    Protected();
    Unit("enemy", EntityType::Enemy, {20, 0, 0});
    const engine::Material white{"white", "Mobile/Diffuse_Emissive", {1, 1, 1, 1}, 0.8f};
    const engine::Material black{"black", "Mobile/Diffuse_Emissive", {0, 0, 0, 1}, 0.1f};
    auto* soldier = Spawn<Soldier>("soldier", EntityType::Freind, {0, 0, 5}, Kind(), {}, [&](Soldier& s) {
        s.skinnedMeshRenderer = Child(&s, "Body", {})->AddComponent<engine::MeshRenderer>();
        s.Halo = Child(&s, "Halo", {});
        s.White = white;
        s.Black = black;
    });
    Frames(2);
    // From (0, 0, 5) to the enemy at (20, 0, 0) the direction is (20, 0, −5), of length √425 or
    // about 20.6, which gives roughly (0.970, 0, −0.243).
    const Vec3 forward = soldier->transform().Forward();
    EXPECT_NEAR(forward.x, 20.f / std::sqrt(425.f), 1e-4f);
    EXPECT_NEAR(forward.z, -5.f / std::sqrt(425.f), 1e-4f);

    soldier->JammingInterference(true);
    // Materials are compared by value, so it does not matter whether the renderer holds a copy.
    // White and Black differ in name, colour and heat.
    EXPECT_EQ(*soldier->skinnedMeshRenderer->material(), black);
    EXPECT_FALSE(soldier->Halo->activeSelf());
    soldier->JammingInterference(false);
    EXPECT_EQ(*soldier->skinnedMeshRenderer->material(), white);
    EXPECT_TRUE(soldier->Halo->activeSelf());

    // A soldier whose health bar arrives while a jammer is on starts dark.
    GameObject::Create("JammerEffect")->AddComponent<JammerEffect>()->isActive = true;
    // JammingInterference is not called for this one: the active JammerEffect alone has to darken
    // it.
    auto* late = Spawn<Soldier>("late", EntityType::Enemy, {0, 0, 30}, Kind(), {}, [&](Soldier& s) {
        s.skinnedMeshRenderer = Child(&s, "Body", {})->AddComponent<engine::MeshRenderer>();
        s.Halo = Child(&s, "Halo", {});
        s.White = white;
        s.Black = black;
    });
    Frames(3);
    // Fatal, because the dark look is tied to the bar's arrival and the checks below mean nothing
    // before it.
    ASSERT_NE(late->healthUi.Get(), nullptr);
    EXPECT_EQ(*late->skinnedMeshRenderer->material(), black);
    EXPECT_FALSE(late->Halo->activeSelf());
}

}  // namespace
}  // namespace game::testing
