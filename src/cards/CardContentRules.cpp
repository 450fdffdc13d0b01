/*
 * Checks the card content and adds each problem to a report instead of stopping at the first.
 * Three entry points cover the catalogue, the support templates and the battle scenes;
 * AddCardContentRules hands them to the engine, which calls them with what it has loaded or built.
 * The small Check helpers above them hold the tests that several fields share, and a message tells
 * an empty address from one that leads nowhere. The catalogue check gathers ids, pictures,
 * rarities and class counts while it walks the cards, because some rules can only be judged once
 * all have been seen.
 */
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "cards/BuffBehaviorBase.h"
#include "cards/Card.h"
#include "cards/CardArt.h"
#include "cards/CardsClasses.h"
#include "cards/DataRepository.h"
#include "cards/ReinforcementSupports.h"
#include "cards/StrikeSupports.h"
#include "cards/SupportButton.h"
#include "cards/ThunderBolt.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentCheck.h"
#include "engine/audio/AudioClip.h"
#include "weapons/EquipmentManager.h"

namespace game {
namespace {

constexpr const char* kFile = "cards";

std::string Where(const Card& c) {
    return "card '" + c.CardID + "'";
}

// The slot kind of a buff class is read from the start of its name; rfind with position 0 matches
// only there. The view returned is one of the literals, so it does not depend on className staying
// alive, and it is empty when no prefix fits.
std::string_view PrefixType(std::string_view className) {
    for (std::string_view p : {"Buff_Drone_", "Buff_Gun_", "Buff_Hydra_", "Buff_Hellfire_"})
        if (className.rfind(p, 0) == 0) return p;
    return {};
}

// Hellfire is what remains after the three tests, so a prefix added to PrefixType needs its own
// line here or its cards would be expected in Hellfire slots.
EquipmentType TypeOfPrefix(std::string_view prefix) {
    if (prefix == "Buff_Drone_") return EquipmentType::Drone;
    if (prefix == "Buff_Gun_") return EquipmentType::Gun;
    if (prefix == "Buff_Hydra_") return EquipmentType::Hydra;
    return EquipmentType::Hellfire;
}

// `texts` is how many values the buff's behaviour returned from GetValue. With 2 values Has2ndInfo
// has to be true, with 1 it has to be false, since the flag and the behaviour describe the same
// second line of the card.
void CheckCommon(const Card& c, size_t texts, engine::ContentReport& report) {
    if (c.CardName.empty()) report.Add(kFile, Where(c), "CardName", "a card needs a name");
    if (c.CardInfoTopic1.empty()) report.Add(kFile, Where(c), "CardInfoTopic1", "a card needs its first topic");
    if (c.Has2ndInfo != (texts == 2))
        report.Add(kFile, Where(c), "Has2ndInfo",
                   "must be " + std::string(texts == 2 ? "true" : "false") + ": its behaviour shows " +
                       std::to_string(texts) + " values");
    if (c.Has2ndInfo && c.CardInfoTopic2.empty())
        report.Add(kFile, Where(c), "CardInfoTopic2", "a card with a second value needs its second topic");
    if (c.CardSprite.rfind("icons/cards/", 0) != 0)
        report.Add(kFile, Where(c), "CardSprite", "the card art must be a card icon (icons/cards/...)");
    if (!engine::AssetDatabase::HasTemplate(c.CardArt))
        report.Add(kFile, Where(c), "CardArt",
                   c.CardArt.empty() ? "a card needs the model its picture shows"
                                     : "no template at '" + c.CardArt + "' to draw the picture from");
    // The empty mark is legal and means none, so it is let through before the lookup, which would
    // return null for it.
    if (!c.CardArtMark.empty() && !FindCardArtMark(c.CardArtMark))
        report.Add(kFile, Where(c), "CardArtMark", "no mark named '" + c.CardArtMark + "'");
}

// An empty list gives one report, and each unset or unresolved entry gives its own: three clips of
// which two are broken add two reports.
void CheckSounds(const std::string& file, const std::string& where, const char* field,
                 const std::vector<AudioClipRef>& clips, engine::ContentReport& report) {
    if (clips.empty()) report.Add(file, where, field, "needs at least one sound");
    for (const AudioClipRef& c : clips)
        if (!c)
            report.Add(file, where, field,
                       c.address.empty() ? "a sound is missing" : "no sound at '" + c.address + "'");
}

void CheckSound(const std::string& file, const std::string& where, const char* field, const AudioClipRef& clip,
                engine::ContentReport& report) {
    if (!clip) report.Add(file, where, field, clip.address.empty() ? "no sound" : "no sound at '" + clip.address + "'");
}

// A reference can be set and still name an address the database has no template for, so both are
// asked.
void CheckTemplate(const std::string& where, const char* field, const TemplateRef& t, engine::ContentReport& report) {
    if (!t || !engine::AssetDatabase::HasTemplate(t.address))
        report.Add(kFile, where, field, t.address.empty() ? "no template" : "no template at '" + t.address + "'");
}

void CheckCatalogue(engine::ContentReport& report) {
    const CardsListSO* list = engine::AssetDatabase::Get<CardsListSO>(DataRepository::kCatalogueAddress);
    // Every later rule reads the list, so a missing catalogue is the one problem reported here.
    if (!list) {
        report.Add(kFile, {}, {}, "no card catalogue at '" + std::string(DataRepository::kCatalogueAddress) + "'");
        return;
    }
    std::set<std::string> ids;
    // Buff cards per behaviour class, compared with the registered names after the loop.
    std::map<std::string, int> classes;
    // The cards of one kind are shown side by side: no two may show the same picture.
    std::map<std::tuple<EquipmentType, std::string, std::string>, std::string> pictures;
    // Run for buffs and supports alike over the same sets, so an id may not be shared between the
    // two kinds of card either. The first card with an id or a picture is accepted, and the later
    // one is reported.
    auto unique = [&](const Card& c) {
        if (c.CardID.empty()) report.Add(kFile, "a card", "CardID", "a card needs an id");
        if (!ids.insert(c.CardID).second) report.Add(kFile, Where(c), "CardID", "the id is used twice");
        // try_emplace keeps the first card's entry, so at->second names the card that already has
        // the picture. Two Gun cards with the same CardArt and no mark collide; a Gun and a Drone
        // card with that same art do not.
        const auto [at, fresh] = pictures.try_emplace({c.EquipmentType, c.CardArt, c.CardArtMark}, c.CardID);
        if (!fresh)
            report.Add(kFile, Where(c), "CardArtMark",
                       "shows the same picture as card '" + at->second + "' of its kind: give it another mark");
    };
    std::set<CardRarity> rarities;
    for (const Buff& b : list->Buffs) {
        unique(b);
        rarities.insert(b.CardRarity);
        // A behaviour of its own, at level 1: the display cache stays as the game left it.
        std::unique_ptr<BuffBehaviorBase> behaviour = MakeBuffBehavior(b.BuffBehaviorClassName);
        // The behaviour is handed a pointer to this record, so the record has to live until
        // GetValue has been called below.
        const CardData level1{b.CardID, 1};
        if (behaviour) behaviour->Initialize(&level1, nullptr);
        if (!behaviour) {
            report.Add(kFile, Where(b), "BuffBehaviorClassName",
                       "no buff behaviour named '" + b.BuffBehaviorClassName + "'");
            // The slot kind and the number of values both come from the class, so they can't be
            // judged without it. The card's id, picture and rarity have already been recorded.
            continue;
        }
        ++classes[b.BuffBehaviorClassName];
        if (b.EquipmentType != TypeOfPrefix(PrefixType(b.BuffBehaviorClassName)))
            report.Add(kFile, Where(b), "EquipmentType", "does not match the slot kind of " + b.BuffBehaviorClassName);
        CheckCommon(b, behaviour->GetValue().size(), report);
    }
    // Indexing the map creates a zero for a class that no card names, so it is reported as having
    // 0; a class named by two cards is reported as having 2.
    for (const std::string& name : BuffBehaviorNames())
        if (classes[name] != 1)
            report.Add(kFile, "buff class '" + name + "'", {},
                       "needs exactly one buff card, has " + std::to_string(classes[name]));
    for (const Support& s : list->Supports) {
        unique(s);
        rarities.insert(s.CardRarity);
        if (s.EquipmentType != EquipmentType::Reinforcement && s.EquipmentType != EquipmentType::SuperWeapon)
            report.Add(kFile, Where(s), "EquipmentType", "a support goes in Reinforcement or SuperWeapon slots");
        if (s.Icon.rfind("icons/cards/", 0) != 0)
            report.Add(kFile, Where(s), "Icon", "the button icon must be a card icon (icons/cards/...)");
        CheckTemplate(Where(s), "Behavior", s.Behavior, report);
    }
    // Counts on the rarities being numbered from 0 without gaps and on Mythic being the last.
    // Buffs and supports both count towards a rarity.
    for (int r = 0; r <= int(CardRarity::Mythic); ++r)
        if (!rarities.count(CardRarity(r)))
            report.Add(kFile, {}, "CardRarity", "no card of rarity " + std::string(RarityName(CardRarity(r))));
}

// Support behaviour templates and what they launch, as the check built them.
void CheckSupportTemplate(const engine::CheckedTemplate& t, engine::ContentReport& report) {
    GameObject* root = t.root;
    // A template that was not built has nothing to look at. Each block below applies only if the
    // root carries its component, so templates unrelated to supports add no reports.
    if (!root) return;
    const std::string where = "template '" + t.address + "'";
    if (auto* s = root->GetComponent<MissileStrikeSupport>()) CheckTemplate(where, "missle", s->missle, report);
    if (auto* s = root->GetComponent<S_ThunderBolt>()) CheckTemplate(where, "missle", s->missle, report);
    if (auto* s = root->GetComponent<S_SpecialForces>()) {
        CheckTemplate(where, "specialForcePrefab", s->specialForcePrefab, report);
        if (s->Offsets.size() != 3) report.Add(t.file, where, "Offsets", "the squad needs three offsets");
    }
    if (auto* m = root->GetComponent<SupportMissle>()) {
        CheckSounds(t.file, where, "ShootSounds", m->ShootSounds, report);
        CheckSounds(t.file, where, "DieSounds", m->DieSounds, report);
        // The cruise missile is asked for its single ignite and fly clips in place of the
        // ShootSounds2 list, which the other missiles must fill.
        if (auto* c = dynamic_cast<S_CruiseMissle_Missle*>(m)) {
            CheckSound(t.file, where, "ignite", c->ignite, report);
            CheckSound(t.file, where, "fly", c->fly, report);
        } else {
            CheckSounds(t.file, where, "ShootSounds2", m->ShootSounds2, report);
        }
        if (m->Type != EntityType::Freind) report.Add(t.file, where, "Type", "a support missile is friendly");
        // Only an empty mask is caught; which layers are set is not looked at.
        if (m->IgnoreLayer.value == 0)
            report.Add(t.file, where, "IgnoreLayer", "a support missile must ignore the drone it starts at");
    }
    if (auto* a = root->GetComponent<S_ThunderBolt_Missle>()) {
        CheckSound(t.file, where, "StartSound", a->StartSound, report);
        CheckTemplate(where, "ExplosionVFX", a->ExplosionVFX, report);
    }
    if (auto* line = root->GetComponent<S_ThinderBolt_Explosion>()) {
        CheckSounds(t.file, where, "sound", line->sound, report);
        if (line->Points.empty()) report.Add(t.file, where, "Points", "the bomb line needs its impact points");
    }
}

// Every battle scene offers the supports what they need: spawn points, button groups, a button.
void CheckBattleSupports(const engine::CheckedScene& scene, engine::ContentReport& report) {
    EquipmentManager* manager = nullptr;
    // The first manager found under the scene's roots is the one checked. A scene without one is
    // not taken for a battle and passes with no report.
    for (GameObject* root : scene.roots)
        if (!manager) manager = root->GetComponentInChildren<EquipmentManager>(true);
    if (!manager) return;
    const std::string where = "scene '" + scene.name + "' EquipmentManager";
    if (manager->SupportReinforcementsPoints.size() < 2)
        report.Add(scene.file, where, "SupportReinforcementsPoints",
                   "a battle needs at least two support spawn points");
    if (!manager->SupportButtonParent_SuperWeapon || !manager->SupportButtonParent_Reinforment)
        report.Add(scene.file, where, "SupportButtonParent_SuperWeapon", "a battle needs both support button groups");
    if (!manager->SupportButtonPrefab || !engine::AssetDatabase::HasTemplate(manager->SupportButtonPrefab.address))
        report.Add(scene.file, where, "SupportButtonPrefab", "no support button template");
    if (!manager->SupportReinforcmentSelect)
        report.Add(scene.file, where, "SupportReinforcmentSelect", "no reinforcement sound");
}

}  // namespace

// Only registers the rules; nothing is checked until the engine runs them.
void AddCardContentRules() {
    engine::AddContentRule(CheckCatalogue);
    engine::AddTemplateRule(CheckSupportTemplate);
    engine::AddSceneRule(CheckBattleSupports);
}

}  // namespace game
