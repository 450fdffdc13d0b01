#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
namespace Layers = engine::Layers;
using engine::Physics;
using engine::Rigidbody;

using Strings = std::vector<std::string>;

// A kinematic trigger ball driven by its Transform, the way tweens move missiles.
struct Crossing {
    GameObject* ball;
    ContactRecorder* ballLog;
};

// Builds a ball of radius 0.5 with a kinematic body, so it moves only where a test puts it. The
// recorder is returned with the ball because the logs are what the tests compare.
Crossing KinematicTriggerBall(const Vec3& at) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition(at);
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    ball->AddComponent<Rigidbody>()->SetIsKinematic(true);
    return {ball, ball->AddComponent<ContactRecorder>()};
}

// Counting from 1 to frames makes the first step see a moved object and the last one land exactly
// on the target. From -5 to 5 in 60 frames, each step covers about 0.17 m, fine enough that the
// ball cannot jump over a 2 m wall.
void MoveX(GameObject* go, float from, float to, int frames) {
    for (int i = 1; i <= frames; ++i) {
        // Reading the position back keeps y and z, so only x is driven.
        Vec3 p = go->transform().Position();
        p.x = from + (to - from) * float(i) / float(frames);
        go->transform().SetPosition(p);
        engine::Engine::Step(1.f / 60.f);
    }
}

TEST_F(PhysicsTest, TransformMovedKinematicTriggerEntersAStaticBoxOnce) {
    auto* wall = Box("wall", Vec3(0), Vec3(2, 2, 2));
    auto* wallLog = wall->gameObject()->AddComponent<ContactRecorder>();
    Crossing c = KinematicTriggerBall(Vec3(-5, 0, 0));

    // The wall fills x from -1 to 1 and the ball adds 0.5, so they overlap between -1.5 and 1.5,
    // roughly 18 steps. Even so, a single entry is expected.
    MoveX(c.ball, -5.f, 5.f, 60);  // through the wall, many steps inside it
    EXPECT_EQ(c.ballLog->triggers, Strings{"wall"});
    EXPECT_EQ(wallLog->triggers, Strings{"ball"});
    // A contact with a trigger goes to OnTriggerEnter and must not show up as a collision as well.
    EXPECT_TRUE(c.ballLog->collisions.empty());

    MoveX(c.ball, 5.f, -5.f, 60);  // out and back in: a second entry
    // The recorders are not cleared between passes, so the list holds the first entry and the
    // second.
    EXPECT_EQ(c.ballLog->triggers, (Strings{"wall", "wall"}));
    EXPECT_EQ(wallLog->triggers, (Strings{"ball", "ball"}));
}

// The broadphase searches pairs per move while little moves and in one pass per step while much
// moves; a ball entering a wall is seen on either side of the switch.
TEST_F(PhysicsTest, ATriggerEntersWhetherMuchOrLittleOfTheWorldMoves) {
    for (const bool crowdMovesLast : {true, false}) {
        SCOPED_TRACE(crowdMovesLast ? "the crowd moved in the step before" : "the crowd stands still");
        engine::Engine::Reset(3);
        auto* wallLog = Box("wall", Vec3(0), Vec3(2, 2, 2))->gameObject()->AddComponent<ContactRecorder>();
        std::vector<GameObject*> crowd;
        for (int i = 0; i < 12; ++i)
            crowd.push_back(Box("crate", Vec3(float(i) * 3.f, 20.f, 0), Vec3(1))->gameObject());
        Crossing c = KinematicTriggerBall(Vec3(-5, 0, 0));
        engine::Engine::Step(1.f / 60.f);
        for (int frame = 0; frame < 3; ++frame) {
            for (GameObject* g : crowd) g->transform().Translate(Vec3(0, 0.1f, 0), true);
            engine::Engine::Step(1.f / 60.f);
        }
        if (!crowdMovesLast)
            for (int frame = 0; frame < 3; ++frame) engine::Engine::Step(1.f / 60.f);
        // One step into the wall: only the ball moves.
        c.ball->transform().SetPosition(Vec3(0, 0, 0));
        engine::Engine::Step(1.f / 60.f);
        EXPECT_EQ(c.ballLog->triggers, Strings{"wall"});
        EXPECT_EQ(wallLog->triggers, Strings{"ball"});
    }
}

TEST_F(PhysicsTest, ContactsGoToEveryEnabledComponentOfBothObjectsAndTheBody) {
    // The ball's collider sits on a child of its body: both the child and the body hear it.
    GameObject* missile = Object("missile", Vec3(-4, 0, 0));
    missile->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.3f, 0.3f, 2));  // its own hull: never reported
    missile->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* bodyLog = missile->AddComponent<ContactRecorder>();
    GameObject* nose = GameObject::Create("nose", &missile->transform());
    auto* fuse = nose->AddComponent<engine::SphereCollider>();
    fuse->SetIsTrigger(true);
    auto* noseLog = nose->AddComponent<ContactRecorder>();
    auto* quiet = nose->AddComponent<ContactRecorder>();
    // A disabled component on the same object as an enabled one shows that the enabled flag is
    // checked per component, not per object.
    quiet->SetEnabled(false);

    auto* target = Box("target", Vec3(0), Vec3(1));
    auto* first = target->gameObject()->AddComponent<ContactRecorder>();
    auto* second = target->gameObject()->AddComponent<ContactRecorder>();

    // Ends with nose and hull both inside the target, so each of them overlaps it.
    MoveX(missile, -4.f, 0.f, 20);
    EXPECT_EQ(noseLog->triggers, Strings{"target"});
    // Exactly one entry: the body hears the nose's trigger contact, while the solid kinematic hull
    // against a box without a body adds nothing.
    EXPECT_EQ(bodyLog->triggers, Strings{"target"});
    EXPECT_TRUE(quiet->triggers.empty());
    // The target is given the collider that touched it, so the name is that of the child carrying
    // the sphere, not of the missile that owns the body.
    EXPECT_EQ(first->triggers, Strings{"nose"});
    EXPECT_EQ(second->triggers, Strings{"nose"});
    // The sphere has no Rigidbody on its own object, so its body is found on the parent.
    EXPECT_EQ(fuse->attachedRigidbody(), missile->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, DroppedBodyReportsOneCollisionEnterWhileItRests) {
    auto* ground = Ground();
    auto* groundLog = ground->gameObject()->AddComponent<ContactRecorder>();
    auto* crate = Box("crate", Vec3(0, 2, 0), Vec3(1));
    crate->gameObject()->AddComponent<Rigidbody>();
    auto* crateLog = crate->gameObject()->AddComponent<ContactRecorder>();

    Seconds(3.f);  // falls, lands, settles, may fall asleep
    EXPECT_EQ(crateLog->collisions, Strings{"Ground"});
    EXPECT_EQ(groundLog->collisions, Strings{"crate"});
    EXPECT_TRUE(crateLog->triggers.empty());
    // A 1 m crate resting on a floor at y = 0 has its centre at 0.5. The tolerance leaves room for
    // small contact offsets in the solver.
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, OnlyTriggersAndDynamicBodiesReportContacts) {
    auto* a = Box("a", Vec3(0), Vec3(2));
    auto* aLog = a->gameObject()->AddComponent<ContactRecorder>();
    // Spans x from -0.5 to 1.5 and so overlaps "a", which spans -1 to 1, from the start. Two solid
    // boxes without bodies must stay silent.
    Box("static", Vec3(0.5f, 0, 0), Vec3(2));
    auto* truck = Box("kinematic", Vec3(-5, 0, 0), Vec3(1));
    truck->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The zone has no Rigidbody, and neither has "a", yet the contact is expected: being a trigger
    // is enough for a pair to report.
    auto* zone = Box("zone", Vec3(-0.5f, 0, 0), Vec3(2));
    zone->SetIsTrigger(true);
    MoveX(truck->gameObject(), -5.f, 0.f, 20);
    EXPECT_TRUE(aLog->collisions.empty());  // neither the static nor the kinematic neighbour
    EXPECT_EQ(aLog->triggers, Strings{"zone"});
    // The same box with a dynamic body does report.
    auto* crate = Box("dynamic", Vec3(0, 1.4f, 0), Vec3(1));
    crate->gameObject()->AddComponent<Rigidbody>();
    // The crate's underside starts at 1.4 - 0.5 = 0.9, already 0.1 below the top of "a" at 1, so
    // contact does not depend on a long fall.
    Seconds(0.5f);
    EXPECT_EQ(aLog->collisions, Strings{"dynamic"});
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeitherCollideNorReport) {
    Physics::IgnoreLayerCollision(Layers::Projectiles, Layers::Drone);
    // Set as (Projectiles, Drone) and read as (Drone, Projectiles): the rule belongs to the pair,
    // whichever layer is named first.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::Drone, Layers::Projectiles));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::Drone, Layers::Terrain));
    auto* drone = Box("drone", Vec3(0), Vec3(2), Layers::Drone);
    auto* droneLog = drone->gameObject()->AddComponent<ContactRecorder>();
    auto* shell = Sphere("shell", Vec3(-3, 0, 0), 0.3f, Layers::Projectiles);
    shell->SetIsTrigger(true);
    shell->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    MoveX(shell->gameObject(), -3.f, 0.f, 10);
    EXPECT_TRUE(droneLog->triggers.empty());

    // Switched back on, the pair reports at the next step.
    Physics::IgnoreLayerCollision(Layers::Projectiles, Layers::Drone, false);
    // The shell has stood still inside the drone since the move, so this entry comes from the
    // changed layer rule and not from motion.
    Frames(3);
    EXPECT_EQ(droneLog->triggers, Strings{"shell"});
}

TEST_F(PhysicsTest, DisabledColliderLeavesTheWorldAndEntersAgainWhenBack) {
    auto* wall = Box("wall", Vec3(0), Vec3(2));
    auto* wallLog = wall->gameObject()->AddComponent<ContactRecorder>();
    Crossing c = KinematicTriggerBall(Vec3(0));
    Frames(3);
    EXPECT_EQ(wallLog->triggers, Strings{"ball"});
    EXPECT_EQ(c.ballLog->triggers, Strings{"wall"});

    wall->SetEnabled(false);
    engine::RaycastHit hit;
    // Asked without a step in between, so disabling must take effect for queries at once. Triggers
    // are ignored because the ball still sits at the origin and this downward ray would hit it.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.f, hit, Physics::AllLayers,
                                  engine::QueryTriggerInteraction::Ignore));
    // Steps run while the wall is gone, so the old overlap is over and enabling the wall again
    // counts as a new entry though nothing has moved.
    Frames(3);
    wall->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(wallLog->triggers, (Strings{"ball", "ball"}));
    EXPECT_EQ(c.ballLog->triggers, (Strings{"wall", "wall"}));
    EXPECT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.f, hit, Physics::AllLayers,
                                 engine::QueryTriggerInteraction::Ignore));
}

// Destroys its object and disables what it touched, on every contact.
class Detonator : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        ++*hits;
        other.SetEnabled(false);
        engine::Destroy(gameObject());
    }
    // Points at a counter owned by the test, since this component dies with its object. It must be
    // set before the first contact, as the handler dereferences it unconditionally.
    int* hits = nullptr;
};

TEST_F(PhysicsTest, HandlersMayDisableAndDestroyDuringDelivery) {
    Box("left", Vec3(-0.6f, 0, 0), Vec3(1));
    Box("right", Vec3(0.6f, 0, 0), Vec3(1));
    Crossing c = KinematicTriggerBall(Vec3(0, 5, 0));
    int hits = 0;
    c.ball->AddComponent<Detonator>()->hits = &hits;
    // A Ref tests false once its object is destroyed, which the raw pointer in the Crossing cannot
    // tell.
    engine::Ref<GameObject> ball = c.ball;
    c.ball->transform().SetPosition(Vec3(0));  // touches both boxes in the same step
    Frames(2);
    // Destruction waits for the end of the frame, so the second contact is still delivered.
    EXPECT_EQ(hits, 2);
    EXPECT_FALSE(ball);
    Frames(5);
    std::vector<engine::Collider*> left;
    // Nothing is left to find: each box was disabled by the contact it took part in, and the ball
    // is destroyed.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 3.f, Physics::AllLayers, left), 0);
}

TEST_F(PhysicsTest, ContactsFireInsideTheFixedStepInPairOrder) {
    // Three crossings in one step: reported in the order of the pair's creation.
    std::vector<std::string> order;
    class Note : public engine::Component {
    public:
        // A class local to a function cannot use that function's local variables, so the shared
        // list is reached through a pointer, which must be set before the world steps.
        std::vector<std::string>* out = nullptr;
        void OnTriggerEnter(engine::Collider& other) override {
            // Handlers run within the fixed step, so code in them can rely on the time flag for
            // that phase.
            EXPECT_TRUE(engine::Time::inFixedTimeStep);
            out->push_back(gameObject()->Name() + ">" + other.gameObject()->Name());
        }
    };
    // The names are deliberately out of alphabetical order, so sorting by name would not give the
    // expected list.
    for (const char* name : {"z2", "z0", "z1"}) {
        auto* z = Box(name, Vec3(0), Vec3(2));
        z->SetIsTrigger(true);
        z->gameObject()->AddComponent<Note>()->out = &order;
    }
    Crossing c = KinematicTriggerBall(Vec3(0));
    c.ball->AddComponent<Note>()->out = &order;
    // Four overlapping colliders form six pairs, and each pair makes two calls, hence twelve
    // entries. Within a pair the earlier created object is told first: "z2>z0" comes before
    // "z0>z2".
    Frames(2);
    // The zones also overlap each other (triggers report to triggers).
    EXPECT_EQ(order, (Strings{"z2>z0", "z0>z2", "z2>z1", "z1>z2", "z2>ball", "ball>z2", "z0>z1", "z1>z0", "z0>ball",
                              "ball>z0", "z1>ball", "ball>z1"}));
}

}  // namespace
}  // namespace physics_test
