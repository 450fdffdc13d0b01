#pragma once

namespace game {

// The battle HUD's components and the methods its buttons call from content.
void RegisterHudClasses();

}  // namespace game
