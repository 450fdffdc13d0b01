#include "screens/UnitIcons.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "cards/Card.h"
#include "cards/CardArt.h"
#include "cards/DataRepository.h"
#include "core/EntityForceData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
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
    // The cards' where no picture was drawn: their weapon's, the drone's or their unit's shape.
    // A support's battle button stays a button.
    static constexpr std::array<engine::SpriteAtlas::WordRule, 12> kCards{{
        {"button", SpriteShape::Rounded},
        {"hydra", SpriteShape::Missile},
        {"hellfire", SpriteShape::Missile},
        {"missle", SpriteShape::Missile},
        {"jagm", SpriteShape::Missile},
        {"moab", SpriteShape::Missile},
        {"gun", SpriteShape::Crosshair},
        {"linkless", SpriteShape::Crosshair},
        {"thunderbolt", SpriteShape::Plane},
        {"drone", SpriteShape::Plane},
        {"forces", SpriteShape::Infantry},
        {"mechanic", SpriteShape::Wheeled},
    }};
    engine::SpriteAtlas::SetFamilyRules("icons/cards/", kCards);
}

namespace {

// The rockets and missiles show the rounds they fire; the gun its own look (only the menus draw
// it).
struct WeaponLook {
    const char* icon;
    const char* round;
};
constexpr std::array<WeaponLook, 3> kWeaponLooks{{
    {"icons/weapons/Gun", "Look_Gun"},
    {"icons/weapons/Hydra70", "Missle_hydra"},
    {"icons/weapons/HellFire", "HellFireMissle"},
}};

constexpr const char* kDroneLook = "Look_Drone";
constexpr float kPlanePitch = 50.f;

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

std::vector<engine::IconAtlas::Subject> BuildIconLooks(bool cards) {
    std::vector<engine::IconAtlas::Subject> looks;
    engine::GameObject* holder = engine::GameObject::Create("IconTemplates");
    holder->SetActive(false);
    // Template address -> the address its model is drawn under: each model is drawn once, and
    // every other picture of it is a copy.
    std::unordered_map<std::string, std::string> drawn;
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
        drawn.emplace(address, data->Icon());
        looks.push_back({data->Icon(), look});
    }
    for (const WeaponLook& w : kWeaponLooks)
        if (engine::GameObject* look = CopyLook(w.round, 90.f, holder->transform(), nullptr)) {
            drawn.emplace(w.round, w.icon);
            looks.push_back({w.icon, look});
        }

    // The cards: the model each names, with its mark. (A support's battle button keeps its
    // silhouette: its tint says whether it is ready.)
    const auto* list = cards ? engine::AssetDatabase::Get<CardsListSO>(DataRepository::kCatalogueAddress) : nullptr;
    std::vector<const Card*> shown;
    if (list) {
        for (const Buff& b : list->Buffs) shown.push_back(&b);
        for (const Support& s : list->Supports) shown.push_back(&s);
    }
    for (const Card* card : shown) {
        if (card->CardArt.empty() || card->CardSprite.empty()) continue;
        auto model = drawn.find(card->CardArt);
        if (model == drawn.end()) {
            // Missiles turned to show their side, as the drone's rounds are.
            const float yaw = card->CardArt.starts_with("Missle") ? 90.f : 0.f;
            engine::GameObject* look = CopyLook(card->CardArt, yaw, holder->transform(), nullptr);
            if (!look) continue;
            const std::string address = "icons/models/" + card->CardArt;
            looks.push_back({address, look});
            // The drone's and the strike aircraft's long straight wings are a thin line from the side.
            if (card->CardArt == kDroneLook || card->CardArt.starts_with("Aircraft")) looks.back().pitch = kPlanePitch;
            model = drawn.emplace(card->CardArt, address).first;
        }
        engine::IconAtlas::Subject subject{card->CardSprite, nullptr, model->second, {}};
        if (const CardArtMark* mark = FindCardArtMark(card->CardArtMark))
            subject.mark = {mark->shape, mark->color, mark->flip};
        looks.push_back(std::move(subject));
    }
    engine::Destroy(holder);
    return looks;
}

void ShowCardPicture(engine::Image* picture, const Card* card) {
    if (!picture) return;
    if (card && picture->sprite != card->CardSprite) picture->sprite = card->CardSprite;
    picture->gameObject()->SetActive(card != nullptr);
}

}  // namespace game
