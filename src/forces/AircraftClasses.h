#pragma once

namespace game {

// Names the helicopters and planes for content files.
void RegisterAircraftClasses();

}  // namespace game
