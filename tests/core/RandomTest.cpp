// The game's generator: integer ranges exclusive of hi, float ranges inclusive, seeding.

#include <climits>
#include <set>

#include "CoreFixture.h"

using namespace engine;

namespace {

class RandomTest : public coretest::CoreTest {};

TEST_F(RandomTest, IntRangeCoversLoToHiExclusive) {
    struct Case {
        int lo, hi;
    };
    // The ranges include one that crosses zero and one wholly below it, where rounding towards
    // zero would skew the results, and {7, 8}, which has a single possible value.
    const Case cases[] = {{0, 2}, {0, 100}, {-3, 2}, {-10, -5}, {7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << ")");
        std::set<int> seen;
        // Enough draws for the widest range: the chance that one of its 100 values is missed is
        // about 1e-20.
        for (int i = 0; i < 5000; ++i) {
            const int v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LT(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), c.hi - c.lo) << "every value comes up";
    }
}

TEST_F(RandomTest, IntRangeEdges) {
    // An empty or reversed range gives lo back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    // The width of this range is 4294967295, more than an int can hold, so hi - lo must not be
    // computed in int.
    for (int i = 0; i < 1000; ++i) EXPECT_NE(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(RandomTest, FloatRangeStaysInsideBothEnds) {
    struct Case {
        float lo, hi;
    };
    const Case cases[] = {{0.8f, 1.1f}, {-1.f, 1.f}, {0.1f, 0.3f}, {2.f, 2.f}, {1.f, 0.f}, {-1e6f, 1e6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.lo << ", " << c.hi << "]");
        // The ends are sorted because {1, 0} is passed as it stands and has to work like {0, 1}.
        const float lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
        // Each starts at the opposite end, so the first draw already replaces it. For {2, 2} the
        // width is 0 and both differences below must be exactly 0.
        float min = hi, max = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(c.lo, c.hi);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            min = std::min(min, v);
            max = std::max(max, v);
        }
        EXPECT_LE(min - lo, (hi - lo) * 0.01f) << "the low end is reached";
        EXPECT_LE(hi - max, (hi - lo) * 0.01f) << "the high end is reached";
    }
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

TEST_F(RandomTest, TheSameSeedGivesTheSameNumbers) {
    auto draw = [](uint64_t seed) {
        // Reset is what seeds the generator, so each call of draw begins the sequence anew.
        Engine::Reset(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            // The three kinds of draw are mixed, so the comparison covers 150 numbers and the
            // order in which the calls use up the generator.
            out.push_back(float(Random::Range(0, 1000)));
            out.push_back(Random::Range(-5.f, 5.f));
            out.push_back(Random::insideUnitSphere().x);
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST_F(RandomTest, SpherePointsLieWhereTheySay) {
    for (int i = 0; i < 1000; ++i) {
        // The small tolerances allow for float rounding in the length.
        EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.f, 1e-5f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.f + 1e-6f);
        EXPECT_LE(glm::length(Random::insideUnitCircle()), 1.f + 1e-6f);
    }
}

}  // namespace
