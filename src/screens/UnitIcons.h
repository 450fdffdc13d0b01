#pragma once

namespace game {

// Tells the sprite atlas which unit icons ("icons/units/<kind>") show which family's
// silhouette, by words in the kind's name. Call once before drawing.
void InstallUnitIconShapes();

}  // namespace game
