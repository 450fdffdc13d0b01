/*
 * Deactivates its object on touch screens and does nothing to reactivate it.
 */
#include "engine/ui/HideOnTouch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

void HideOnTouch::Check() {
    if (Screen::touchScreen) gameObject()->SetActive(false);
}

}  // namespace engine
