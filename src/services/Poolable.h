#pragma once
// On a pooled copy that returns itself to its pool: every activation starts a timer of
// `lifeTime` seconds of game time, after which the copy deactivates; deactivating it earlier
// cancels the timer.

#include "Common.h"

namespace game {

class Poolable : public Component {
public:
    float lifeTime = 3.f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::string_view ClassName() const override { return "Poolable"; }
    void Reflect(Fields& f) override;

private:
    // A timer of our own rather than Invoke: a pooled copy is handed out many times a second
    // and must not allocate each time.
    double due_ = 0.0;
    int armedFrame_ = 0;
    bool armed_ = false;
};

}  // namespace game
