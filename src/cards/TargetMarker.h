#pragma once
// The marker a strike hangs on its target: the "Force_Marker" template, loaded by address, a
// labelled copy made a child of the target when the load completes.

#include <functional>

#include "Common.h"

namespace game {

inline constexpr const char* kMarkerAddress = "Force_Marker";

// `store` receives the copy; nothing happens when `owner` or `target` is gone by then.
void LoadTargetMarker(Component& owner, Transform& target, const char* label, float scale,
                      std::function<void(GameObject*)> store);

}  // namespace game
