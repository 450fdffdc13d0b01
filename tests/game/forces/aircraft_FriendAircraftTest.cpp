/*
 * Drives the two friendly aircraft that stand still until told to move, first by direct calls and
 * then through scene events. Each Move flies one leg: a whole path for the helicopter, a single
 * path point for the plane. The tests let the simulated clock run past the end of a leg and then
 * compare the position with the expected stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "behaviour_Fixture.h"
#include "engine/assets/SceneEvent.h"
#include "forces/ChnikHeliFriend.h"
#include "forces/FriendCargoPlane.h"

namespace game::testing {
namespace {

class FriendAircraftTest : public BehaviourFixture {
protected:
    // Creates one marker object per point, in the order given, since a path refers to markers
    // rather than to bare positions.
    PathList Path(const std::vector<Vec3>& points) {
        PathList list;
        for (const Vec3& p : points) {
            GameObject* go = GameObject::Create("point");
            go->transform().SetPosition(p);
            list.PathPoints.emplace_back(go->AddComponent<PathPointMarker>());
        }
        return list;
    }
};

TEST_F(FriendAircraftTest, ScriptedHelicopterFliesOnePathPerMoveAndIgnoresMovesPastItsLastPath) {
    int reached = 0;
    auto* heli =
        Spawn<ChnikHeliFriend>("heli", EntityType::Freind, {0, 0, 0}, Kind({}, 6.f), {}, [&](ChnikHeliFriend& u) {
            // The last point of a path gives only the landing height. The first path climbs to 6,
            // crosses to x = 12 and sinks to 0 there, so it ends at {12, 0, 0} and the 30s are
            // never reached.
            u.paths = {Path({{0, 6, 0}, {12, 6, 0}, {30, 0, 30}}), Path({{12, 12, 0}, {12, 12, 12}, {0, 3, 0}})};
            u.onReachLastPoint.Add([&] { ++reached; });
        });
    RunUntil(Time::time + 2.f);
    EXPECT_EQ(heli->transform().Position(), Vec3(0, 0, 0));  // waits for its scene event

    const Vec3 landings[] = {{12, 0, 0}, {12, 3, 12}};  // straight down over the second-to-last point
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        heli->Move(0);
        // The legs are 24 and 33 units long, about 4 and 5.5 seconds at 6 units a second, so both
        // end well inside this wait.
        RunUntil(Time::time + 15.f);
        EXPECT_EQ(reached, i + 1);
        EXPECT_LT(math::Distance(heli->transform().Position(), landings[i]), 0.01f);
    }
    heli->Move(0);  // one more than there are paths
    RunUntil(Time::time + 2.f);
    EXPECT_EQ(reached, 2);
    // The index equals the number of paths once all are flown, and the extra Move leaves it there.
    EXPECT_EQ(heli->currentpathIndexList, 2);

    heli->Fly();
    RunUntil(Time::time + 8.5f);
    // The second landing left it at height 3, and the flight away has taken it 20 units higher.
    EXPECT_NEAR(heli->transform().Position().y, 23.f, 0.01f);
}

TEST_F(FriendAircraftTest, ScriptedPlaneFliesOneLegPerMoveAndStopsAtItsLastPoint) {
    const std::vector<Vec3> path = {{0, 10, 20}, {0, 10, 40}};
    auto* plane = Spawn<FriendCargoPlane>("plane", EntityType::Freind, {0, 10, 0}, Kind({}, 10.f), path);
    RunUntil(Time::time + 1.f);
    EXPECT_EQ(plane->transform().Position(), Vec3(0, 10, 0));
    for (size_t i = 0; i < 3; ++i) {  // the third has nowhere to go
        SCOPED_TRACE(i);
        plane->Move(0);
        RunUntil(Time::time + 3.f);
        // Each leg is 20 units, 2 seconds at 10 a second. For i = 2 the index is held at 1, so the
        // plane must still be at the last point.
        EXPECT_LT(math::Distance(plane->transform().Position(), path[std::min<size_t>(i, 1)]), 0.01f);
    }
    EXPECT_EQ(plane->CurrentPathIndex, 2);
}

TEST_F(FriendAircraftTest, SceneEventsReachTheFriendlyAircraftByName) {
    auto* heli =
        Spawn<ChnikHeliFriend>("heli", EntityType::Freind, {0, 0, 0}, Kind({}, 6.f), {}, [&](ChnikHeliFriend& u) {
            u.paths = {Path({{0, 6, 0}, {12, 6, 0}, {12, 0, 0}})};
        });
    auto* plane = Spawn<FriendCargoPlane>("plane", EntityType::Freind, {0, 10, 0}, Kind({}, 10.f), {{0, 10, 20}});
    // Builds the kind of event a scene would hold, naming the component and method as text. The
    // argument is set only for Move, as Fly is called without one.
    auto event = [](GameObject* target, const char* component, const char* method, bool withArgument) {
        engine::SceneEvent e;
        e.target = target;
        e.component = component;
        e.method = method;
        if (withArgument) e.argument = engine::Scalar::Of(int64_t(1));
        return e;
    };
    RunUntil(Time::time + 1.f);
    EXPECT_TRUE(event(heli->gameObject(), "ChnikHeliFriend", "Move", true).Invoke());
    EXPECT_TRUE(event(plane->gameObject(), "FriendCargoPlane", "Move", true).Invoke());
    RunUntil(Time::time + 15.f);
    EXPECT_LT(math::Distance(heli->transform().Position(), Vec3(12, 0, 0)), 0.01f);
    EXPECT_LT(math::Distance(plane->transform().Position(), Vec3(0, 10, 20)), 0.01f);

    EXPECT_TRUE(event(heli->gameObject(), "", "Fly", false).Invoke());
    RunUntil(Time::time + 8.5f);
    EXPECT_NEAR(heli->transform().Position().y, 20.f, 0.01f);
}

}  // namespace
}  // namespace game::testing
