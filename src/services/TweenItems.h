#pragma once
// The reward burst: copies of a currency's icon pop out at the screen's centre and fly into
// the header's icon. The overlay canvas they fly on exists only while icons are in flight.

#include <functional>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class RectTransform;
}

namespace game {

class TweenItems {
public:
    static void PlayTween(engine::RectTransform* destination, int count, float randomRadius, float creationDuration,
                          float moveDuration, float delayBetweenItems, const AudioClipRef& sfx, float sfxVolume,
                          float startDelay, std::function<void()> onFirstArrive = {});
    // Icons on their way (tests, the header).
    static int InFlight();
};

}  // namespace game
