// Transform and math conventions: Y up, +Z forward, Euler = yaw * pitch * roll read back in
// [0, 360), world/local poses, reparenting, rounding.

#include "CoreFixture.h"

using namespace engine;

namespace {

// Feeds known angles, directions and poses into the math helpers and Transform, and compares the
// results with values worked out by hand. Vectors are compared per component within a tolerance,
// which is widened where angles are read back from a rotation. The hierarchy tests set world or
// local values on one side and read the other, so both directions of the conversion are covered.
class TransformMathTest : public coretest::CoreTest {};

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformMathTest, EulerAnglesReadBackMadePositive) {
    struct Case {
        Vec3 in, out;
    };
    // Negative angles gain 360 and larger ones lose it, so -10 reads back as 350 and 370 as 10.
    // The rows at plus and minus 90 pitch look straight down and up, where yaw and roll turn about
    // the same axis and the read-back must still settle on 0 for both.
    const Case cases[] = {
        {{0, -10, 0}, {0, 350, 0}}, {{-44, 200, 0}, {316, 200, 0}}, {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, -90}, {0, 0, 270}}, {{10, 370, 0}, {10, 10, 0}},    {{90, 0, 0}, {90, 0, 0}},
        {{-90, 0, 0}, {270, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},         {{-0.001f, 0, 0}, {359.999f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        const Vec3 e = math::EulerAngles(math::Euler(c.in));
        ExpectNear(e, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.f);
            // The tolerance above would accept 360 in place of 359.999, so the open upper end
            // needs its own check.
            EXPECT_LT(e[i], 360.f);
        }
    }
}

TEST_F(TransformMathTest, EulerComposesYawPitchRollOnTheGameAxes) {
    ExpectNear(math::Euler(0, 90, 0) * math::Forward, math::Right);  // yaw turns forward to the right
    ExpectNear(math::Euler(90, 0, 0) * math::Forward, -math::Up);    // positive pitch looks down
    ExpectNear(math::Euler(0, 0, 90) * math::Up, -math::Right);      // positive roll tips up to the left
    // Roll first, then pitch, then yaw.
    const Quat q = math::Euler(20, 30, 40);
    // A product of rotations applies its rightmost factor first, so roll stands last. The
    // arguments of Euler are pitch, yaw and roll, which makes 20 the turn about Right and 30 the
    // one about Up.
    const Quat manual =
        math::AngleAxis(30, math::Up) * math::AngleAxis(20, math::Right) * math::AngleAxis(40, math::Forward);
    EXPECT_NEAR(math::Angle(q, manual), 0.f, 1e-3f);
}

TEST_F(TransformMathTest, LookRotationFacesTheDirectionWithUpAsClose) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {-0.3f, -1, 0.2f}};
    for (const Vec3& d : dirs) {
        const Quat q = math::LookRotation(d);
        // The directions need no unit length: (1, 2, 3) is normalized only for the comparison.
        ExpectNear(q * math::Forward, glm::normalize(d));
        EXPECT_NEAR((q * math::Right).y, 0.f, 1e-5f) << "no roll against world up";
    }
    // Straight down and straight up are parallel to world up, which therefore cannot fix the roll;
    // the result has to be pure pitch with yaw and roll at 0.
    ExpectNear(math::EulerAngles(math::LookRotation({0, -1, 0})), {90, 0, 0}, 1e-2f);
    ExpectNear(math::EulerAngles(math::LookRotation({0, 1, 0})), {270, 0, 0}, 1e-2f);
}

TEST_F(TransformMathTest, WorldAndLocalPosesComposeThroughTheHierarchy) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then translation: (0, 0, 1) is doubled to (0, 0, 2),
    // turned by the 90 degree yaw to (2, 0, 0) and moved by 10 to (12, 0, 0).
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), math::Right);
    ExpectNear(parent->transform().InverseTransformPoint(child->transform().Position()), {0, 0, 1});

    child->transform().SetPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0). Yaw leaves the height alone and the scale of
    // 2 halves it to 2.5.
    ExpectNear(child->transform().LocalPosition(), {0, 2.5f, 0});
}

TEST_F(TransformMathTest, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetPosition({0, 3, 0});
    parent->transform().SetEulerAngles({0, -90, 0});
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetEulerAngles({0, 45, 0});
    a->transform().SetParent(&parent->transform());
    ExpectNear(a->transform().Position(), {1, 2, 3});
    ExpectNear(a->transform().EulerAngles(), {0, 45, 0}, 1e-2f);
    // The local yaw makes up for the parent's: 45 - (-90) = 135.
    ExpectNear(a->transform().LocalEulerAngles(), {0, 135, 0}, 1e-2f);

    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 0, 0});
    b->transform().SetParent(&parent->transform(), false);
    ExpectNear(b->transform().LocalPosition(), {1, 0, 0});
    // With false the local pose stays and the world pose changes. The parent's yaw of -90 turns
    // (1, 0, 0) into (0, 0, 1), and its position adds 3 in height.
    ExpectNear(b->transform().Position(), {0, 3, 1});

    // Detaching keeps the world pose too, and a cycle is refused.
    a->transform().SetParent(nullptr);
    ExpectNear(a->transform().Position(), {1, 2, 3});
    // b is a child of parent, so this would close a loop in the hierarchy; the call leaves parent
    // at the root.
    parent->transform().SetParent(&b->transform());
    EXPECT_EQ(parent->transform().Parent(), nullptr);
}

TEST_F(TransformMathTest, ChildOrderAndLookupByName) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    GameObject::Create("deep", &b->transform());
    // A slash steps down one level, and each name is looked up among the children of the object
    // reached so far.
    EXPECT_EQ(root->transform().Find("b/deep")->gameObject()->Name(), "deep");
    EXPECT_EQ(root->transform().Find("a/deep"), nullptr);
    a->transform().SetAsLastSibling();
    // Moving a to the end shifts b down to index 0.
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformMathTest, ScalarHelpers) {
    struct Round {
        float v;
        int r;
    };
    // Halves go to the nearest even number, so 1.5 and 2.5 both give 2 while 0.5 gives 0.
    for (const Round& c : {Round{0.5f, 0}, Round{1.5f, 2}, Round{2.5f, 2}, Round{-0.5f, 0}, Round{-1.5f, -2},
                           Round{2.6f, 3}, Round{-2.4f, -2}})
        EXPECT_EQ(math::RoundToInt(c.v), c.r) << c.v;
    struct Delta {
        float from, to, d;
    };
    // The result is the shorter way round with its sign: 10 to 350 is -20, not 340. A half turn
    // comes out as +180, also for 540, which is 180 after a full turn is taken off.
    for (const Delta& c :
         {Delta{10, 350, -20}, Delta{350, 10, 20}, Delta{0, 180, 180}, Delta{0, 540, 180}, Delta{-30, 30, 60}})
        EXPECT_NEAR(math::DeltaAngle(c.from, c.to), c.d, 1e-4f) << c.from << " -> " << c.to;
    // The target lies 90 degrees away, so the limit of 30 decides how far the rotation gets.
    EXPECT_NEAR(math::Angle(math::Identity(), math::RotateTowards(math::Identity(), math::Euler(0, 90, 0), 30)), 30.f,
                1e-3f);
}

}  // namespace
