/*
 * Checks a scene's object pools before the game depends on them. CheckPoolScene looks at the pool
 * declarations themselves and, in a battle scene, at the pools the game asks for by name;
 * CheckWeaponPools looks at the names weapons ask for. Both walk the whole object tree from the
 * scene roots and take the first manager found as the one in use, so the walking order matters.
 */
#include "battle/PoolContentRules.h"

#include <string>
#include <vector>

#include "Common.h"
#include "engine/assets/ContentCheck.h"
#include "forces/ForceFactory.h"
#include "services/ObjectPoolingManager.h"
#include "weapons/Weapon.h"

namespace game {
namespace {

// Visits a parent before its children, so managers ends up in hierarchy order. A ForceFactory
// anywhere in the tree marks the scene as a battle.
void Collect(GameObject* go, std::vector<ObjectPoolingManager*>& managers, bool& battle) {
    go->GetComponents(managers);
    if (go->GetComponent<ForceFactory>()) battle = true;
    for (Transform* child : go->transform().Children()) Collect(child->gameObject(), managers, battle);
}

}  // namespace

void CheckPoolScene(const engine::CheckedScene& scene, engine::ContentReport& report) {
    std::vector<ObjectPoolingManager*> managers;
    bool battle = false;
    for (GameObject* root : scene.roots) Collect(root, managers, battle);

    for (ObjectPoolingManager* m : managers) {
        const std::string where = "object '" + m->gameObject()->Name() + "'";
        const std::vector<ObjectPool>& pools = m->Pools;
        for (size_t i = 0; i < pools.size(); ++i) {
            const ObjectPool& p = pools[i];
            const std::string field = "Pools[" + std::to_string(i) + "]";
            if (p.Name.empty()) report.Add(scene.file, where, field + ".Name", "a pool needs a name");
            // Compares with earlier pools only, so the later of two equal names is reported: for
            // A, B, A that is Pools[2]. Empty names are left out, having been reported above.
            for (size_t k = 0; k < i; ++k)
                if (!p.Name.empty() && pools[k].Name == p.Name) {
                    report.Add(scene.file, where, field + ".Name",
                               "pool '" + p.Name + "' is declared twice: filling it by name would fail");
                    break;
                }
            // (An address that names no template is reported by the loader, which leaves it empty.)
            if (!p.ObjectPrefab)
                report.Add(scene.file, where, field + ".ObjectPrefab", "pool '" + p.Name + "' has no template");
        }
    }

    // Other scenes may do without a manager or the game's pools; the declarations of any manager
    // they do have were checked above.
    if (!battle) return;
    // Returning here also keeps front() below from being called on an empty list.
    if (managers.empty()) {
        report.Add(scene.file, "scene '" + scene.name + "'", {}, "a battle needs an ObjectPoolingManager");
        return;
    }
    // The first manager is the one the game uses.
    ObjectPoolingManager* used = managers.front();
    for (std::string_view name : kGamePoolNames)
        if (!used->GetPoolObject(name))
            report.Add(scene.file, "object '" + used->gameObject()->Name() + "'", "Pools",
                       "the pool '" + std::string(name) + "' is asked for by the game but not declared");
}

namespace {
template <class T>
void CollectAll(GameObject* go, std::vector<T*>& out) {
    go->GetComponents(out);
    for (Transform* child : go->transform().Children()) CollectAll(child->gameObject(), out);
}
}  // namespace

// Unlike CheckPoolScene, this does not ask whether the scene is a battle: a weapon in any scene
// needs its pools declared there.
void CheckWeaponPools(const engine::CheckedScene& scene, engine::ContentReport& report) {
    std::vector<Weapon*> weapons;
    std::vector<ObjectPoolingManager*> managers;
    for (GameObject* root : scene.roots) {
        CollectAll(root, weapons);
        CollectAll(root, managers);
    }
    // The first manager is the one the game fills pools from when a weapon is equipped.
    ObjectPoolingManager* used = managers.empty() ? nullptr : managers.front();
    // With no manager in the scene, every pool name of every weapon is reported; a weapon that
    // lists no names passes.
    for (Weapon* w : weapons)
        for (size_t i = 0; i < w->PoolName.size(); ++i) {
            const std::string& name = w->PoolName[i];
            if (used && used->GetPoolObject(name)) continue;
            report.Add(scene.file, "object '" + w->gameObject()->Name() + "'", "PoolName[" + std::to_string(i) + "]",
                       "the pool '" + name + "' is not declared by the scene's ObjectPoolingManager");
        }
}

void AddPoolContentRules() {
    engine::AddSceneRule(CheckPoolScene);
    engine::AddSceneRule(CheckWeaponPools);
}

}  // namespace game
