#include "screens/UnitIcons.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/EntityForceData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "forces/Force.h"

namespace game {

void InstallUnitIconShapes() {
    using engine::SpriteShape;
    // In order: the first word found in the kind's name decides ("halo" is a helicopter here,
    // though the atlas draws other "halo" sprites as rings).
    static constexpr std::array<engine::SpriteAtlas::WordRule, 24> kUnits{{
        {"soldier", SpriteShape::Infantry}, {"forces", SpriteShape::Infantry},   {"humvee", SpriteShape::Wheeled},
        {"jeep", SpriteShape::Wheeled},     {"truck", SpriteShape::Wheeled},     {"jammer", SpriteShape::Wheeled},
        {"movable", SpriteShape::Wheeled},  {"luncher", SpriteShape::Wheeled},   {"launcher", SpriteShape::Wheeled},
        {"tank", SpriteShape::Tracked},     {"apc", SpriteShape::Tracked},       {"afv", SpriteShape::Tracked},
        {"heli", SpriteShape::Helicopter},  {"bird", SpriteShape::Helicopter},   {"halo", SpriteShape::Helicopter},
        {"hawk", SpriteShape::Helicopter},  {"apache", SpriteShape::Helicopter}, {"plane", SpriteShape::Plane},
        {"boat", SpriteShape::Boat},        {"digny", SpriteShape::Boat},        {"destroyer", SpriteShape::Boat},
        {"torpedo", SpriteShape::Missile},  {"missle", SpriteShape::Missile},    {"missile", SpriteShape::Missile},
    }};
    engine::SpriteAtlas::SetFamilyRules("icons/units/", kUnits);
    // The weapons' pictures where no model is drawn: the gun has none of its own at all.
    static constexpr std::array<engine::SpriteAtlas::WordRule, 3> kWeapons{{
        {"gun", SpriteShape::Crosshair},
        {"hydra", SpriteShape::Missile},
        {"hellfire", SpriteShape::Missile},
    }};
    engine::SpriteAtlas::SetFamilyRules("icons/weapons/", kWeapons);
}

namespace {

// The weapons have no model of their own on the drone: the rounds they fire show them.
struct WeaponLook {
    const char* icon;
    const char* round;
};
constexpr std::array<WeaponLook, 2> kWeaponLooks{{
    {"icons/weapons/Hydra70", "Missle_hydra"},
    {"icons/weapons/HellFire", "HellFireMissle"},
}};

// A copy of the template's opaque drawn parts (halos and hidden parts left out), turned by
// `yaw`; null when it has none. The template is built under a switched-off holder, so none of
// its scripts wakes.
engine::GameObject* CopyLook(const std::string& address, float yaw, engine::Transform& holder,
                             const game::EntityForceData** data) {
    engine::GameObject* unit = engine::Instantiate(engine::TemplateRef{address}, &holder);
    if (!unit) return nullptr;
    if (data) {
        const auto* force = unit->GetComponent<Force>();
        *data = force ? force->entityForceData.Get() : nullptr;
        if (!*data || (*data)->Icon().empty()) {
            engine::Destroy(unit);
            return nullptr;
        }
    }
    std::vector<engine::MeshRenderer*> renderers;
    unit->GetComponentsInChildren(renderers, true);
    const engine::Quat turn = engine::math::Euler(0.f, yaw, 0.f);
    engine::GameObject* look = nullptr;
    for (engine::MeshRenderer* r : renderers) {
        bool shown = r->enabled() && !r->materials.empty() && r->materials.front().color.a >= 0.5f;
        for (const engine::Transform* t = &r->gameObject()->transform(); shown && t && t != &unit->transform();
             t = t->Parent())
            shown = t->gameObject()->activeSelf();
        if (!shown) continue;
        if (!look) {
            look = engine::GameObject::Create(address);
            look->SetActive(false);
        }
        const engine::Transform& t = r->gameObject()->transform();
        engine::GameObject* part = engine::GameObject::Create(r->gameObject()->Name(), &look->transform());
        part->transform().SetPosition(turn * t.Position());
        part->transform().SetRotation(turn * t.Rotation());
        part->transform().SetLocalScale(t.LossyScale());
        auto* copy = part->AddComponent<engine::MeshRenderer>();
        copy->mesh = r->mesh;
        copy->materials = r->materials;
    }
    engine::Destroy(unit);
    return look;
}

}  // namespace

std::vector<engine::IconAtlas::Subject> BuildIconLooks() {
    std::vector<engine::IconAtlas::Subject> looks;
    engine::GameObject* holder = engine::GameObject::Create("IconTemplates");
    holder->SetActive(false);
    std::vector<std::string> seen;
    for (const std::string& address : engine::AssetDatabase::TemplateAddresses()) {
        // Remains, pools and effects name no unit data; the first template of a kind shows it.
        const EntityForceData* data = nullptr;
        engine::GameObject* look = CopyLook(address, 0.f, holder->transform(), &data);
        if (!look) continue;
        if (std::find(seen.begin(), seen.end(), data->Icon()) != seen.end()) {
            engine::Destroy(look);
            continue;
        }
        seen.push_back(data->Icon());
        looks.push_back({data->Icon(), look});
    }
    for (const WeaponLook& w : kWeaponLooks)
        if (engine::GameObject* look = CopyLook(w.round, 90.f, holder->transform(), nullptr))
            looks.push_back({w.icon, look});
    engine::Destroy(holder);
    return looks;
}

}  // namespace game
