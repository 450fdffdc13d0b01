#pragma once
// Counts a number shown in a text up (or down) over time, writing every step in plain decimal.

#include "Common.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace game {

class NumberAnimator {
public:
    // Tied to the text: the count stops when the text is destroyed.
    static engine::Tween Numberanimation(int DefaulteValue, int Value, float time, engine::Text* text);
};

}  // namespace game
