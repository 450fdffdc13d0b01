/*
 * Connects the viewpoint and vision buttons to DroneManager and recolours the viewpoint images.
 * Start installs the click handlers, and each viewpoint click goes through SelectViewpoint with
 * the button's index.
 */
#include "screens/GameplayCharacterManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "weapons/DroneManager.h"

namespace game {

void GameplayCharacterManager::Start() {
    if (engine::Button* scope = ChangeScopeButton.Get())
        scope->onClick.Add(
            [] {
                if (DroneManager* dm = DroneManager::Instance.Get()) dm->ToggleVision();
            },
            this);
    // The index is captured by value, so each button keeps its own number after the loop ends.
    for (size_t i = 0; i < CharacterButtons.size(); ++i)
        if (engine::Button* b = CharacterButtons[i].Get()) b->onClick.Add([this, i] { SelectViewpoint(int(i)); }, this);
    // Marks viewpoint 0 as current without switching the camera.
    if (!CharacterImages.empty())
        if (engine::Image* first = CharacterImages[0].Get()) first->color = DactiveColor;
}

// All images are reset before the chosen one is greyed, so no earlier choice has to be remembered.
// An index outside the images still reaches SwitchCamera but greys nothing.
void GameplayCharacterManager::SelectViewpoint(int index) {
    for (const Ref<engine::Image>& img : CharacterImages)
        if (engine::Image* i = img.Get()) i->color = ActiveColor;
    if (DroneManager* dm = DroneManager::Instance.Get()) dm->SwitchCamera(index);
    if (index >= 0 && index < int(CharacterImages.size()))
        if (engine::Image* i = CharacterImages[size_t(index)].Get()) i->color = DactiveColor;
}

void GameplayCharacterManager::Reflect(Fields& f) {
    f("ChangeScopeButton", ChangeScopeButton);
    f("CharacterButtons", CharacterButtons);
    f("CharacterImages", CharacterImages);
    f("ActiveColor", ActiveColor);
    f("DactiveColor", DactiveColor);
}

}  // namespace game
