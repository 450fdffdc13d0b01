#pragma once
// A friendly unit that stands still until scene events move it along its path, point by point.

#include <string_view>

#include "forces/MovableForce.h"

namespace game {

class MovableFriend : public MovableForce {
public:
    int32_t TargetIndex = -1;  // the path point it is to walk to

    void Awake() override;
    // Walks n points further.
    void Move(int32_t n);
    void MoveToIndex(int32_t n);
    void MoveOnPath() override;

    std::string_view ClassName() const override { return "MovableFriend"; }
    void Reflect(Fields& f) override;

private:
    void StepArrived();
};

}  // namespace game
