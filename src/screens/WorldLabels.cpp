/*
 * Keeps labels turned towards the camera, which each component looks up once in Start and then
 * follows in Update.
 */
#include "screens/WorldLabels.h"

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace game {

// Without a camera the label keeps its last rotation.
void FaceCamera(Transform& t, const GameObject* camera) {
    if (camera) t.LookAt(camera->transform().Position());
}

namespace {
GameObject* MainCameraObject() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->gameObject() : nullptr;
}
}  // namespace

// The text is copied here once; changing txtValue later doesn't alter the label.
void EntityMarkerUi::Start() {
    Target = MainCameraObject();
    if (text) text->text = txtValue;
}

void EntityMarkerUi::Update() {
    FaceCamera(transform(), Target.Get());
}

void EntityMarkerUi::Reflect(Fields& f) {
    f("txtValue", txtValue);
    f("text", text);
}

void CharacterIndicatorUI::Start() {
    Target = MainCameraObject();
}

void CharacterIndicatorUI::Update() {
    FaceCamera(transform(), Target.Get());
}

}  // namespace game
