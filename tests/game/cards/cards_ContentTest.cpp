// The card catalogue's content rules: the game's own cards pass; a catalogue with a class name
// that resolves to nothing, an id used twice, a support without its template, a missile without
// its sound or a card without its icon is refused, naming the card and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Boot.h"
#include "GameData.h"
#include "cards/Card.h"
#include "engine/assets/ContentCheck.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteAtlas.h"
#include "screens/UnitIcons.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

class CardContent : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset(1);
        Log::SetQuiet(true);
        Card::ClearBehaviors();
        RegisterGameClasses();
        engine::ClearContentRules();
        AddGameContentRules();
    }
    void TearDown() override {
        Card::ClearBehaviors();
        if (!copy.empty()) fs::remove_all(copy);
    }
    // The game's data with its card file changed by `edit`.
    std::string DataWith(const std::function<void(nlohmann::json&)>& edit) {
        copy = fs::temp_directory_path() / ("overhawk_cards_" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(GameDataDir(), copy, fs::copy_options::recursive);
        const fs::path file = copy / "cards" / "cards.json";
        nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
        edit(j);
        std::ofstream(file) << j.dump(1);
        return copy.string();
    }
    static nlohmann::json& Template(nlohmann::json& j, const std::string& address) {
        for (auto& t : j["templates"])
            if (t["address"] == address) return t;
        throw std::runtime_error("no template " + address);
    }
    fs::path copy;
};

TEST_F(CardContent, TheGamesCardsPassTheRules) {
    const engine::ContentReport report = engine::CheckContent(GameDataDir());
    EXPECT_TRUE(report.ok()) << report.ToString();
}

TEST_F(CardContent, BrokenCardsAreNamedWithTheirField) {
    const std::string dir = DataWith([](nlohmann::json& j) {
        auto& fields = j["assets"][0]["fields"];
        fields["Buffs"][0]["BuffBehaviorClassName"] = "Buff_Drone_Nothing";
        fields["Buffs"][1]["CardID"] = fields["Buffs"][2]["CardID"];
        fields["Buffs"][3]["CardSprite"] = "";
        fields["Buffs"][4]["CardArt"] = "No_Model";
        fields["Buffs"][5]["CardArtMark"] = "sparkle";
        fields["Buffs"][12]["CardArtMark"] = fields["Buffs"][7]["CardArtMark"];  // both the gun's
        fields["Supports"][0]["Behavior"] = "$Support_Missing";
        for (auto& c : Template(j, "Missle_S_Jagm")["object"]["components"])
            if (c["type"] == "S_Jagm_Missle") c["fields"]["ShootSounds2"] = {"$No_Such_Sound"};
    });
    const std::string text = engine::CheckContent(dir).ToString();
    for (const char* expected :
         {"card 'Buff_Drone_BiggerBoom', field BuffBehaviorClassName", "no buff behaviour named 'Buff_Drone_Nothing'",
          "card 'Buff_Drone_Kevlar', field CardID", "the id is used twice",
          "card 'Buff_Drone_LargeHardPoint', field CardSprite", "card 'S_CruiseMissle', field Behavior",
          "card 'Buff_Drone_LargeHydraPod', field CardArt", "no template at 'No_Model' to draw the picture from",
          "card 'Buff_Drone_LargeLinkLessMag', field CardArtMark", "no mark named 'sparkle'",
          "card 'Buff_Drone_MKIILinkLessMag', field CardArtMark", "the same picture as card 'Buff_Drone_MKIIGun'",
          "no template at address 'Support_Missing'", "buff class 'Buff_Drone_BiggerBoom'",
          "field ShootSounds2: a sound is missing", "no data asset at address 'No_Such_Sound'"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

// Where no picture was drawn (headless, or a model that drew nothing), a card shows the shape of
// what it is about, and a support's battle button stays a button.
TEST_F(CardContent, ACardWithoutItsPictureShowsItsSubjectsShape) {
    InstallUnitIconShapes();
    const nlohmann::json j = nlohmann::json::parse(std::ifstream(fs::path(GameDataDir()) / "cards" / "cards.json"));
    const auto& fields = j["assets"][0]["fields"];
    for (const char* list : {"Buffs", "Supports"})
        for (const auto& card : fields[list]) {
            const std::string sprite = card["CardSprite"];
            const engine::SpriteShape shape = engine::SpriteAtlas::ShapeFor(sprite);
            EXPECT_TRUE(shape == engine::SpriteShape::Crosshair || shape >= engine::SpriteShape::Infantry) << sprite;
        }
    for (const auto& card : fields["Supports"])
        EXPECT_EQ(engine::SpriteAtlas::ShapeFor(card["Icon"].get<std::string>()), engine::SpriteShape::Rounded);
    engine::SpriteAtlas::SetFamilyRules({}, {});
}

}  // namespace
}  // namespace game::testing
