/*
 * Hangs a marker on the unit and keeps it facing the main camera. Start looks up the camera and
 * asks for the marker template; the marker is spawned as a child of the unit once the load
 * succeeds. Until then there is nothing to turn, show or hide.
 */
#include "screens/ProtectionUiBox.h"

#include "core/Health.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "screens/WorldLabels.h"

namespace game {

void ProtectionUiBox::Start() {
    if (engine::Camera* cam = engine::Camera::main()) Target = cam->gameObject();
    auto load = engine::AssetDatabase::LoadAsync<TemplateRef>(kMarkerAddress);
    load->completed.Add(this, &ProtectionUiBox::OnMarkerLoaded);
}

void ProtectionUiBox::OnMarkerLoaded(engine::AssetLoad<TemplateRef>& load) {
    // A unit that died while the marker was loading gets none.
    if (load.status != engine::LoadStatus::Succeeded || IsDestroyPending() || gameObject()->IsDestroyPending()) return;
    if (const Health* h = gameObject()->GetComponent<Health>(); h && h->isDead) return;
    UiOBJl = engine::Instantiate(load.result, &transform());
    Pop();
}

void ProtectionUiBox::Pop() {
    GameObject* marker = UiOBJl.Get();
    if (!marker) return;
    engine::Tweens::Kill(marker);
    engine::Sequence s = engine::Tween::Sequence();
    s.Append(engine::Tween::Scale(marker->transform(), 1.2f, 0.2f));
    s.Append(engine::Tween::Scale(marker->transform(), 1.f, 0.2f));
    s.SetLink(marker);
}

void ProtectionUiBox::Update() {
    if (GameObject* marker = UiOBJl.Get()) FaceCamera(marker->transform(), Target.Get());
}

// A request made before the marker exists is dropped, not remembered. Repeating the current state
// does nothing, so here the pop plays only on a change from hidden to shown.
void ProtectionUiBox::ChageUiState(bool isActive) {
    GameObject* marker = UiOBJl.Get();
    if (!marker || marker->activeSelf() == isActive) return;
    marker->SetActive(isActive);
    if (isActive) Pop();
}

}  // namespace game
