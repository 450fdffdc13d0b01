/*
 * Checks rigid bodies against values worked out by hand: how forces and gravity change velocity,
 * which body owns a collider, and how Transform and body follow each other. Most tests place
 * bodies far enough apart not to touch, advance time by seconds, frames or single steps, then read
 * position or velocity. Tolerances are wide where stepwise integration differs from the formula
 * and tight where nothing should change. The last tests look at the simulation as a whole, for
 * allocations in steady running and for identical results from identical scenes.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;

// A floating 1 kg ball, out of everyone's way.
Rigidbody* FreeBall(const std::string& name, const Vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    auto* rb = go->AddComponent<Rigidbody>();
    // Without gravity, any velocity a test reads comes from what the test itself applied.
    rb->SetUseGravity(false);
    return rb;
}

TEST_F(PhysicsTest, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody* falling = FreeBall("falling", Vec3(0, 10, 0));
    falling->SetUseGravity(true);
    Rigidbody* floating = FreeBall("floating", Vec3(5, 10, 0));
    Seconds(1.f);
    // Free fall for ~1 s: about 4.9 m, and the Transform follows the body.
    EXPECT_NEAR(falling->transform().Position().y, 10.f - 4.9f, 0.3f);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.3f);
    EXPECT_FLOAT_EQ(floating->transform().Position().y, 10.f);

    // Switched at run time, both ways.
    falling->SetUseGravity(false);
    floating->SetUseGravity(true);
    // Turning gravity off must keep the speed reached so far, not clear it.
    const float vy = falling->velocity().y;
    Seconds(0.5f);
    EXPECT_NEAR(falling->velocity().y, vy, 1e-3f);
    // Half a second of gravity gives about -4.9 m/s, so -4 leaves room for a step or two.
    EXPECT_LT(floating->velocity().y, -4.f);
}

TEST_F(PhysicsTest, NoFixedStepsAtTimeScaleZero) {
    Ground();
    Rigidbody* ball = FreeBall("ball", Vec3(0, 5, 0));
    ball->SetUseGravity(true);
    // Spans heights 1.5 to 2.5. The ball starts at 5 and falls only about 0.2 m in the whole test,
    // so it can never be the one that enters.
    auto* zone = Box("zone", Vec3(0, 2, 0), Vec3(1));
    zone->SetIsTrigger(true);
    auto* log = zone->gameObject()->AddComponent<ContactRecorder>();
    Seconds(0.1f);
    const float y = ball->transform().Position().y;

    engine::Time::timeScale = 0.f;
    // Placed inside the zone while time stands still: the overlap exists, but no step runs to find
    // it. The entry arrives once time moves again.
    auto* crossing = Sphere("crossing", Vec3(0, 2, 0), 0.3f);
    crossing->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(ball->transform().Position().y, y);
    EXPECT_TRUE(log->triggers.empty());

    engine::Time::timeScale = 1.f;
    Seconds(0.1f);
    EXPECT_LT(ball->transform().Position().y, y);
    EXPECT_EQ(log->triggers, std::vector<std::string>{"crossing"});
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedVx;  // after one fixed step
    };
    const Case cases[] = {
        {ForceMode::Impulse, 2.f, 5.f},                // 10 N s / 2 kg
        {ForceMode::VelocityChange, 2.f, 10.f},        // mass ignored
        {ForceMode::Force, 2.f, 10.f / 2.f * 0.02f},   // over one 20 ms step
        {ForceMode::Acceleration, 2.f, 10.f * 0.02f},  // mass ignored
    };
    int i = 0;
    for (const Case& c : cases) {
        // Balls 10 apart cannot touch, so each case sees its own force alone.
        Rigidbody* rb = FreeBall("ball" + std::to_string(i), Vec3(float(i) * 10.f, 0, 0));
        ++i;
        rb->SetMass(c.mass);
        rb->AddForce(Vec3(10, 0, 0), c.mode);
        // Force and Acceleration act only across a step, so velocity is read after exactly one:
        // 0.1 and 0.2 m/s, against 5 and 10 for the two instant modes.
        engine::Engine::Step(0.02f);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-3f) << int(c.mode);
    }
}

TEST_F(PhysicsTest, ExplosionForceFallsOffLinearlyAndLifts) {
    // Impulse 10 at radius 4 on 1 kg balls: speed 10 * (1 - d / 4).
    struct Case {
        float distance;
        float upwards;
        float expectedSpeed;
    };
    // At 4.5 the linear formula would give -1.25, a pull towards the centre, so the radius has to
    // cut it to zero.
    const Case cases[] = {
        {1.f, 0.f, 7.5f}, {2.f, 0.f, 5.f}, {3.9f, 0.f, 0.25f}, {4.5f, 0.f, 0.f},  // outside the radius: nothing
        {2.f, 2.f, 5.f},                                                          // same strength, tilted upwards
    };
    int i = 0;
    for (const Case& c : cases) {
        const Vec3 centre(float(i) * 20.f, 0, 0);
        ++i;
        Rigidbody* rb = FreeBall("ball" + std::to_string(i), centre + Vec3(c.distance, 0, 0));
        rb->AddExplosionForce(10.f, centre, 4.f, c.upwards, ForceMode::Impulse);
        // Read without a step in between, since an impulse changes velocity at once.
        const Vec3 v = rb->velocity();
        EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f) << c.distance;
        // The tilt changes direction only. Strength still uses the true distance of 2, giving 5;
        // measured from the lowered centre the distance would be 2.83 and the speed about 2.9.
        if (c.upwards > 0.f) {
            // From a centre lowered by 2 to a body 2 to the side: 45 degrees up.
            EXPECT_NEAR(v.y, v.x, 1e-3f);
            EXPECT_GT(v.y, 0.f);
        } else {
            EXPECT_NEAR(v.y, 0.f, 1e-4f);
        }
    }
    // A radius of zero pushes with full force at any distance.
    Rigidbody* far = FreeBall("far", Vec3(200, 0, 0));
    far->AddExplosionForce(3.f, Vec3(100, 0, 0), 0.f, 0.f, ForceMode::VelocityChange);
    EXPECT_NEAR(far->velocity().x, 3.f, 1e-4f);
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeTakesOverItsCollidersAndFalls) {
    Ground();
    // A bridge piece: a static collider first, a body added later (not kinematic, mass 10).
    auto* piece = Box("piece", Vec3(0, 3, 0), Vec3(2, 0.5f, 1));
    engine::RaycastHit hit;
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(piece->transform().Position().y, 3.f);
    EXPECT_EQ(piece->attachedRigidbody(), nullptr);

    auto* rb = piece->gameObject()->AddComponent<Rigidbody>();
    rb->SetMass(10.f);
    // Checked before any step: the existing collider changes owner as soon as the body is added.
    EXPECT_EQ(piece->attachedRigidbody(), rb);
    // Spin about the vertical axis keeps the piece flat, so it still comes to rest at half its 0.5
    // height.
    rb->AddTorque(Vec3(0, 5, 0), ForceMode::Impulse);
    Seconds(2.f);
    EXPECT_NEAR(piece->transform().Position().y, 0.25f, 0.05f);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.f, hit));
    EXPECT_EQ(hit.collider, piece);
    EXPECT_EQ(hit.rigidbody(), rb);
    EXPECT_EQ(hit.transform(), &rb->transform());

    // Removing the body leaves a static collider where the piece came to rest.
    const Vec3 rest = piece->transform().Position();
    // Removes only the body component. The half second that follows covers the deferred
    // destruction and would show any further movement.
    engine::Destroy(rb);
    Seconds(0.5f);
    EXPECT_EQ(piece->attachedRigidbody(), nullptr);
    EXPECT_EQ(piece->transform().Position(), rest);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirDynamicBody) {
    Ground();
    GameObject* cart = Object("cart", Vec3(0, 2, 0));
    for (float x : {-1.f, 1.f}) {
        GameObject* wheel = GameObject::Create("wheel", &cart->transform());
        wheel->transform().SetLocalPosition(Vec3(x, 0, 0));
        wheel->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.5f));
    }
    // Added after the wheels, so the body has to pick up colliders that already exist on its
    // children.
    auto* rb = cart->AddComponent<Rigidbody>();
    Seconds(2.f);
    // Lands level on both blocks: the pivot between them, 0.25 above the ground.
    EXPECT_NEAR(cart->transform().Position().y, 0.25f, 0.05f);
    // Two equal wheels at x -1 and 1 balance at the cart's own x.
    EXPECT_NEAR(rb->worldCenterOfMass().x, cart->transform().Position().x, 1e-3f);
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(1, 5, 0), Vec3(0, -1, 0), 10.f, hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "wheel");
    EXPECT_EQ(hit.rigidbody(), rb);

    // A wheel taken off the cart stays where it is, a static collider of its own.
    engine::Transform* wheel = cart->transform().GetChild(1);
    const Vec3 at = wheel->Position();
    wheel->SetParent(nullptr);
    Seconds(1.f);
    EXPECT_EQ(wheel->gameObject()->GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
    ASSERT_TRUE(Physics::Raycast(at + Vec3(0, 5, 0), Vec3(0, -1, 0), 10.f, hit));
    EXPECT_EQ(hit.collider->transform().gameObject(), wheel->gameObject());
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(PhysicsTest, MovingADynamicBodyByItsTransformTeleportsIt) {
    Rigidbody* rb = FreeBall("ball", Vec3(0));
    rb->SetVelocity(Vec3(1, 0, 0));
    Seconds(0.5f);
    EXPECT_NEAR(rb->transform().Position().x, 0.5f, 0.03f);
    // The jump replaces the position but keeps the velocity, so x goes on from 0 to 0.5 at 1 m/s
    // while z stays at 50.
    rb->transform().SetPosition(Vec3(0, 0, 50));
    Seconds(0.5f);
    EXPECT_NEAR(rb->transform().Position().z, 50.f, 1e-4f);
    EXPECT_NEAR(rb->transform().Position().x, 0.5f, 0.03f);
    rb->MovePosition(Vec3(-10, 0, 0));
    // MovePosition shows in position() at once, with no step in between.
    EXPECT_NEAR(rb->position().x, -10.f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndSwitchingMakesThemFree) {
    Rigidbody* rb = FreeBall("ball", Vec3(0, 3, 0));
    rb->SetUseGravity(true);
    rb->SetIsKinematic(true);
    // The push and the velocity must be dropped, not stored. A stored push would send the ball
    // upwards after the switch below, where it should fall about 1.2 m, from 3 to under 2.
    rb->AddForce(Vec3(0, 100, 0), ForceMode::Impulse);
    rb->SetVelocity(Vec3(5, 0, 0));
    Seconds(0.5f);
    EXPECT_EQ(rb->transform().Position(), Vec3(0, 3, 0));
    EXPECT_EQ(rb->velocity(), Vec3(0));

    rb->SetIsKinematic(false);
    rb->AddForce(Vec3(2, 0, 0), ForceMode::VelocityChange);
    Seconds(0.5f);
    EXPECT_LT(rb->transform().Position().y, 2.f);
    EXPECT_NEAR(rb->velocity().x, 2.f, 1e-3f);
}

TEST_F(PhysicsTest, VelocitySurvivesDeactivationAndCanBeZeroedForReuse) {
    // Pooled projectiles keep their velocity while parked unless it is reset on reuse.
    Rigidbody* rb = FreeBall("shell", Vec3(0));
    rb->SetVelocity(Vec3(0, 0, 60));
    Frames(3);
    rb->gameObject()->SetActive(false);
    EXPECT_NEAR(rb->velocity().z, 60.f, 1e-3f);
    rb->gameObject()->SetActive(true);
    EXPECT_NEAR(rb->velocity().z, 60.f, 1e-3f);
    rb->SetVelocity(Vec3(0));
    // Spin has to be cleared separately, as SetVelocity covers linear motion only.
    rb->SetAngularVelocity(Vec3(0));
    const Vec3 p = rb->transform().Position();
    Frames(10);
    EXPECT_EQ(rb->transform().Position(), p);
}

TEST_F(PhysicsTest, SteadyFixedStepsDoNotAllocate) {
    Ground();
    std::vector<GameObject*> units;
    for (int i = 0; i < 40; ++i) {
        // A grid of 8 by 5, 3 apart. Radius 1 at height 0.9 dips 0.1 into the ground, so every
        // unit starts out overlapping something, half of them as triggers.
        auto* s = Sphere("unit", Vec3(float(i % 8) * 3.f, 0.9f, float(i / 8) * 3.f), 1.f);
        s->SetIsTrigger(i % 2 == 0);
        s->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
        units.push_back(s->gameObject());
    }
    Rigidbody* crate = FreeBall("crate", Vec3(0, 3, 0));
    crate->SetUseGravity(true);
    // The offset by i keeps the units from moving in unison, so distances between neighbours
    // change from step to step.
    auto wander = [&](int frame) {
        for (size_t i = 0; i < units.size(); ++i) {
            Vec3 p = units[i]->transform().Position();
            p.x += 0.05f * std::sin(float(frame) * 0.1f + float(i));
            units[i]->transform().SetPosition(p);
        }
    };
    for (int f = 0; f < 200; ++f) {  // warm up: pairs, manifolds and scratch lists reach their size
        wander(f);
        engine::Engine::Step(0.02f);
    }
    if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting needs glibc without sanitizers";
    alloc_count::Arm();
    // Frame numbers continue from the warm-up, so the motion has no jump. Nothing in this loop may
    // allocate, the test's own code included.
    for (int f = 200; f < 260; ++f) {
        wander(f);
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(alloc_count::Disarm(), 0);
}

// The same falling pile twice, from a fresh world each time.
std::vector<Vec3> DropPile() {
    // Discards the whole current world, so pointers to objects made before this call must not be
    // used afterwards.
    engine::Engine::Reset(3);
    GameObject* g = GameObject::Create("ground");
    g->transform().SetPosition(Vec3(0, -0.5f, 0));
    g->AddComponent<engine::BoxCollider>()->SetSize(Vec3(40, 1, 40));
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("debris");
        // Position and rotation depend on i alone, which makes both runs start from the same
        // numbers. The small sideways offsets make the boxes fall onto each other.
        go->transform().SetPosition(Vec3(float(i % 3) * 0.4f, 1.f + float(i) * 0.6f, float(i % 2) * 0.3f));
        go->transform().SetEulerAngles(Vec3(float(i) * 17.f, float(i) * 31.f, 0));
        go->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.5f, 0.3f, 0.8f));
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    // Body 0 is 1 above the centre, so it gets 20 * (1 - 1 / 10) = 18 straight up, into the boxes
    // coming down.
    bodies[0]->AddExplosionForce(20.f, Vec3(0), 10.f, 1.f, ForceMode::Impulse);
    engine::Engine::RunFor(3.f);
    std::vector<Vec3> out;
    // Copied out as plain values, because the next Reset removes the bodies.
    for (Rigidbody* rb : bodies) out.push_back(rb->transform().Position());
    return out;
}

TEST_F(PhysicsTest, SameSceneSameResult) {
    const std::vector<Vec3> first = DropPile();
    Box("unrelated", Vec3(100, 0, 0));  // history between the runs must not matter
    const std::vector<Vec3> second = DropPile();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality on purpose: a tolerance would hide small differences between the runs.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace physics_test
