#pragma once
// The game booted from its own data for a test of the menus: a phone's portrait screen, no
// network, a new profile. The menu fixtures start from it and then open what they test.

#include <gtest/gtest.h>

#include <string>

#include "Boot.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/Network.h"
#include "profile/Player.h"
#include "screens/PopUpManager.h"

inline void BootForMenus() {
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    engine::Network::SetReachableOverride(false);
    std::string error;
    ASSERT_TRUE(game::Boot(std::string(OVERHAWK_SOURCE_DIR) + "/data", 1, error)) << error;
    game::Player::CreateNew();
}

// The main menu opened on that boot, as after the loading page: its pop-up host made, three
// frames run.
inline void OpenMainMenuForTest() {
    BootForMenus();
    if (::testing::Test::HasFatalFailure()) return;
    if (!game::PopUpManager::Instance) engine::Instantiate(engine::TemplateRef{"PopUpHost"});
    engine::SceneManager::LoadScene("MainMenu");
    for (int i = 0; i < 3; ++i) engine::Engine::Step(1.f / 60.f);
}
