#pragma once
// A bridge that a destroyer rams: the intact model is swapped for its pieces, which are blown
// away one by one and are all gone a second later.

#include <string_view>
#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace game {

class DestroyableBridge : public Component {
public:
    static constexpr float kPieceLifetime = 1.f;
    static constexpr float kPieceMass = 10.f;

    std::vector<Ref<GameObject>> DestroyablePeaces;
    std::vector<Ref<GameObject>> des;  // shown when it breaks
    Ref<GameObject> ok;                // the intact bridge
    float destructionDelay = 0.1f;
    float explosionForce = 500.f;
    float explosionRadius = 5.f;
    Vec3 explosionOffset{0.f};
    AudioClipRef exp;
    bool isPlayerBridge = false;

    void Destroy();

    std::string_view ClassName() const override { return "DestroyableBridge"; }
    void Reflect(Fields& f) override;

private:
    Routine PushPieces();
};

}  // namespace game
