#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour_Fixture.h"
#include "core/EntityManager.h"
#include "core/Ticker.h"
#include "forces/CargoPlane.h"
#include "forces/ForceFactory.h"
#include "forces/Parachute.h"
#include "forces/Soldier.h"

namespace game::testing {
namespace {

class CargoPlaneTest : public BehaviourFixture {
protected:
    // A plane flying from z = 0 to z = 60 at height 20, 10 units a second, with parachutes
    // waiting over the points in `drops` (z); paratroopers land at height 0.
    CargoPlane* Plane(const std::vector<float>& drops) {
        Protected();
        Wake();
        // A check every frame: at the default rate a fast plane passes a 0.5 drop window unseen.
        Ticker::Instance->tickTime = 0.f;
        GameObject* landing = GameObject::Create("landing");
        auto* marker = landing->AddComponent<PathPointMarker>();
        for (float z : drops) {
            GameObject* go = GameObject::Create("parachute");
            go->SetActive(false);
            go->transform().SetPosition({0, 20, z});
            auto* p = go->AddComponent<Parachute>();
            p->Destination = marker;
            p->ParachutesMeesh = Child(p, "canopy", {0, 2, 0});
            GameObject* man = GameObject::Create("paratrooper", &go->transform());
            man->SetActive(false);
            man->AddComponent<Health>()->health = 10.f;
            auto* s = man->AddComponent<Soldier>();
            s->Type = EntityType::Enemy;
            s->entityForceData = Kind();
            p->entity = s;
            chutes.push_back(p);
            troopers.push_back(s);
        }
        return Spawn<CargoPlane>("plane", EntityType::Enemy, {0, 20, 0}, Kind({}, 10.f), {{0, 20, 30}, {0, 20, 60}},
                                 [&](CargoPlane& u) {
                                     u.DeployPosition = Child(&u, "deploy", {0, 0, 0});
                                     for (Parachute* p : chutes) u.Parachutes.emplace_back(p);
                                 });
    }
    std::vector<Parachute*> chutes;
    std::vector<Soldier*> troopers;
};

TEST_F(CargoPlaneTest, DropsOverEachParachuteAnnouncesOnceAndLeavesWithoutAKill) {
    CargoPlane* plane = Plane({10.f, 20.f, 100.f});  // the third lies beyond the end of the path
    std::vector<Entity*> carried;
    plane->CarriedUnits(carried);
    EXPECT_EQ(carried, (std::vector<Entity*>{troopers[0], troopers[1], troopers[2]}));
    Frames(1);
    // All counted as released before any drop.
    EXPECT_EQ(ForceFactory::Instance->RemainingEntitiesInAllEnemiesDiedWave, 3);

    RunUntil(Time::time + 1.5f);
    ASSERT_TRUE(Active(troopers[0]));
    EXPECT_FALSE(troopers[0]->CanMove);  // hangs under its canopy
    EXPECT_FALSE(Active(troopers[1]));

    RunUntil(Time::time + 9.f);
    EXPECT_EQ(shown, (std::vector<std::string>{"نیروهای دشمن در حال فرود هستند|2"}));
    EXPECT_FALSE(plane->gameObject()->activeSelf());
    EXPECT_TRUE(registry->KilledEnemies().empty());
    for (const Ref<Entity>& e : registry->Enemies()) EXPECT_NE(e.Get(), plane);
    EXPECT_FALSE(Active(troopers[2]));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(chutes[size_t(i)]->hasRealeased);
        EXPECT_TRUE(troopers[size_t(i)]->CanMove);
        EXPECT_NEAR(troopers[size_t(i)]->transform().Position().y, 0.f, 0.01f);
        EXPECT_FALSE(chutes[size_t(i)]->ParachutesMeesh->activeSelf());
    }
}

TEST_F(CargoPlaneTest, ParatroopersAboardDieWithThePlaneAndDroppedOnesLiveOn) {
    CargoPlane* plane = Plane({5.f, 40.f, 50.f});
    RunUntil(Time::time + 1.f);
    ASSERT_TRUE(Active(troopers[0]));
    Kill(plane);
    Frames(2);
    EXPECT_EQ(registry->KilledEnemies().size(), 3u);  // the plane and the two aboard
    EXPECT_FALSE(troopers[0]->health->isDead);
    RunUntil(Time::time + 6.f);
    EXPECT_TRUE(chutes[0]->hasRealeased);

    // A landed paratrooper's death takes its parachute away.
    Kill(troopers[0]);
    Frames(2);
    EXPECT_EQ(FindObjectOfType<Parachute>(), nullptr);
}

}  // namespace
}  // namespace game::testing
