// Every fault a modder can make, each as the smallest change to the game's own content, with
// the line the content check gives for it. A battle reads content through the same gate, so it
// refuses each of these with the same line (tests/app/refuses_bad_input.sh runs the binary).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ContentGate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFields.h"

namespace {

using engine::Json;

// Read in binary, so the text arrives byte for byte. A file that cannot be opened gives an empty
// text, which the JSON parser then refuses with an exception.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source folder is fixed when the test is built, so the tests find the content from any
// working directory.
std::string DataDir() {
    return std::string(OVERHAWK_SOURCE_DIR) + "/data";
}

// The first component of `type` in the scene's objects, depth first.
Json* Component(Json& scene, std::string_view type) {
    // A std::function and not plain auto, because the search has to call itself for the children.
    // An object's own components are looked at before its children, and the first match ends the
    // search.
    std::function<Json*(Json&)> find = [&](Json& o) -> Json* {
        // Uses find, since the [] operator would add an empty "components" list to an object
        // without one and so change the scene under test.
        if (auto c = o.find("components"); c != o.end())
            for (Json& comp : *c)
                if (comp["type"] == type) return &comp;
        if (auto ch = o.find("children"); ch != o.end())
            for (Json& child : *ch)
                if (Json* hit = find(child)) return hit;
        return nullptr;
    };
    // The pointer returned leads into the scene itself, so writing through it edits the scene.
    for (Json& o : scene["objects"])
        if (Json* hit = find(o)) return hit;
    return nullptr;
}

// The scene's top-level object with this id.
Json& Object(Json& scene, std::string_view id) {
    // Looks at the top level only and does not go into children; an object without an id counts as
    // having an empty one.
    for (Json& o : scene["objects"])
        if (o.value("id", "") == id) return o;
    // Marks the test as failed without stopping it; the first object is returned only because a
    // reference has to refer to something.
    ADD_FAILURE() << "no object " << id;
    return scene["objects"][0];
}

// Gives the fields of the first component of that type only: setting a value through "Health"
// changes one object, not all that have health.
Json& Fields(Json& scene, std::string_view type) {
    Json* c = Component(scene, type);
    EXPECT_NE(c, nullptr) << type;
    return (*c)["fields"];
}

// The fields of a patch of the `type` component of the object at `path` inside the scene's copy
// of the battle rig (its first object).
Json& Override(Json& scene, const std::string& path, std::string_view type) {
    // The rig's objects are not written out in the scene, which holds only a copy of the template.
    // Changing one of them therefore means adding a patch under its path.
    Json& copy = scene["objects"][0];
    EXPECT_EQ(copy["template"], "$Battle_Rig");
    // The [] operator creates what is missing on the way, so a path that had no override yet gets
    // one.
    Json& components = copy["overrides"][path]["components"];
    // Starts with empty fields, so the patch contains just what the caller sets and leaves the
    // rest to the template.
    components.push_back({{"type", type}, {"fields", Json::object()}});
    // Refers to the entry just added. Another entry in the same list may move it, so write through
    // the reference before asking for the next one.
    return components.back()["fields"];
}

// Nested('[', ']', 3) gives [[[]]]. It is built as plain text, so that a depth of 200,000 costs
// nothing before the check sees it.
std::string Nested(char open, char close, int depth) {
    return std::string(size_t(depth), open) + std::string(size_t(depth), close);
}

// The asset database is shared by the whole process. The game's content is loaded into it once,
// and each check adds its own file on top and removes it again, so the cases do not see each
// other.
class ContentGateTest : public ::testing::Test {
protected:
    // Runs once before the first test. The game's own content must pass, otherwise its faults
    // could be mistaken for those the cases make.
    static void SetUpTestSuite() {
        app::Options options;
        options.quiet = true;
        const app::CheckedContent content = app::LoadCheckedContent(options, DataDir());
        ASSERT_TRUE(content.report.ok()) << content.report.ToString();
        // Parsed once and kept as the starting point for the edits. Level 1 is valid as it stands,
        // so one change gives one fault.
        level1Scene_ = Json::parse(ReadText(DataDir() + "/scenes/Level1.scene.json"));
        level1Data_ = Json::parse(ReadText(DataDir() + "/levels/level1.json"));
    }

    // Adds one file as `add` says, checks what it brings as a battle would, and takes it back.
    static std::string Check(const std::function<void()>& add) {
        // The mark is taken before the file goes in: it tells the check where the new files begin
        // and the rollback how far to go back.
        const engine::AssetDatabase::Mark mark = engine::AssetDatabase::Checkpoint();
        add();
        // Turned into text before the rollback, while the added content is still there.
        const std::string report = engine::CheckContentFrom(mark.files).ToString();
        // Without this the next case would meet the file of the last one, and a second
        // "Level_Modded" would add faults of its own.
        engine::AssetDatabase::Rollback(mark);
        return report;
    }

    // Level 1's scene under another name, changed by `edit`, given as a --scene-file.
    static std::string CheckScene(const std::function<void(Json&)>& edit) {
        // A copy, so an edit stays within its case.
        Json scene = level1Scene_;
        // The game's Level1 is already loaded, so the changed scene takes another name.
        scene["scene"] = "Modded";
        edit(scene);
        return Check([&] { app::AddBattleSceneFile("mods/modded.json", scene.dump()); });
    }

    // Level 1's level data as a new asset (unless `edit` says otherwise), changed by `edit`.
    static std::string CheckLevelData(const std::function<void(Json&)>& edit) {
        Json file = level1Data_;
        Json& asset = file["assets"][0];
        // A new address and the unused number 99 keep this level apart from the game's own.
        asset["address"] = "Level_Modded";
        asset["fields"]["_LevelNumber"] = 99;
        // The edit comes last, so a case can undo the number above: setting it back to 1 is how
        // the clash of two levels is made.
        edit(asset["fields"]);
        return Check([&] { engine::AssetDatabase::AddFile("mods/level.json", file.dump()); });
    }

    // Takes the text as it is, for content that is no variation of level 1.
    static std::string CheckFile(const std::string& path, const std::string& text) {
        return Check([&] { engine::AssetDatabase::AddFile(path, text); });
    }

    // Shared by the tests of this suite; the helpers above copy them and never edit them in place.
    static inline Json level1Scene_, level1Data_;
};

// The counterpart of the faults below: an edit that does nothing gives an empty report, so what
// the other cases report comes from their change.
TEST_F(ContentGateTest, TheGamesOwnLevelPassesAsASceneFileOfAnyName) {
    EXPECT_EQ(CheckScene([](Json&) {}), "");
}

// Each case makes its fault, runs the check and looks for its line in the report. The limits are
// tried at the edge, such as a pool of 0 where 1 is the lowest, and far beyond it.
TEST_F(ContentGateTest, EveryFaultIsRefusedWithItsLine) {
    // The check is a function and not a finished report, so a case touches the database only when
    // its turn comes and after the one before has been rolled back.
    struct Case {
        const char* what;
        std::function<std::string()> check;
        const char* expected;
    };
    const Case cases[] = {
        // Crashes: depth is checked before any recursion.
        {"a chain of 12,000 nested children",
         [] {
             // Each turn opens an object and its list of children, which is two levels, so the
             // text goes some 24,000 levels deep where 64 are allowed.
             std::string chain;
             for (int i = 0; i < 12000; ++i) chain += R"({"name": "c", "children": [)";
             for (int i = 0; i < 12000; ++i) chain += "]}";
             return Check([&] {
                 app::AddBattleSceneFile("mods/deep.json", R"({"scene": "Deep", "objects": [)" + chain + "]}");
             });
         },
         "mods/deep.json: lists and objects nested deeper than 64 levels"},
        {"a value 200,000 lists deep",
         [] { return CheckFile("mods/deep.json", R"({"assets": )" + Nested('[', ']', 200000) + "}"); },
         "mods/deep.json: lists and objects nested deeper than 64 levels"},
        {"templates nested in templates 40 deep",
         [] {
             // In the file each template is shallow, so the limit of 64 is not what stops it. Only
             // following T0 to T1, T1 to T2 and so on makes the objects 40 deep, past the limit of
             // 32.
             Json file = {{"templates", Json::array()}};
             for (int i = 0; i < 40; ++i)
                 file["templates"].push_back(
                     {{"address", "T" + std::to_string(i)},
                      {"object",
                       {{"name", "t"}, {"children", Json::array({{{"template", "$T" + std::to_string(i + 1)}}})}}}});
             // Gives the last link a target, so the chain ends properly and its depth is the
             // fault, not a missing template.
             file["templates"].push_back({{"address", "T40"}, {"object", {{"name", "leaf"}}}});
             return CheckFile("mods/chain.json", file.dump());
         },
         "objects nested deeper than 32 levels (children and templates together)"},
        // Hangs and sizes.
        {"a pool of 10,000,000",
         [] {
             return CheckScene([](Json& s) {
                 // The patch starts empty, so this makes a list of one entry holding nothing but
                 // the amount.
                 Override(s, "ObjectPoolingManager", "ObjectPoolingManager")["Pools"][0]["amountToPool"] = 10000000;
             });
         },
         "field Pools[0].amountToPool: 10000000 is out of range (1 to 500)"},
        {"a pool of 0",
         [] {
             return CheckScene([](Json& s) {
                 Override(s, "ObjectPoolingManager", "ObjectPoolingManager")["Pools"][0]["amountToPool"] = 0;
             });
         },
         "field Pools[0].amountToPool: 0 is out of range (1 to 500)"},
        {"a pool of -1",
         [] {
             return CheckScene([](Json& s) {
                 Override(s, "ObjectPoolingManager", "ObjectPoolingManager")["Pools"][0]["amountToPool"] = -1;
             });
         },
         "field Pools[0].amountToPool: -1 is out of range (1 to 500)"},
        {"no pools",
         [] {
             // An empty list is set on purpose: leaving the field out of the patch would keep the
             // rig's own pools.
             return CheckScene(
                 [](Json& s) { Override(s, "ObjectPoolingManager", "ObjectPoolingManager")["Pools"] = Json::array(); });
         },
         "component ObjectPoolingManager, field Pools: must not be empty"},
        {"a weapon's pool that is not declared",
         [] { return CheckScene([](Json& s) { Override(s, "Drone/Gun", "Gun")["PoolName"] = {"NoSuchPool"}; }); },
         "field PoolName[0]: the pool 'NoSuchPool' is not declared by the scene's ObjectPoolingManager"},
        // Overrides of the battle rig's copy name what they change by its path and the scene's file.
        {"an override of an object the rig does not have",
         [] { return CheckScene([](Json& s) { s["objects"][0]["overrides"]["Drone/Nothing"]["active"] = false; }); },
         "mods/modded.json: object '$Battle_Rig' (id rig), field overrides.Drone/Nothing: 'Drone' has no child named "
         "'Nothing' in template 'Battle_Rig'"},
        {"an override through a name the rig uses twice",
         [] {
             // The path ends in a name that eight siblings carry. Taking the first of them would
             // change an object the modder may not have meant, so the path is refused.
             return CheckScene([](Json& s) {
                 s["objects"][0]["overrides"]["BattleHud/HudCanvas/SafeArea/ScopeRect/ViewFrame/Bracket"]["active"] =
                     false;
             });
         },
         "'ViewFrame' has 8 children named 'Bracket': a path needs names that are unique among their siblings"},
        {"an override renaming what the rig made",
         [] { return CheckScene([](Json& s) { s["objects"][0]["overrides"]["Drone"]["name"] = "Other"; }); },
         "object '$Battle_Rig' (id rig), override 'Drone', field name: an override cannot set \"name\""},
        {"an override on an object that is no template copy",
         [] { return CheckScene([](Json& s) { Object(s, "friend")["overrides"]["Body"]["active"] = false; }); },
         "object 'InjuredSoldier' (id friend), field overrides: only a template copy has overrides"},
        {"a reference into the copy to an id it does not have",
         [] {
             // The reference is read in parts: the copy "rig", the id "nope" inside it, then the
             // component Camera. The copy exists, so the message can name the id and the template.
             return CheckScene(
                 [](Json& s) { Override(s, "DroneManager", "DroneManager")["Camera"] = "@rig.nope/Camera"; });
         },
         "override 'DroneManager', component DroneManager, field Camera: no object with id 'nope' in the copy 'rig' "
         "of template 'Battle_Rig'"},
        {"a reference through an object that is no copy",
         [] {
             // Here the first part is at fault: "friend" exists but is an ordinary object, so
             // there is no inside for ".x" to point to.
             return CheckScene(
                 [](Json& s) { Override(s, "DroneManager", "DroneManager")["Camera"] = "@friend.x/Camera"; });
         },
         "field Camera: the object with id 'friend' in this file is not a template copy, so '.x' cannot reach into it"},
        {"an id with a dot", [] { return CheckScene([](Json& s) { Object(s, "friend")["id"] = "fr.iend"; }); },
         "field id: an id cannot contain '.'"},
        // Values that break or change a battle.
        {"a wave type of 7",
         [] { return CheckScene([](Json& s) { Fields(s, "ForceFactory")["ForceWaves"][0]["Type"] = 7; }); },
         "field ForceWaves[0].Type: 7 is out of range (0 to 3)"},
        {"no waves",
         [] { return CheckScene([](Json& s) { Fields(s, "ForceFactory")["ForceWaves"] = Json::array(); }); },
         "component ForceFactory, field ForceWaves: must not be empty"},
        {"a wave's unit delayed 1e30 seconds",
         [] {
             // The unit at index 1 is changed, which shows that the message gives the place in
             // both lists.
             return CheckScene(
                 [](Json& s) { Fields(s, "ForceFactory")["ForceWaves"][0]["WaveEntities"][1]["Delay"] = 1e30; });
         },
         "field ForceWaves[0].WaveEntities[1].Delay: 1e+30 is out of range (0 to 3600)"},
        {"a position of 1e308",
         [] { return CheckScene([](Json& s) {
                  // Fits a double, as JSON numbers are read, but not a float, whose largest value
                  // is about 3.4e38.
                  Object(s, "friend")["position"] = {1e308, 0, 0};
              }); },
         "object 'InjuredSoldier' (id friend), field position: element 0 (1e+308) is out of range (-1000000 to "
         "1000000)"},
        {"a rotation of -1e308",
         [] { return CheckScene([](Json& s) {
                  // The negative side and another element, so both the lower limit and the index
                  // in the message are tested.
                  Object(s, "friend")["rotation"] = {0, -1e308, 0};
              }); },
         "field rotation: element 1 (-1e+308) is out of range (-1000000 to 1000000)"},
        {"a colour of 1e308",
         [] { return CheckScene([](Json& s) {
                  // The light belongs to the rig, so the colour is changed through an override,
                  // and values in overrides have to pass the same range check.
                  Override(s, "MainLight", "Light")["color"] = {1e308, 0, 0, 1};
              }); },
         "field color: element 0 (1e+308) is out of range (-1000000 to 1000000)"},
        {"negative health", [] { return CheckScene([](Json& s) { Fields(s, "Health")["health"] = -5; }); },
         "component Health, field health: -5 is out of range (0 to 10000000)"},
        {"a gun's fire rate of 0",
         [] { return CheckScene([](Json& s) { Override(s, "Drone/Gun", "Gun")["fireRate"] = 0; }); },
         "mods/modded.json: object '$Battle_Rig' (id rig), override 'Drone/Gun', component Gun, field fireRate: 0 is "
         "out of range (0.01 to 60)"},
        {"a gun's fire rate of -1",
         [] { return CheckScene([](Json& s) { Override(s, "Drone/Gun", "Gun")["fireRate"] = -1; }); },
         "component Gun, field fireRate: -1 is out of range (0.01 to 60)"},
        {"a unit kind's fire rate of -1",
         [] {
             // A unit kind may have a rate of 0, which the gun above may not: its range begins at
             // 0.01. So -1 is used to get below it.
             return CheckFile(
                 "mods/units.json",
                 R"({"assets": [{"address": "Mod", "type": "EntityForceData", "fields": {"_FireRate": -1}}]})");
         },
         "asset 'Mod' (EntityForceData), field _FireRate: -1 is out of range (0 to 60)"},
        {"no zoom ranges",
         [] { return CheckScene([](Json& s) { Override(s, "Drone", "Drone")["ZoomRange"] = Json::array(); }); },
         "component Drone, field ZoomRange: must not be empty"},
        {"a level started after 1e30 seconds",
         [] { return CheckLevelData([](Json& f) { f["_InitializationDelay"] = 1e30; }); },
         "asset 'Level_Modded' (LevelData), field _InitializationDelay: 1e+30 is out of range (0 to 600)"},
        {"goal type 99", [] { return CheckLevelData([](Json& f) { f["_Goals"][0]["goalType"] = 99; }); },
         "field _Goals[0].goalType: 99 is out of range (0 to 3)"},
        {"two levels numbered 1", [] { return CheckLevelData([](Json& f) { f["_LevelNumber"] = 1; }); },
         "asset 'Level_Modded', field _LevelNumber: level number 1 is also used by 'Level_1'"},
        // The check and the battle agree.
        {"a goal rule broken (once enforced only by the check)",
         [] { return CheckLevelData([](Json& f) { f["_Goals"][1]["Order"] = 1; }); },
         "asset 'Level_Modded', field _Goals: goal 1: Order is used twice"},
        {"a battle without its GameManager", [] { return CheckScene([](Json& s) { s["objects"].erase(0); }); },
         "mods/modded.json: scene 'Modded': a battle scene needs a GameManager"},
        {"an empty build list", [] { return CheckFile("mods/build.json", R"({"scenes": []})"); },
         "mods/build.json: field scenes: the build list names no scenes: nothing could be played"},
        // Addresses stay inside the data folder.
        {"a sound address leading out of the data folder",
         [] {
             // Type and length are in order, so the address alone is at fault. It breaks the rule
             // twice, with its slashes and with "..".
             return CheckFile(
                 "mods/sounds.json",
                 R"({"assets": [{"address": "../../../etc/passwd", "type": "AudioClip", "fields": {"length": 1}}]})");
         },
         "address '../../../etc/passwd' must be a plain name (no '/', '\\', ':', '..' or control characters)"},
    };
    // EXPECT lets the loop go on after a failure, so one run shows all the cases whose line has
    // changed.
    for (const Case& c : cases) {
        const std::string report = c.check();
        // The line has to be somewhere in the report; other lines beside it are allowed, since one
        // fault can lead to others.
        EXPECT_NE(report.find(c.expected), std::string::npos)
            << c.what << "\n  expected: " << c.expected << "\n  report:\n"
            << report;
    }
}

TEST_F(ContentGateTest, AFolderWithoutABuildListHasNothingToPlay) {
    const std::string empty = testing::TempDir() + "/overhawk_no_build_list";
    // Raises no error when the folder is left from an earlier run. Nothing is ever written into
    // it, so it stays empty.
    std::filesystem::create_directories(empty);
    app::Options options;
    options.quiet = true;
    const app::CheckedContent content = app::LoadCheckedContent(options, empty);
    EXPECT_NE(
        content.report.ToString().find("build.json: the content folder has no build list: nothing could be played"),
        std::string::npos)
        << content.report.ToString();
    // googletest calls this by itself only once for the suite, so it has to be called by hand
    // after a load from another folder.
    SetUpTestSuite();  // the game's content again, for the other tests
}

}  // namespace
