#pragma once
// A wreck thrown up and spinning when it appears; after `destroyTime` it bursts into its pieces.

#include <string_view>

#include "Common.h"

namespace engine {
class Rigidbody;
}

namespace game {

class ExplodeUpAndBlowUp : public Component {
public:
    bool isAirplane = false;  // also thrown forward, as its flight carries it
    float destroyTime = 1.2f;
    float upForce = 14.f;
    float explosionForce = 5.f;
    float torqueForce = 30.f;
    TemplateRef DestroyPeaces;
    TemplateRef VFX;

    void Start() override;

    std::string_view ClassName() const override { return "ExplodeUpAndBlowUp"; }
    void Reflect(Fields& f) override;

private:
    void Throw(engine::Rigidbody& body, float forwardPush);
    Routine BlowUp(float seconds);
};

}  // namespace game
