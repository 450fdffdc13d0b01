#pragma once
// The shared low-rate tick (0.2 s by default) that units use instead of per-frame work.

#include <string_view>

#include "Common.h"

namespace game {

class Ticker : public Component {
public:
    static inline Ref<Ticker> Instance;

    float tickTime = 0.2f;
    float _tickerTimer = 0.f;
    // At most one raise per frame; a frame longer than tickTime drops the excess.
    Event<> OnTickAction;

    void Awake() override;
    void Update() override;

    std::string_view ClassName() const override { return "Ticker"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
