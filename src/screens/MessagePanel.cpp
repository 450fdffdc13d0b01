/*
 * Closes a message box through SceneHelpers, for content that calls it by name or MenuKeys when no
 * close button shows, and exposes the box's parts by name.
 */
#include "screens/MessagePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/SceneHelpers.h"

namespace game {

void MessagePanel::Close() {
    SceneHelpers::ClosePanel(gameObject(), true, true);
}

void MessagePanel::Reflect(Fields& f) {
    f("OkButton", OkButton);
    f("CancelButton", CancelButton);
    f("RetryButton", RetryButton);
    f("CloseButton", CloseButton);
    f("InputFieldObject", InputFieldObject);
    f("MessageText", MessageText);
    f("TitleText", TitleText);
    f("TitleBG", TitleBG);
}

}  // namespace game
