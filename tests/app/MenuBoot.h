#pragma once
// The game booted from its own data for a test of the menus: a phone's portrait screen, no
// network, a new profile. The menu fixtures start from it and then open what they test.

#include <gtest/gtest.h>

#include <string>

#include "Boot.h"
#include "engine/core/Screen.h"
#include "engine/platform/Network.h"
#include "profile/Player.h"

inline void BootForMenus() {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::Network::SetReachableOverride(false);
    std::string error;
    ASSERT_TRUE(game::Boot(std::string(OVERHAWK_SOURCE_DIR) + "/data", 1, error)) << error;
    game::Player::CreateNew();
}
