#include "ContentGate.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Boot.h"
#include "battle/GameManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace app {
namespace {

// The scene a --scene-file brings: played as a battle although its name is not "Level N".
std::string& SceneFileScene() {
    static std::string name;
    return name;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

bool IsLevelName(std::string_view name) {
    if (name.rfind("Level ", 0) != 0) return false;
    int n = 0;
    const char* e = name.data() + name.size();
    auto [p, ec] = std::from_chars(name.data() + 6, e, n);
    return ec == std::errc() && p == e && n > 0;
}

bool HasGameManager(engine::GameObject* go) {
    if (go->GetComponent<game::GameManager>()) return true;
    for (engine::Transform* child : go->transform().Children())
        if (HasGameManager(child->gameObject())) return true;
    return false;
}

// A scene played as a battle needs the game manager that runs it; without one the battle
// could only stop at the time cap.
void CheckBattleHasGameManager(const engine::CheckedScene& scene, engine::ContentReport& report) {
    const bool battle = (!SceneFileScene().empty() && SameName(scene.name, SceneFileScene())) ||
                        (IsLevelName(scene.name) && engine::SceneManager::GetBuildIndexByName(scene.name) >= 0);
    if (!battle) return;
    for (engine::GameObject* root : scene.roots)
        if (HasGameManager(root)) return;
    report.Add(scene.file, "scene '" + scene.name + "'", {}, "a battle scene needs a GameManager");
}

}  // namespace

void RegisterContentRules() {
    static bool done = false;
    if (done) return;
    done = true;
    game::RegisterGameClasses();
    game::AddGameContentRules();
    engine::AddSceneRule(CheckBattleHasGameManager);
}

std::string AddBattleSceneFile(const std::string& path, std::string_view text) {
    engine::AssetDatabase::AddSceneFile(path, text, &SceneFileScene());
    return SceneFileScene();
}

CheckedContent LoadCheckedContent(const Options& o, const std::string& dataDir) {
    namespace fs = std::filesystem;
    engine::Log::SetTimePrefix(o.logTime);
    engine::Log::SetQuiet(o.quiet);
    RegisterContentRules();
    CheckedContent out;
    SceneFileScene().clear();
    std::string bootError;  // the same problems come back in the report
    game::Boot(dataDir, o.seed, bootError);

    if (!o.sceneFile.empty()) {
        std::string text, error;
        std::error_code ec;
        const fs::path file = fs::weakly_canonical(o.sceneFile, ec);
        const fs::path data = fs::weakly_canonical(dataDir, ec);
        const auto [d, f] = std::mismatch(data.begin(), data.end(), file.begin(), file.end());
        const bool inDataDir = d == data.end();
        if (!engine::ReadContentFile(o.sceneFile, text, error)) {
            out.report.Add(o.sceneFile, {}, {}, error);
            return out;
        }
        std::string name;
        if (inDataDir) {
            // One of the game's own files: it is loaded already, as the folder reader saw it.
            engine::Json head;
            std::string ignored;
            if (engine::ParseJson(text, head, ignored) && head.is_object() && head.contains("scene") &&
                head["scene"].is_string())
                name = head["scene"].get<std::string>();
            if (!name.empty() && engine::AssetDatabase::HasScene(name))
                SceneFileScene() = name;
            else
                name = AddBattleSceneFile(o.sceneFile, text);
        } else {
            name = AddBattleSceneFile(o.sceneFile, text);
        }
        out.sceneName = name;
    }
    out.report = engine::CheckContentFrom(0);
    if (!o.sceneFile.empty() && out.sceneName.empty() && out.report.ok())
        out.report.Add(o.sceneFile, {}, "scene", "a scene file needs its scene name");
    return out;
}

void PrintProblems(const engine::ContentReport& report) {
    std::fprintf(stderr, "%s", report.ToString().c_str());
    std::fprintf(stderr, "overhawk: content check failed: %zu problems\n", report.problems.size());
}

}  // namespace app
