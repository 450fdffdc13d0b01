/*
 * Checks that the game's templates draw what their behaviour needs. Units, missiles, props, the
 * parachute and the rockets have their drawn meshes merged into one box, which is compared with
 * the collider, with fixed sizes or with the position of a smoke trail. Wrecks are judged by their
 * particle components, while the pooled effects run for some frames with the render system
 * installed and are judged by the billboards of the last frame. Objects are destroyed within the
 * loops so that one template does not show up in the next one's result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Boot.h"
#include "GameData.h"
#include "behaviour_Fixture.h"
#include "core/Health.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ParticlePreset.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "forces/ExplosiveProp.h"
#include "forces/Force.h"
#include "forces/FuelTruck.h"
#include "forces/MissleBase.h"
#include "forces/Parachute.h"
#include "forces/Torpedo.h"
#include "forces/Warmth.h"

namespace game::testing {
namespace {

// An axis-aligned box that starts inside out, min at 1e9 and max at -1e9, so that the first point
// added sets both corners. Until then min.x > max.x marks it as empty.
struct Box3 {
    Vec3 min{1e9f}, max{-1e9f};
    bool Empty() const { return min.x > max.x; }
    void Add(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// The world box of the meshes the object draws (when active), with the names of meshes that do
// not parse.
Box3 DrawnBounds(GameObject& root, std::vector<std::string>& unknownMeshes, bool includeInactive = false) {
    std::vector<engine::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, includeInactive);
    Box3 box;
    for (engine::MeshRenderer* r : renderers) {
        engine::PrimitiveMesh kind;
        if (!engine::ParsePrimitiveMesh(r->mesh, kind)) {
            unknownMeshes.push_back(r->gameObject()->Name() + ": " + r->mesh);
            continue;
        }
        // A renderer without a material, or with a fully transparent first one, shows nothing and
        // must not widen the box.
        if (r->materials.empty() || r->materials.front().color.a <= 0.f) continue;
        const engine::MeshGeometry* g = engine::MeshLibrary::Get(engine::MeshLibrary::Primitive(kind));
        const Transform& t = r->gameObject()->transform();
        // The bits of c pick a corner: c = 5 is binary 101 and takes max x, min y and max z. All
        // eight are transformed because on a rotated child the extreme point can be at any corner.
        for (int c = 0; c < 8; ++c) {
            const Vec3 local((c & 1) ? g->boundsMax.x : g->boundsMin.x, (c & 2) ? g->boundsMax.y : g->boundsMin.y,
                             (c & 4) ? g->boundsMax.z : g->boundsMin.z);
            box.Add(t.TransformPoint(local));
        }
    }
    return box;
}

// The collider's box in its object's space (the template roots sit at the origin, unscaled).
Box3 ColliderBounds(const engine::Collider& collider) {
    engine::Collider::Shape s;
    collider.Describe(s);
    // A shape kind not handled below counts as a unit cube around the centre.
    Vec3 half(0.5f);
    switch (s.kind) {
        case engine::Collider::ShapeKind::Box:
            half = s.size * 0.5f;
            break;
        case engine::Collider::ShapeKind::Sphere:
            half = Vec3(s.radius);
            break;
        case engine::Collider::ShapeKind::Capsule:
            half = Vec3(s.radius);
            // A capsule is as wide as its radius on two axes and reaches half its height along its
            // own: radius 0.5 and height 2 give half extents of 0.5, 0.5 and 1.
            half[s.direction] = s.height * 0.5f;
            break;
        default:
            break;
    }
    Box3 box;
    box.Add(collider.center() - half);
    box.Add(collider.center() + half);
    return box;
}

class TemplateLooksTest : public BehaviourFixture {
protected:
    void LoadContent() override { LoadGameData(); }
};

// A unit, missile or prop with no look is invisible in the window while it plays on headless;
// one whose look misses part of its collider is hit where nothing is drawn.
TEST_F(TemplateLooksTest, EveryUnitMissileAndPropIsDrawnOverItsColliderOnItsLayer) {
    std::vector<std::string> checked;
    for (const std::string& address : engine::AssetDatabase::TemplateAddresses()) {
        GameObject* go = engine::Instantiate(TemplateRef{address}, {0, 0, 0}, math::Identity());
        ASSERT_NE(go, nullptr) << address;
        auto* unit = go->GetComponent<Force>();
        auto* missile = go->GetComponent<MissleBase>();
        auto* prop = go->GetComponent<ExplosiveProp>();
        // Templates with none of the three components are outside this check; they are destroyed
        // here to keep the scene clear for the next one.
        if (!unit && !missile && !prop) {
            Destroy(go);
            continue;
        }
        SCOPED_TRACE(address);
        checked.push_back(address);

        std::vector<std::string> unknown;
        const Box3 drawn = DrawnBounds(*go, unknown);
        // front() is reached only when the check fails, since a passing expectation does not
        // evaluate its message; by then the list has at least one name.
        EXPECT_TRUE(unknown.empty()) << unknown.front();
        EXPECT_FALSE(drawn.Empty()) << "draws nothing";
        const engine::Collider* collider = go->GetComponent<engine::Collider>();
        EXPECT_NE(collider, nullptr);
        const Box3 hit = collider ? ColliderBounds(*collider) : Box3{};
        // A missing collider or an empty drawing has been reported above, and comparing an
        // inside-out box would only add noise.
        for (int axis = 0; axis < 3 && collider && !drawn.Empty(); ++axis) {
            // The look may fall short of the collider by a fifth of its size plus 0.15 on each
            // side: a collider from -1 to 1 gives a slack of 0.55, so the drawing has to reach at
            // least from -0.45 to 0.45.
            const float slack = 0.2f * (hit.max[axis] - hit.min[axis]) + 0.15f;
            EXPECT_LE(drawn.min[axis], hit.min[axis] + slack) << "axis " << axis << ": the collider sticks out";
            EXPECT_GE(drawn.max[axis], hit.max[axis] - slack) << "axis " << axis << ": the collider sticks out";
        }

        EXPECT_NE(go->layer(), engine::Layers::Default) << "weapons and blasts look for units by layer";
        EXPECT_NE(go->GetComponent<Health>(), nullptr);
        if (unit) {
            EXPECT_NE(unit->TechnicalType, EntityTechnicalType::None) << "damage bonuses go by it";
        }
        // A unit without a mask of its own keeps this ground bit and passes. Later lookups
        // override earlier ones, so a template with several of these components is judged by the
        // last one found.
        engine::LayerMask blast = 1 << engine::Layers::GroundUnits;
        if (missile) blast = missile->DamagableLayer;
        if (prop) blast = prop->DamagableLayer;
        if (auto* truck = go->GetComponent<FuelTruck>()) blast = truck->DamagableLayer;
        if (auto* torpedo = go->GetComponent<Torpedo>()) blast = torpedo->DamagableLayer;
        EXPECT_TRUE(blast.value & (1 << engine::Layers::GroundUnits)) << "its blast hurts no unit";
        Destroy(go);
    }
    // The walk found them all: a template left out of it would go unchecked.
    for (const char* name :
         {"Unit_Soldier",         "Unit_AbramsTank",       "Unit_LittleBird",    "Unit_Apache",
          "Unit_BlackHawk",       "Unit_ChinookHeli",      "Unit_Halo",          "Unit_CargoPlane",
          "Unit_ChnikHeliFriend", "Unit_FriendCargoPlane", "Unit_TroopTruck",    "Unit_FuelTruck",
          "Unit_Jammer",          "Unit_ScudLuncher",      "Unit_ArmouredBoat",  "Unit_Digny",
          "Unit_Torpedo",         "Unit_DestroyerNav",     "Unit_MovableFriend", "Unit_MissleLuncher",
          "Apache_missle",        "ScudLuncher_Missle",    "MissleLucnerMissle", "Prop_ExplosiveBarrel",
          "Prop_ExplosiveCar"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), name), checked.end()) << name;
}

TEST_F(TemplateLooksTest, TheParachuteDrawsItsCanopyUnderTheObjectThatFoldsIt) {
    GameObject* go = engine::Instantiate(TemplateRef{"Parachute"}, {0, 0, 0}, math::Identity());
    ASSERT_NE(go, nullptr);
    auto* chute = go->GetComponent<Parachute>();
    ASSERT_NE(chute, nullptr);
    // The bounds are taken from the object the chute refers to, so a mesh placed elsewhere in the
    // template does not count as canopy.
    GameObject* canopy = chute->ParachutesMeesh.Get();
    ASSERT_NE(canopy, nullptr);
    std::vector<std::string> unknown;
    // The chute waits inactive until its plane drops it.
    const Box3 drawn = DrawnBounds(*canopy, unknown, true);
    EXPECT_TRUE(unknown.empty());
    ASSERT_FALSE(drawn.Empty());
    EXPECT_GT(drawn.max.x - drawn.min.x, 2.f) << "a canopy, not a dot";
    EXPECT_GT(drawn.max.y, 2.f) << "above the trooper it carries";
}

// A wreck burns where its engine was: a looping fire and smoke column playing from the moment
// it lies there, each drawn through a preset that exists, and it cools through its Warmth.
TEST_F(TemplateLooksTest, EveryWreckBurnsWithFireAndSmokeAndCools) {
    int wrecks = 0;
    for (const std::string& address : engine::AssetDatabase::TemplateAddresses()) {
        if (!address.starts_with("Wreck_")) continue;
        SCOPED_TRACE(address);
        ++wrecks;
        GameObject* go = engine::Instantiate(TemplateRef{address}, {0, 0, 0}, math::Identity());
        ASSERT_NE(go, nullptr);
        std::vector<engine::ParticleSystem*> effects;
        // Inactive children are left out, so an effect that waits to be switched on does not count
        // as burning.
        go->GetComponentsInChildren(effects, false);
        int burning = 0;
        for (engine::ParticleSystem* e : effects) {
            const auto* look = e->gameObject()->GetComponent<engine::ParticleLook>();
            ASSERT_NE(look, nullptr) << e->gameObject()->Name();
            EXPECT_NE(engine::AssetDatabase::Get<engine::ParticlePreset>(look->preset), nullptr) << look->preset;
            EXPECT_TRUE(e->isPlaying() && e->loop) << e->gameObject()->Name();
            ++burning;
        }
        EXPECT_EQ(burning, 2) << "fire and smoke";
        const auto* warmth = go->GetComponent<Warmth>();
        ASSERT_NE(warmth, nullptr);
        EXPECT_GT(warmth->coolSeconds, 0.f);
        Destroy(go);
    }
    // Guards against a walk that matches no address and would pass without checking anything.
    EXPECT_GE(wrecks, 7);
}

// Every pooled effect shows something each time a pool hands it out: its particles, and on the
// ground a scorch mark (cooling) under the marks of shells, rockets and missiles; the lasting
// marks of rockets are a scorch alone.
TEST_F(TemplateLooksTest, EveryPooledEffectDrawsWhenHandedOut) {
    // No backend draws here; the installed render system still builds the frame data that
    // lastFrame returns, which is what the test reads. The camera gives it a view of the origin,
    // around which the effects are placed.
    engine::RenderSystem::SetBackend(nullptr);
    engine::RenderSystem::SetViewport(640, 360);
    engine::RenderSystem::Install();
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 5, -20});
    eye->AddComponent<engine::Camera>();
    const struct {
        const char* address;
        bool scorch, particles = true;
    } effects[] = {{"LandExplosion1", true},  {"impact_1", true},
                   {"impact_2", true},        {"impact_hydra", true},
                   {"gun_impact", false},     {"gun_impact_water", false},
                   {"MetalImpact", false},    {"Explosion_Big", false},
                   {"Explosion_Nuke", false}, {"PF_VFX_ExplosionLargeWaterImpact", false},
                   {"Scorch", true, false}};
    for (const auto& e : effects) {
        SCOPED_TRACE(e.address);
        GameObject* go = engine::Instantiate(TemplateRef{e.address}, {0, 0.1f, 0}, math::Identity());
        ASSERT_NE(go, nullptr);
        Frames(3);
        // The two sides are compared as booleans, so an effect marked without particles must leave
        // the frame free of billboards, not merely be excused.
        EXPECT_EQ(engine::RenderSystem::lastFrame().billboards.empty(), !e.particles);
        GameObject* scorch = go->transform().Find("Scorch") ? go->transform().Find("Scorch")->gameObject() : nullptr;
        EXPECT_EQ(scorch != nullptr, e.scorch);
        if (scorch) {
            // The effect is placed at height 0.1, so its scorch has to hang lower than its own
            // origin.
            EXPECT_LT(scorch->transform().Position().y, 0.1f) << "on the ground under the hit";
        }
        Destroy(go);
        // Leftover billboards would count for the next row, above all for Scorch, which expects
        // none.
        Frames(40);  // the last effect's particles die away
    }
    engine::RenderSystem::Uninstall();
}

// The drone's rockets lie along their flight (+Z) and leave a smoke trail: the Hydra's from
// launch, the Hellfire's with the flame its behaviour lights after the release.
TEST_F(TemplateLooksTest, RocketsLieAlongTheirFlightAndTrailSmoke) {
    for (const char* address : {"Missle_hydra", "HellFireMissle"}) {
        SCOPED_TRACE(address);
        GameObject* go = engine::Instantiate(TemplateRef{address}, {0, 0, 0}, math::Identity());
        ASSERT_NE(go, nullptr);
        std::vector<std::string> unknown;
        const Box3 drawn = DrawnBounds(*go, unknown);
        ASSERT_FALSE(drawn.Empty());
        // A rocket 0.4 high has to measure more than 1.2 along z; one modelled lying along y fails
        // here.
        EXPECT_GT(drawn.max.z - drawn.min.z, 3.f * (drawn.max.y - drawn.min.y)) << "long along its flight";
        const Transform* trail = go->transform().Find("Trail");
        // The trail is either a direct child or sits under Flame; both layouts are accepted for
        // either rocket.
        if (!trail) trail = go->transform().Find("Flame/Trail");
        ASSERT_NE(trail, nullptr);
        auto* system = trail->gameObject()->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(system->loop);
        EXPECT_NE(trail->gameObject()->GetComponent<engine::ParticleLook>(), nullptr);
        // Flight is along +Z, so the tail is at min z; the trail may begin up to 0.5 in front of
        // it.
        EXPECT_LT(trail->Position().z, drawn.min.z + 0.5f) << "behind it";
        Destroy(go);
    }
}

}  // namespace
}  // namespace game::testing
