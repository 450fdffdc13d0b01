// Start-up indexes the scene files and parses a scene when it is first loaded; the whole content
// check runs once per content version and is remembered in the save folder. Both on a copy of
// the game's own content, edited the way a modder or a broken install would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "Boot.h"
#include "ContentGate.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/platform/SaveFile.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetDatabase;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Replaces the first `from` in the file by `to`.
void Edit(const fs::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    WriteText(path, text.replace(at, from.size(), to));
}

class LazyContentTest : public ::testing::Test {
protected:
    // The game's content (not its sounds) copied to a folder of the same name.
    void SetUp() override {
        // One folder per case: ctest runs the cases side by side.
        root_ = fs::path(testing::TempDir()) /
                (std::string("overhawk_lazy_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        const fs::path from = fs::path(OVERHAWK_SOURCE_DIR) / "data";
        for (const auto& e : fs::recursive_directory_iterator(from))
            if (e.is_regular_file() && e.path().extension() != ".wav") {
                const fs::path to = Data() / e.path().lexically_relative(from);
                fs::create_directories(to.parent_path());
                fs::copy_file(e.path(), to);
            }
        app::RegisterContentRules();
    }
    void TearDown() override {
        engine::SaveFiles::SetFolder({});
        fs::remove_all(root_);
    }
    fs::path Data() const { return root_ / "data"; }
    fs::path Scene(int level) const { return Data() / "scenes" / ("Level" + std::to_string(level) + ".scene.json"); }

    void Boot() {
        std::string error;
        ASSERT_TRUE(game::Boot(Data().string(), 1, error)) << error;
    }
    // Loads the scene and runs frames until it is active; the load's error, if any.
    static std::string Load(const std::string& scene) {
        std::string error;
        engine::SceneManager::loadFailed.Add([&](const std::string& e) { error = e; });
        engine::SceneManager::LoadScene(scene);
        for (int i = 0; i < 3 && error.empty() && engine::SceneManager::GetActiveScene().name() != scene; ++i)
            engine::Engine::Step(1.f / 60.f);
        engine::SceneManager::loadFailed.Clear();
        return error;
    }
    // Boots again and runs the check as a player's start does; true when it was skipped.
    bool CheckOnce(engine::ContentReport& report) {
        Boot();
        app::Options options;
        options.quiet = true;
        return app::CheckContentOnce(options, Data().string(), report);
    }

    fs::path root_;
};

TEST_F(LazyContentTest, ALevelsSceneIsParsedWhenItIsFirstLoaded) {
    Boot();
    EXPECT_EQ(AssetDatabase::ScenesParsed(), 0u);
    for (int level = 1; level <= 10; ++level) EXPECT_TRUE(AssetDatabase::HasScene("Level " + std::to_string(level)));
    ASSERT_EQ(Load("Level 7"), "");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Level 7");
    EXPECT_EQ(AssetDatabase::ScenesParsed(), 1u);
    ASSERT_EQ(Load("Level 7"), "");  // again: parsed once
    EXPECT_EQ(AssetDatabase::ScenesParsed(), 1u);
}

TEST_F(LazyContentTest, ASceneChangedAfterStartUpIsRefusedAtItsLoadNamingFileAndField) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> edit;
        const char* expected;
    };
    const Case cases[] = {
        {"a field of the wrong type",
         [](const fs::path& f) { Edit(f, "\"sortingOrder\": 35", "\"sortingOrder\": \"high\""); },
         "data/scenes/Level1.scene.json: object 'GuideCanvas' (id btut_canvas), component Canvas, field "
         "sortingOrder: expected a whole number"},
        {"another scene's name now", [](const fs::path& f) { Edit(f, "\"Level 1\"", "\"Level 11\""); },
         "data/scenes/Level1.scene.json: field scene: the file no longer defines scene 'Level 1'"},
        {"cut short", [](const fs::path& f) { WriteText(f, ReadText(f).substr(0, 9000)); },
         "data/scenes/Level1.scene.json: "},
        {"an unknown key in an object", [](const fs::path& f) { Edit(f, "\"id\": \"rig\"", "\"idd\": \"rig\""); },
         "data/scenes/Level1.scene.json: object '$Battle_Rig', field idd: unknown key"},
    };
    const std::string good = ReadText(Scene(1));
    for (const Case& c : cases) {
        Boot();
        c.edit(Scene(1));
        const std::string error = Load("Level 1");
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << "\n  error: " << error;
        WriteText(Scene(1), good);
    }
}

TEST_F(LazyContentTest, TheWholeCheckRunsOncePerContentVersion) {
    engine::SaveFiles::SetFolder((root_ / "save").string());
    engine::ContentReport report;
    EXPECT_FALSE(CheckOnce(report));  // the first start checks everything
    EXPECT_TRUE(report.ok()) << report.ToString();
    EXPECT_TRUE(CheckOnce(report));  // the same files: skipped, and no scene parsed
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(AssetDatabase::ScenesParsed(), 0u);

    // An edited scene is checked again, and refused with its line at every start until mended.
    const std::string good = ReadText(Scene(4));
    Edit(Scene(4), "\"id\": \"rig\"", "\"id\": 4");
    const char* expected = "data/scenes/Level4.scene.json: object '$Battle_Rig', field id: expected a non-empty string";
    for (int start = 0; start < 2; ++start) {
        EXPECT_FALSE(CheckOnce(report));
        EXPECT_NE(report.ToString().find(expected), std::string::npos) << report.ToString();
    }
    WriteText(Scene(4), good);
    EXPECT_FALSE(CheckOnce(report));
    EXPECT_TRUE(report.ok()) << report.ToString();
    EXPECT_TRUE(CheckOnce(report));

    // A damaged record of the last check only means checking again.
    WriteText(root_ / "save" / "content-checked", "garbage");
    EXPECT_FALSE(CheckOnce(report));
    EXPECT_TRUE(report.ok()) << report.ToString();
    EXPECT_TRUE(CheckOnce(report));
}

}  // namespace
