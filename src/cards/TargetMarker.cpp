#include "cards/TargetMarker.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonFields.h"

namespace game {
namespace {

// The marker's own label field is written as content would write it: the label component
// belongs to the screens above the cards.
void SetLabel(GameObject& marker, const char* label) {
    const nlohmann::json fields = {{"txtValue", label}};
    std::vector<Component*> components;
    marker.GetComponentsInChildren(components, true);
    for (Component* c : components) {
        if (!engine::ClassRegistry::IsA(c, "EntityMarkerUi")) continue;
        std::vector<engine::ContentProblem> problems;
        engine::ReadJsonText(
            fields.dump(), [c](Fields& f) { c->Reflect(f); }, problems);
    }
}

}  // namespace

void LoadTargetMarker(Component& owner, Transform& target, const char* label, float scale,
                      std::function<void(GameObject*)> store) {
    auto load = engine::AssetDatabase::LoadAsync<TemplateRef>(kMarkerAddress);
    const Ref<Component> ownerRef = &owner;
    const Ref<GameObject> targetRef = target.gameObject();
    load->completed.Add(
        [ownerRef, targetRef, label, scale, store = std::move(store)](engine::AssetLoad<TemplateRef>& done) {
            GameObject* t = targetRef.Get();
            // The strike or its target may be gone before the load completes.
            if (!ownerRef || !t || t->IsDestroyPending() || done.status != engine::LoadStatus::Succeeded) return;
            GameObject* copy = engine::Instantiate(done.result, &t->transform());
            if (!copy) return;
            copy->transform().SetLocalPosition(Vec3(0.f));
            copy->transform().SetLocalRotation(math::Identity());
            copy->transform().SetLocalScale(Vec3(scale));
            SetLabel(*copy, label);
            store(copy);
        },
        &owner);
}

}  // namespace game
