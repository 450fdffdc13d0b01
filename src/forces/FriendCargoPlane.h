#pragma once
// The friendly scripted plane: each scene event flies it one leg further along its path.

#include <string_view>

#include "forces/MovableForce.h"

namespace game {

class FriendCargoPlane : public MovableForce {
public:
    void Awake() override;
    // Scene event; the argument is not used.
    void Move(int32_t n);

    std::string_view ClassName() const override { return "FriendCargoPlane"; }
};

}  // namespace game
