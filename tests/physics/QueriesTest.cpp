/*
 * Builds small scenes with the fixture's Box, Sphere, Object and Ground helpers, queries them
 * through Physics and compares the answers with numbers worked out from the shapes. Overlap
 * results go through Names, which turns colliders into object names so that a whole ordered list
 * can be compared at once. Ray results are checked by collider, distance, point or normal. Scenes
 * altered midway show when a query sees the change: after a frame, after SyncTransforms, or
 * directly after a setter. The closing tests cover the world after Engine::Reset and the layer
 * names and masks that filter queries.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::LayerMask;
namespace Layers = engine::Layers;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;

// Keeps the order of the input, so comparing the result checks order and duplicates as well as
// membership. It reads through each pointer, so the colliders must still be alive.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->Name());
    return out;
}

TEST_F(PhysicsTest, OverlapSphereReportsInCreationOrderAndHonoursTheMask) {
    // Created far first, near last: the order stays creation order, not distance.
    Box("far", Vec3(2.5f, 0, 0), Vec3(1), Layers::GroundUnits);
    // What counts is the surface, not the centre. "far" is centred at x = 2.5, beyond the 2.2
    // radius used below, but its near face lies at 2.0 and so it is found; "outside" begins at 9.5
    // and is not.
    Sphere("mid", Vec3(0, 1.5f, 0), 0.5f, Layers::AirUnits);
    Box("near", Vec3(0, 0, 0), Vec3(1), Layers::GroundUnits);
    Box("prop", Vec3(-1, 0, 0), Vec3(1), Layers::Props);
    Box("outside", Vec3(10, 0, 0), Vec3(1), Layers::GroundUnits);

    std::vector<Collider*> hits;
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 2.2f, Physics::AllLayers, hits), 4);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"far", "mid", "near", "prop"}));

    // The same vector is passed again without clearing it. The expected three names hold only if
    // the query replaces the old contents instead of appending to them.
    Physics::OverlapSphere(Vec3(0), 2.2f, LayerMask::GetMask({"GroundUnits", "AirUnits"}), hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"far", "mid", "near"}));

    // No collider is on the Water layer, so this also checks that a query without results empties
    // the four-query-old contents of the vector.
    Physics::OverlapSphere(Vec3(0), 2.2f, 1 << Layers::Water, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsTest, OverlapSphereSeesOnlyEnabledActiveCollidersAndFiltersTriggers) {
    Box("solid", Vec3(0), Vec3(1));
    auto* zone = Box("zone", Vec3(0.5f, 0, 0), Vec3(1));
    zone->SetIsTrigger(true);
    auto* off = Box("off", Vec3(-0.5f, 0, 0), Vec3(1));
    auto* hidden = Box("hidden", Vec3(0, 0.5f, 0), Vec3(1));
    // Two separate ways out of the world: one switches off the collider component, the other
    // deactivates its whole object. Both boxes overlap the query sphere, so position cannot be the
    // reason they are left out.
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);

    std::vector<Collider*> hits;
    Physics::OverlapSphere(Vec3(0), 1.f, Physics::AllLayers, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"solid", "zone"}));
    Physics::OverlapSphere(Vec3(0), 1.f, Physics::AllLayers, hits, QueryTriggerInteraction::Ignore);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"solid"}));
    // The call below passes no trigger argument and so follows this global flag. The result
    // changes from two names to the one that Ignore gave.
    Physics::queriesHitTriggers = false;
    Physics::OverlapSphere(Vec3(0), 1.f, Physics::AllLayers, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"solid"}));

    off->SetEnabled(true);
    hidden->gameObject()->SetActive(true);
    // The global flag is still false here, so finding "zone" shows that an explicit Collide
    // overrides it. The two colliders switched back on are found without a frame in between.
    Physics::OverlapSphere(Vec3(0), 1.f, Physics::AllLayers, hits, QueryTriggerInteraction::Collide);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"solid", "zone", "off", "hidden"}));
    EXPECT_TRUE(Physics::CheckSphere(Vec3(0), 1.f));
    EXPECT_FALSE(Physics::CheckSphere(Vec3(50, 0, 0), 1.f));
}

TEST_F(PhysicsTest, OverlapSphereReportsEachColliderOfADynamicBodyOnce) {
    // A unit made of a hull and a turret: two shapes, one body, each shape reported once.
    engine::GameObject* tank = Object("tank", Vec3(0), Layers::GroundUnits);
    tank->AddComponent<engine::BoxCollider>()->SetSize(Vec3(2, 1, 3));
    // The turret has its own collider but no Rigidbody. It belongs to the tank's body only through
    // the parent link, which is what the attachedRigidbody checks below rely on.
    engine::GameObject* turret = engine::GameObject::Create("turret", &tank->transform());
    turret->SetLayer(Layers::GroundUnits);
    turret->transform().SetLocalPosition(Vec3(0, 1, 0));
    turret->AddComponent<engine::SphereCollider>();
    // The body is added after both colliders, so shapes that already exist have to be attached to
    // it.
    auto* rb = tank->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);

    std::vector<Collider*> hits;
    Physics::OverlapSphere(Vec3(0, 0.5f, 0), 3.f, Physics::AllLayers, hits);
    // An assertion rather than an expectation, because the next lines index hits[0] and hits[1].
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"tank", "turret"}));
    EXPECT_EQ(hits[0]->attachedRigidbody(), rb);
    EXPECT_EQ(hits[1]->attachedRigidbody(), rb);
    // Only the turret reaches up here.
    Physics::OverlapSphere(Vec3(0, 1.8f, 0), 0.5f, Physics::AllLayers, hits);
    // The query sphere reaches down to 1.8 - 0.5 = 1.3. The turret's default radius of 0.5 around
    // y = 1 puts its top at 1.5, while the hull ends at 0.5.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"turret"}));
}

TEST(AllocationCounterTest, SeesAllocations) {
    if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting needs glibc without sanitizers";
    // A volatile sink keeps the optimiser from eliding the allocations.
    static std::vector<int>* volatile sink = nullptr;
    alloc_count::Arm();
    sink = new std::vector<int>(100);
    // Counting stops before the delete and before the expectation, so only the new expression is
    // measured. It needs at least two allocations: the vector object and its buffer of 100 ints.
    const int n = alloc_count::Disarm();
    delete sink;
    EXPECT_GE(n, 2);  // so that the zero counts elsewhere mean something
}

TEST_F(PhysicsTest, OverlapSphereDoesNotAllocateWhenOutHasRoom) {
    // Lays out 10 columns along x and 5 rows along z by integer division: i = 24 goes to (4, 0,
    // 2), the centre of the query below.
    for (int i = 0; i < 50; ++i) Box("b" + std::to_string(i), Vec3(float(i % 10), 0, float(i / 10)));
    Ground();
    std::vector<Collider*> hits;
    // The scene holds 50 boxes and the ground, so 64 slots are enough for every possible hit and
    // the vector itself never has to grow while allocations are counted.
    hits.reserve(64);
    Physics::OverlapSphere(Vec3(4, 0, 2), 3.f, Physics::AllLayers, hits);  // first query syncs
    if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting needs glibc without sanitizers";
    alloc_count::Arm();
    // The same query as the warm-up, so any allocation counted now comes from the steady path and
    // not from the first synchronisation.
    const int n = Physics::OverlapSphere(Vec3(4, 0, 2), 3.f, Physics::AllLayers, hits);
    RaycastHit hit;
    const bool rayHit = Physics::Raycast(Vec3(4, 5, 2), Vec3(0, -1, 0), 10.f, hit);
    // Disarmed before the expectations, so that nothing the test framework allocates can be
    // counted against the queries.
    const int allocations = alloc_count::Disarm();
    EXPECT_GT(n, 10);
    EXPECT_TRUE(rayHit);
    EXPECT_EQ(allocations, 0);
}

TEST_F(PhysicsTest, RaycastReturnsTheNearestHitOnTheMask) {
    // The horizontal rays below run at y = 1, parallel to the ground, and so cannot meet it.
    Ground();
    Box("wall", Vec3(0, 1, 5), Vec3(4, 2, 1), Layers::Props);
    Box("unit", Vec3(0, 1, 10), Vec3(1, 2, 1), Layers::GroundUnits);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100.f, hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "wall");
    // The wall is centred at z = 5 and is 1 thick, so its front face is at 4.5. The ray starts at
    // z = 0, which makes distance and point.z equal, and the normal points back at the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);

    // The wall still stands in the way, but its layer is not in the mask, so the ray passes
    // through it to the unit's front face at 10 - 0.5 = 9.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 100.f, hit, 1 << Layers::GroundUnits));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "unit");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The maximum distance of 9 ends half a metre short of that face.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 1, 0), Vec3(0, 0, 1), 9.f, hit, 1 << Layers::GroundUnits));

    // Straight down onto the ground: a face normal pointing up.
    ASSERT_TRUE(Physics::Raycast(Vec3(3, 5, 2), Vec3(0, -2, 0), 100.f, hit));
    // The direction given here is two units long. The hit point must still land on the surface at
    // y = 0.
    EXPECT_EQ(hit.collider->gameObject()->Name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
}

TEST_F(PhysicsTest, DefaultRaycastLayersSkipIgnoreRaycastAndTriggersCanBeSkipped) {
    // The shield is the nearest of the three boxes on the ray. An expected "zone" or "target"
    // therefore also proves that the mask let the ray pass the shield.
    Box("shield", Vec3(0, 0, 3), Vec3(2), Layers::IgnoreRaycast);
    auto* zone = Box("zone", Vec3(0, 0, 6), Vec3(2));
    zone->SetIsTrigger(true);
    Box("target", Vec3(0, 0, 9), Vec3(2));

    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        // Name of the object the ray must hit first, or null when it must hit nothing.
        const char* expected;
    };
    // The first row relies on the global flag letting triggers be hit. The last mask clears the
    // IgnoreRaycast bit and bit 0, the layer on which "zone" and "target" were created by default,
    // so nothing is left to hit.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "zone"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "target"},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "shield"},
        {~((1 << Layers::IgnoreRaycast) | 1), QueryTriggerInteraction::UseGlobal, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool any = Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 50.f, hit, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(any);
            continue;
        }
        ASSERT_TRUE(any) << c.expected;
        EXPECT_EQ(hit.collider->gameObject()->Name(), c.expected);
    }
}

TEST_F(PhysicsTest, RaysStartingInsideAColliderDoNotHitItAndBadRaysHitNothing) {
    // The room spans -2 to 2 on each axis, so rays from the origin start inside it. The first ray
    // must leave through its wall unreported and meet "beyond", whose face is at 5.5.
    Box("room", Vec3(0), Vec3(4));
    Box("beyond", Vec3(0, 0, 6), Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 50.f, hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "beyond");
    // Three unusable rays in turn: no direction, no length, and an origin that is not a number.
    // Each must return false although the same scene gave a hit above.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), 50.f, hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 0.f, hit));
    EXPECT_FALSE(Physics::Raycast(Vec3(std::nanf("")), Vec3(0, 0, 1), 50.f, hit));
    // An endless ray is cut to MaxRayDistance rather than failing.
    EXPECT_TRUE(Physics::Raycast(Vec3(0, 0, -100), Vec3(0, 0, 1), std::numeric_limits<float>::infinity(), hit));
}

TEST_F(PhysicsTest, RaycastAllReportsEveryColliderOnceNearestFirst) {
    // Created in the order c, a, b, which differs from the order along the ray. Only sorting by
    // distance can give a, b, c.
    Box("c", Vec3(0, 0, 9), Vec3(1));
    Box("a", Vec3(0, 0, 3), Vec3(1));
    Sphere("b", Vec3(0, 0, 6), 0.5f);
    Box("off-axis", Vec3(5, 0, 6), Vec3(1));
    std::vector<RaycastHit> hits;
    // The count of 3 leaves out "off-axis", which spans x from 4.5 to 5.5 while the ray stays at x
    // = 0.
    ASSERT_EQ(Physics::RaycastAll(Vec3(0), Vec3(0, 0, 1), 20.f, hits), 3);
    EXPECT_EQ(hits[0].collider->gameObject()->Name(), "a");
    EXPECT_EQ(hits[1].collider->gameObject()->Name(), "b");
    EXPECT_EQ(hits[2].collider->gameObject()->Name(), "c");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
}

TEST_F(PhysicsTest, RaysGrazingTurnedShapesFarOutHitThemWhereTheirSurfaceIs) {
    // Far from the origin, turned and scaled: the edges are where a quick test could lose a hit.
    const Vec3 c(3000, 5, -2000);
    // A cube of side 2 turned by 45 degrees shows its vertical edge to the ray. Seen along Z it
    // reaches sqrt(2), about 1.414, to each side instead of 1.
    auto* box = Box("box", c, Vec3(2));
    box->transform().SetRotation(engine::math::Euler(0, 45, 0));
    auto* ball = Sphere("ball", c + Vec3(0, 40, 0), 0.5f);
    // The radius becomes 0.5 * 3 = 1.5, so the ray offset by 1.497 passes 3 mm inside the rim.
    ball->transform().SetLocalScale(Vec3(3));
    auto* pill = Object("pill", c + Vec3(0, 80, 0))->AddComponent<engine::CapsuleCollider>();
    // The height of 4 includes the round ends, so the pill reaches 2 from its centre. With radius
    // 0.5, the end cap is centred 1.5 out, and a ray at 1.997 passes 0.497 from that centre.
    pill->SetHeight(4.f);
    pill->transform().SetRotation(engine::math::Euler(0, 0, 90));  // lying along X

    struct Case {
        const char* what;
        Vec3 offset;       // from c, across a ray that runs along +Z from 300 m away
        const char* hits;  // null: nothing
        float surfaceZ;    // from c.z
    };
    const float corner = std::sqrt(2.f);
    // Surface depths follow from the shapes. For the ball, sqrt(2.25 - 2.241) is about 0.095 in
    // front of the centre; for the pill's cap, sqrt(0.25 - 0.247) is about 0.055. At the box's
    // right-angled corner, 0.03 inward in x also means 0.03 towards the ray in z.
    const Case cases[] = {
        {"just inside the turned box's (rounded) corner", Vec3(corner - 0.03f, 0, 0), "box", -0.03f},
        {"just past that corner", Vec3(corner + 0.02f, 0, 0), nullptr, 0},
        {"near its top, onto its front edge", Vec3(0, 0.95f, 0), "box", -corner},
        {"the scaled ball's rim", Vec3(1.497f, 40, 0), "ball", -std::sqrt(1.5f * 1.5f - 1.497f * 1.497f)},
        {"the lying capsule's far end", Vec3(1.997f, 80, 0), "pill", -std::sqrt(0.25f - 0.497f * 0.497f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RaycastHit hit;
        // Starts 300 in front of the shapes' centre plane and runs 600, so it passes well beyond
        // them on the far side.
        const Vec3 from = c + k.offset - Vec3(0, 0, 300);
        const bool met = Physics::Raycast(from, Vec3(0, 0, 1), 600.f, hit);
        if (!k.hits) {
            EXPECT_FALSE(met);
            continue;
        }
        ASSERT_TRUE(met);
        EXPECT_EQ(hit.collider->gameObject()->Name(), k.hits);
        // The tolerance is wider than in the other tests because the surface is steep near a rim.
        // On the ball at x = 1.497, an error of 0.0001 in x moves the hit by about 0.0016 in z,
        // and floats near 3000 are about 0.00024 apart.
        EXPECT_NEAR(hit.point.z - c.z, k.surfaceZ, 0.02f);
        std::vector<RaycastHit> all;
        // The all-hits query has to agree with the nearest-hit query on these borderline rays,
        // with neither a lost hit nor a second one.
        ASSERT_EQ(Physics::RaycastAll(from, Vec3(0, 0, 1), 600.f, all), 1);
        EXPECT_EQ(all[0].collider, hit.collider);
    }
}

TEST_F(PhysicsTest, SphereCastFindsWhatARayWouldSlipPast) {
    Box("post", Vec3(0.8f, 0, 5), Vec3(0.5f));
    RaycastHit hit;
    // The post begins at x = 0.8 - 0.25 = 0.55, so a ray along x = 0 misses it while a sphere of
    // radius 0.6 cannot.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 20.f, hit));
    ASSERT_TRUE(Physics::SphereCast(Vec3(0), 0.6f, Vec3(0, 0, 1), 20.f, hit));
    EXPECT_EQ(hit.collider->gameObject()->Name(), "post");
    // The distance is how far the sphere's centre travels. It touches the post's front edge at x =
    // 0.55, z = 4.75, when the centre is sqrt(0.36 - 0.3025), about 0.24, short of that plane:
    // roughly 4.51.
    EXPECT_GT(hit.distance, 4.f);
    EXPECT_LT(hit.distance, 4.75f);
}

TEST_F(PhysicsTest, ShapesTakeTheirSizeCentreAxisAndScale) {
    // Each shape alone at x = 0; a ray along -X from far away says where its surface is.
    struct Case {
        const char* what;
        // Called inside the loop, after the reset, since an object built while the table is filled
        // would not survive it.
        std::function<void(engine::GameObject*)> build;
        Vec3 rayFrom;
        Vec3 rayDir;
        float surface;  // expected hit coordinate along the ray's axis
    };
    const Case cases[] = {
        {"box", [](engine::GameObject* g) { g->AddComponent<engine::BoxCollider>()->SetSize(Vec3(2, 1, 1)); },
         Vec3(10, 0, 0), Vec3(-1, 0, 0), 1.f},
        {"box centre",
         [](engine::GameObject* g) {
             // The default box is 1 wide, so moving its centre to x = 1 puts the right face at
             // 1.5.
             auto* b = g->AddComponent<engine::BoxCollider>();
             b->SetCenter(Vec3(1, 0, 0));
         },
         Vec3(10, 0, 0), Vec3(-1, 0, 0), 1.5f},
        {"sphere scaled by its largest axis",
         [](engine::GameObject* g) {
             // The sphere stays round under uneven scale and takes the largest factor: 0.5 * 3 =
             // 1.5, even along x, where the scale is 1.
             g->transform().SetLocalScale(Vec3(1, 3, 1));
             g->AddComponent<engine::SphereCollider>();
         },
         Vec3(10, 0, 0), Vec3(-1, 0, 0), 1.5f},
        {"capsule along Y, end to end",
         [](engine::GameObject* g) {
             // The full height counts from tip to tip, caps included, so half of 4 gives a top at
             // y = 2.
             auto* c = g->AddComponent<engine::CapsuleCollider>();
             c->SetHeight(4.f);
         },
         Vec3(0, 10, 0), Vec3(0, -1, 0), 2.f},
        {"capsule along X",
         [](engine::GameObject* g) {
             auto* c = g->AddComponent<engine::CapsuleCollider>();
             c->SetHeight(4.f);
             // Direction 0 lays the capsule along X. Without this call it stands along Y, and the
             // ray would meet its side at 0.5.
             c->SetDirection(0);
         },
         Vec3(10, 0, 0), Vec3(-1, 0, 0), 2.f},
        {"capsule radius from the other axes",
         [](engine::GameObject* g) {
             // For a capsule along Y, the radius follows the larger of the x and z scales: 0.5 * 2
             // = 1, although the ray comes in along x.
             g->transform().SetLocalScale(Vec3(1, 1, 2));
             auto* c = g->AddComponent<engine::CapsuleCollider>();
             c->SetHeight(4.f);
         },
         Vec3(10, 0, 0), Vec3(-1, 0, 0), 1.f},
        {"capsule never shorter than wide",
         [](engine::GameObject* g) {
             // A height of 0.5 is less than the diameter of 2. The shape then acts as a sphere of
             // radius 1, with its top at y = 1 and not 0.25.
             auto* c = g->AddComponent<engine::CapsuleCollider>();
             c->SetRadius(1.f);
             c->SetHeight(0.5f);
         },
         Vec3(0, 10, 0), Vec3(0, -1, 0), 1.f},
        {"rotated box",
         [](engine::GameObject* g) {
             // A quarter turn about Y brings the 4 m side from Z to X, so the surface is at 2.
             g->transform().SetRotation(engine::math::Euler(0, 90, 0));
             g->AddComponent<engine::BoxCollider>()->SetSize(Vec3(1, 1, 4));
         },
         Vec3(10, 0, 0), Vec3(-1, 0, 0), 2.f},
    };
    for (const Case& c : cases) {
        // Every shape is placed at the origin, so the previous one has to go before the next is
        // measured.
        engine::Engine::Reset(1);
        c.build(Object(c.what, Vec3(0)));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.rayFrom, c.rayDir, 50.f, hit)) << c.what;
        // The rays run against their axis, so projecting on the reversed direction gives a
        // positive coordinate: a hit at x = 1.5 with direction (-1, 0, 0) yields 1.5.
        const float along = glm::dot(hit.point, -c.rayDir);
        EXPECT_NEAR(along, c.surface, 2e-3f) << c.what;
    }
}

TEST_F(PhysicsTest, TerrainGridAndMeshAreSolidFromTheFront) {
    // A 3 x 3 grid, 2 m cells, from (10, 0, 10): a bump of 1 m in the middle.
    auto* terrain = Object("terrain", Vec3(10, 0, 10), Layers::Terrain)->AddComponent<engine::TerrainCollider>();
    // Nine heights for 3 x 3 samples. The fifth is the middle one, at world (12, 1, 12), where the
    // first ray comes down.
    terrain->SetHeights(3, 3, engine::Vec2(2.f), {0, 0, 0, 0, 1, 0, 0, 0, 0});
    // One triangle facing up, wound clockwise seen from above.
    auto* mesh = Object("deck", Vec3(-10, 2, -10), Layers::Props)->AddComponent<engine::MeshCollider>();
    mesh->SetMesh({Vec3(0, 0, 0), Vec3(0, 0, 4), Vec3(4, 0, 0)}, {0, 1, 2});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(12, 10, 12), Vec3(0, -1, 0), 50.f, hit));
    EXPECT_EQ(hit.collider, terrain);
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
    // Three quarters of the way from a flat corner to the bump along both axes. Depending on which
    // diagonal splits the cell, the height is 0.75 or 0.5, so the bounds accept either.
    ASSERT_TRUE(Physics::Raycast(Vec3(11.5f, 10, 11.5f), Vec3(0, -1, 0), 50.f, hit));
    EXPECT_GT(hit.point.y, 0.2f);
    EXPECT_LT(hit.point.y, 0.8f);
    EXPECT_FALSE(Physics::Raycast(Vec3(12, -5, 12), Vec3(0, 1, 0), 50.f, hit)) << "terrain is one-sided";

    // In the deck's own space this is (1, 1), inside the triangle whose long side runs where x + z
    // = 4.
    ASSERT_TRUE(Physics::Raycast(Vec3(-9, 5, -9), Vec3(0, -1, 0), 50.f, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.point.y, 2.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vec3(-9, -5, -9), Vec3(0, 1, 0), 50.f, hit)) << "back face";

    std::vector<Collider*> near;
    // The sphere reaches down to 0.9, just below the peak at 1. Several triangles meet there, but
    // the terrain must be listed once.
    Physics::OverlapSphere(Vec3(12, 1.2f, 12), 0.3f, Physics::AllLayers, near);
    EXPECT_EQ(near.size(), 1u);
}

TEST_F(PhysicsTest, BrokenTerrainAndMeshDataLeaveTheColliderOutOfTheWorld) {
    // Capturing covers the setters as well as the query, so the messages are caught whichever of
    // them reports the bad data.
    engine::Log::BeginCapture();
    auto* t = Object("bad-terrain", Vec3(0))->AddComponent<engine::TerrainCollider>();
    t->SetHeights(3, 3, engine::Vec2(1.f), {0, 0, 0});  // nine needed
    auto* m = Object("bad-mesh", Vec3(0))->AddComponent<engine::MeshCollider>();
    // Index 7 points past the three vertices.
    m->SetMesh({Vec3(0), Vec3(1, 0, 0), Vec3(0, 0, 1)}, {0, 1, 7});
    std::vector<Collider*> hits;
    Physics::OverlapSphere(Vec3(0), 5.f, Physics::AllLayers, hits);
    EXPECT_TRUE(engine::Log::Contains("bad-terrain"));
    EXPECT_TRUE(engine::Log::Contains("bad-mesh"));
    engine::Log::EndCapture();
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsTest, QueriesFollowTransformsMovedByCode) {
    auto* box = Box("crate", Vec3(0, 0, 5));
    auto* big = Box("scaled", Vec3(20, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 10.f, hit));

    // Moves the crate off the ray, and the frame that follows lets the physics world pick the new
    // position up.
    box->transform().SetPosition(Vec3(30, 0, 5));
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 10.f, hit));

    // Within one frame, SyncTransforms makes a move visible at once.
    box->transform().SetPosition(Vec3(0, 0, 5));
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 10.f, hit));

    // Scale grows the shape.
    big->transform().SetLocalScale(Vec3(10.f));
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(Vec3(20, 20, 0), Vec3(0, -1, 0), 50.f, hit));
    // A unit box scaled by 10 reaches 5 from its centre, which stays at y = 0.
    EXPECT_NEAR(hit.point.y, 5.f, 1e-3f);

    // A collider on a child follows its parent.
    engine::GameObject* parent = Object("parent", Vec3(0, 0, -20));
    engine::GameObject* child = engine::GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition(Vec3(0, 0, 2));
    child->AddComponent<engine::SphereCollider>();
    // The half turn swings the child from z = -18 to -22, so its near surface is at -22.5. Had the
    // child stayed put, the ray would still hit it, but at -18.5.
    parent->transform().SetRotation(engine::math::Euler(0, 180, 0));
    Frames(1);
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, -30), Vec3(0, 0, 1), 20.f, hit));
    EXPECT_EQ(hit.collider->gameObject(), child);
    EXPECT_NEAR(hit.point.z, -22.5f, 1e-3f);
}

TEST_F(PhysicsTest, LayerChangesAndSetterChangesTakeEffect) {
    auto* box = Box("crate", Vec3(0, 0, 5), Vec3(1), Layers::Props);
    RaycastHit hit;
    const int props = 1 << Layers::Props;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 10.f, hit, props));
    box->gameObject()->SetLayer(Layers::Water);
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 10.f, hit, props));
    EXPECT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 10.f, hit, 1 << Layers::Water));

    // No frame or SyncTransforms follows either setter. Size 5 around z = 5 brings the front face
    // to 2.5, and the centre offset of 1 then pushes it back to 3.5.
    box->SetSize(Vec3(1, 1, 5));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 10.f, hit, Physics::AllLayers));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    box->SetCenter(Vec3(0, 0, 1));
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 10.f, hit, Physics::AllLayers));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(PhysicsTest, EngineResetEmptiesThePhysicsWorld) {
    Ground();
    Box("crate", Vec3(0, 3, 0))->gameObject()->AddComponent<engine::Rigidbody>();
    // Lets the simulation run with a moving body, so the reset has to clear a world already in
    // use.
    Frames(5);
    engine::Engine::Reset(7);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0), 50.f, hit, Physics::AllLayers));
    std::vector<Collider*> hits;
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 50.f, Physics::AllLayers, hits), 0);
    // Numbering starts again, so a rebuilt scene sorts the same as the first time.
    EXPECT_EQ(Box("again", Vec3(0))->creationOrder(), 1u);
}

TEST(LayerMaskTest, NamesMasksAndLayersAgree) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("IgnoreRaycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Terrain"), Layers::Terrain);
    EXPECT_EQ(LayerMask::NameToLayer("Drone"), 12);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(Layers::Props), "Props");
    // A layer number without a name and one outside 0 to 31 both give an empty string.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Terrain", "GroundUnits"}), (1 << 8) | (1 << 9));
    engine::Log::BeginCapture();
    // An unknown name is logged and skipped, and the known ones still count: Water is layer 4, so
    // the mask is 16.
    EXPECT_EQ(LayerMask::GetMask({"Water", "Nope"}), 1 << 4);
    EXPECT_TRUE(engine::Log::Contains("Nope"));
    engine::Log::EndCapture();
    const LayerMask m = LayerMask::GetMask({"AirUnits"});
    EXPECT_TRUE(m.Contains(Layers::AirUnits));
    EXPECT_FALSE(m.Contains(Layers::GroundUnits));
    // A negative layer must be turned down before any shift, since shifting by a negative count is
    // undefined in C++. Layer 31 below is the other end of the range, the top bit of the mask.
    EXPECT_FALSE(m.Contains(-1));
    EXPECT_TRUE(LayerMask(Physics::AllLayers).Contains(31));
    EXPECT_FALSE(LayerMask(Physics::DefaultRaycastLayers).Contains(Layers::IgnoreRaycast));
}

}  // namespace
}  // namespace physics_test
