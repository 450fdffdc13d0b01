#pragma once
// Base of the drone and its weapons. The slots mirror the profile's; the battle reads the
// profile's own.

#include <string_view>
#include <vector>

#include "Common.h"
#include "profile/Slot.h"

namespace game {

class Equimpment : public Component {
public:
    std::vector<Slot> Slots;

    std::string_view ClassName() const override { return "Equimpment"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
