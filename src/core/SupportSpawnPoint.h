#pragma once
// A place in the level where a reinforcement appears; taken while one stands on it.

#include <string_view>

#include "Common.h"

namespace game {

class SupportSpawnPoint : public Component {
public:
    bool isEquipied = false;

    std::string_view ClassName() const override { return "SupportSpawnPoint"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
