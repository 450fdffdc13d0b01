/*
 * Shows the start value at once, then returns a linear tween that rewrites the text.
 */
#include "screens/NumberAnimator.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

engine::Tween NumberAnimator::Numberanimation(int DefaulteValue, int Value, float time, engine::Text* text) {
    if (!text) return {};
    text->text = std::to_string(DefaulteValue);
    // The callback holds a Ref so that a destroyed text is skipped, not written to.
    Ref<engine::Text> target = text;
    engine::Tween t = engine::Tween::Int(DefaulteValue, Value, time, [target](int v) {
        if (engine::Text* x = target.Get()) x->text = std::to_string(v);
    });
    t.SetLink(text).SetEase(engine::Ease::Linear);
    return t;
}

}  // namespace game
