#pragma once
// A wounded friend to protect: a stationary target.

#include <string_view>

#include "forces/TargetEntity.h"

namespace game {

class InjuredSoldier : public TargetEntity {
public:
    std::string_view ClassName() const override { return "InjuredSoldier"; }
};

}  // namespace game
