/*
 * Shows battle messages on a single text element. A message raised through OnMessage reaches
 * ShowMessage, which starts a routine that waits, then sets the text and plays a tween sequence
 * and a sound. Each message has its own routine, so the order of appearance follows when the
 * delays end, not the order of the calls.
 */
#include "battle/MessageSystem.h"

#include "engine/ui/RectTransform.h"

namespace game {

void MessageSystem::Awake() {
    instance = this;
    Current = this;
    OnMessage.Add(this, &MessageSystem::ShowMessage);
    if (messageText) messageText->SetEnabled(false);
}

// A Delay of 0 becomes half a second; other values are whole seconds.
void MessageSystem::ShowMessage(const std::string& message, int Delay) {
    StartRoutine(ShowAfter(message, Delay == 0 ? 0.5f : float(Delay)));
}

// The delay runs on real time, like a platform timer: a paused battle still shows the message
// (its slide then waits for the game to resume).
Routine MessageSystem::ShowAfter(std::string message, float delay) {
    co_await WaitRealtime(delay);
    // Read after the wait, since the element may have gone in the meantime.
    engine::Text* text = messageText.Get();
    if (!text) co_return;
    engine::RectTransform* rect = text->rectTransform();

    text->SetEnabled(true);
    text->text = std::move(message);
    text->color = Transparent;
    // With the default values the text rises from y -18 to 32, holds for 3 seconds and leaves
    // towards 82, fading in and out alongside: 5 seconds in all.
    const Vec2 rest{DefaultPos.x, DefaultPos.y};
    const Vec2 below{rest.x, rest.y - TransitionOffset};
    const Vec2 above{rest.x, rest.y + TransitionOffset};

    auto getColor = [text] { return text->color; };
    auto setColor = [text](const Color& c) { text->color = c; };
    sequence = engine::Tween::Sequence();
    if (rect) {
        rect->anchoredPosition = below;
        auto getPos = [rect] { return rect->anchoredPosition; };
        auto setPos = [rect](const Vec2& p) { rect->anchoredPosition = p; };
        sequence.Append(engine::Tween::To(rect, getPos, setPos, rest, TransitionDiuration))
            .Join(engine::Tween::To(text, getColor, setColor, Color{1.f, 1.f, 1.f, 1.f}, TransitionDiuration))
            .AppendInterval(3.f)
            .Append(engine::Tween::To(rect, getPos, setPos, above, TransitionDiuration))
            .Join(engine::Tween::To(text, getColor, setColor, Transparent, TransitionDiuration));
    } else {
        sequence.Append(engine::Tween::To(text, getColor, setColor, Color{1.f, 1.f, 1.f, 1.f}, TransitionDiuration))
            .AppendInterval(3.f)
            .Append(engine::Tween::To(text, getColor, setColor, Transparent, TransitionDiuration));
    }
    // Held as a Ref and tested on completion, in case the element is destroyed before the sequence
    // ends.
    Ref<engine::Text> element = text;
    sequence.OnComplete([element] {
        if (element) element->SetEnabled(false);
    });

    AudioManager::PlaySFX(TextSound, 1.f, 1.f, 1.f, false);
}

void MessageSystem::Reflect(Fields& f) {
    f("messageText", messageText);
    f("TextSound", TextSound);
    f("DefaultPos", DefaultPos);
    f("TransitionDiuration", TransitionDiuration);
    f("TransitionOffset", TransitionOffset);
    f("Transparent", Transparent);
}

}  // namespace game
