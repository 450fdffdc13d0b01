#pragma once
// The menus' classes for the content files: pop-ups, the loading page, the main menu, settings.

namespace game {

void RegisterMenuClasses();

}  // namespace game
