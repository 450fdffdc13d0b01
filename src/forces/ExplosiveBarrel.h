#pragma once
// A fuel barrel: blows up when shot, with a pooled blast, and goes 0.3 seconds later.

#include <string_view>

#include "forces/ExplosiveProp.h"

namespace game {

class ExplosiveBarrel : public ExplosiveProp {
public:
    static constexpr float kDestroyDelay = 0.3f;

    std::string_view ClassName() const override { return "ExplosiveBarrel"; }

protected:
    void PooledBlast() override;
    float DestroyDelay() const override { return kDestroyDelay; }
};

}  // namespace game
