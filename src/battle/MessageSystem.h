#pragma once
// Short on-screen messages (wave announcements, dying units): one text element that slides in,
// holds and slides out. Messages are not queued; a newer one takes over the element.

#include <string>
#include <string_view>

#include "Common.h"
#include "core/BattleEvents.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"

namespace game {

class MessageSystem : public MessageBoard {
public:
    static inline Ref<MessageSystem> instance;

    Ref<engine::Text> messageText;
    AudioClipRef TextSound;
    Vec3 DefaultPos{195.f, 32.f, 0.f};  // x and y: anchored position of a shown message
    float TransitionDiuration = 1.f;
    float TransitionOffset = 50.f;
    Color Transparent{1.f, 1.f, 1.f, 0.f};
    engine::Sequence sequence;  // of the message shown last

    void ShowMessage(const std::string& message, int Delay);

    void Awake() override;

    std::string_view ClassName() const override { return "MessageSystem"; }
    void Reflect(Fields& f) override;

private:
    Routine ShowAfter(std::string message, float delay);
};

}  // namespace game
