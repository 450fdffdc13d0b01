/*
 * Loads the data folder and an optional scene file, runs the registered rules on them and gathers
 * the problems in one report. LoadCheckedContent sets the order: rules, boot, scene file, then
 * CheckContentOnce. That last step compares a stamp of the program and the JSON files with the one
 * kept from a passed check, and skips the rules when they match. The scene file's scene name lives
 * in one process-wide string that the battle rule reads, so it must be set before the check runs.
 */
#include "ContentGate.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "Boot.h"
#include "battle/GameManager.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/SaveFile.h"

namespace app {
namespace {

// The scene a --scene-file brings: played as a battle although its name is not "Level N".
std::string& SceneFileScene() {
    // Handed out by reference, so callers read and set the same string. Empty means that no scene
    // file's scene is in play.
    static std::string name;
    return name;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts are needed because tolower is undefined for negative values, which a
               // plain char can hold for non-ASCII bytes.
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// Accepts "Level 12" but not "Level 0", "Level -3", "Level 3b" or a bare "Level ". The number must
// run to the end of the name, and one too large for an int fails through ec.
bool IsLevelName(std::string_view name) {
    if (name.rfind("Level ", 0) != 0) return false;
    int n = 0;
    const char* e = name.data() + name.size();
    auto [p, ec] = std::from_chars(name.data() + 6, e, n);
    return ec == std::errc() && p == e && n > 0;
}

// Searches depth first and stops at the first manager found, so it may sit anywhere under a root.
// The object passed in must not be null.
bool HasGameManager(engine::GameObject* go) {
    if (go->GetComponent<game::GameManager>()) return true;
    for (engine::Transform* child : go->transform().Children())
        if (HasGameManager(child->gameObject())) return true;
    return false;
}

// A scene played as a battle needs the game manager that runs it; without one the battle
// could only stop at the time cap.
void CheckBattleHasGameManager(const engine::CheckedScene& scene, engine::ContentReport& report) {
    // A scene counts as a battle in two ways: it is the scene file's scene, compared without
    // regard to case, or it has a level name and a build index. A level name alone is not enough.
    const bool battle = (!SceneFileScene().empty() && SameName(scene.name, SceneFileScene())) ||
                        (IsLevelName(scene.name) && engine::SceneManager::GetBuildIndexByName(scene.name) >= 0);
    if (!battle) return;
    for (engine::GameObject* root : scene.roots)
        if (HasGameManager(root)) return;
    report.Add(scene.file, "scene '" + scene.name + "'", {}, "a battle scene needs a GameManager");
}

constexpr const char* kCheckedFile = "content-checked";

// One line per thing a check's verdict rests on: the program (its rules) and every content
// file by path, size and time of change (to the nanosecond where the file system keeps it).
std::string Stamp(const std::filesystem::path& file, const std::string& shown) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // A file whose size can't be read gets a line of its own instead of an exception, so its later
    // return changes the stamp too.
    if (ec) return shown + " missing\n";
    const auto time = std::filesystem::last_write_time(file, ec);
    return shown + " " + std::to_string(size) + " " + std::to_string(time.time_since_epoch().count()) + "\n";
}

std::string ContentStamp(const std::string& dataDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(dataDir, ec);
    // The root path is part of the stamp, so the same files in another folder are checked anew. On
    // Linux /proc/self/exe leads to the running program, so a rebuilt one no longer matches.
    std::string out = "overhawk content check 1\n" + Stamp("/proc/self/exe", "program") + root.string() + "\n";
    std::vector<fs::path> paths;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
    // Directory iteration has no fixed order; without the sort, unchanged files could give a
    // different stamp.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) out += Stamp(p, p.lexically_relative(root).generic_string());
    return out;
}

// A file that can't be opened gives an empty string, which CheckContentOnce takes as no earlier
// check.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line where two stamps differ, for the log.
std::string FirstChange(const std::string& was, const std::string& now) {
    std::istringstream a(was), b(now);
    std::string la, lb;
    while (true) {
        // Both stamps are read in step, one line each per turn. If "a.json 10 5" became "a.json 12
        // 9", the answer is "a.json", the part before the first space.
        const bool ha = bool(std::getline(a, la)), hb = bool(std::getline(b, lb));
        if (!ha && !hb) return {};
        if (!hb) return la.substr(0, la.find(' ')) + " (gone)";
        if (!ha || la != lb) return lb.substr(0, lb.find(' '));
    }
}

// A passed check is remembered in the save folder; a run without one checks every time.
std::string CheckedFilePath(const Options& o) {
    // An empty path turns remembering off. A scene file may lie outside the data folder, where the
    // stamp doesn't cover it.
    if (engine::SaveFiles::InMemory() || !o.sceneFile.empty() || o.checkContent) return {};
    return engine::SaveFiles::PathOf(kCheckedFile);
}

void RememberChecked(const std::string& path, const std::string& stamp) {
    // Written aside and renamed, so a cut write leaves no half stamp that could match.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << stamp;
        // Flushing here brings a failed write to light before the rename, so the earlier result
        // stays in place. The inner block closes the stream before the file is moved.
        if (!out.flush()) {
            engine::Log::Warning("The content check's result could not be kept in {}", path);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) engine::Log::Warning("The content check's result could not be kept in {}: {}", path, ec.message());
}

}  // namespace

bool CheckContentOnce(const Options& o, const std::string& dataDir, engine::ContentReport& report) {
    RegisterContentRules();
    const std::string path = CheckedFilePath(o);
    std::string stamp;
    // Problems found while loading leave the stamp empty, which rules out both the skip here and
    // the saving below.
    if (!path.empty() && engine::AssetDatabase::Problems().empty()) {
        stamp = ContentStamp(dataDir);
        const std::string was = ReadWhole(path);
        if (was == stamp) {
            report = {};
            return true;
        }
        if (!was.empty())
            engine::Log::Info("Content changed since its last check ({}): checking all of it", FirstChange(was, stamp));
    }
    report = engine::CheckContentFrom(0);
    // Only a passed check is kept, so failing content is checked and reported again at the next
    // start.
    if (report.ok() && !stamp.empty()) RememberChecked(path, stamp);
    return false;
}

void RegisterContentRules() {
    // Both public entry points call this, and a second run would add the scene rule twice.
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
    // Clears the name left by an earlier call, which would otherwise still mark that scene as a
    // battle.
    SceneFileScene().clear();
    std::string bootError;  // the same problems come back in the report
    game::Boot(dataDir, o.seed, bootError);

    if (!o.sceneFile.empty()) {
        std::string text, error;
        std::error_code ec;
        const fs::path file = fs::weakly_canonical(o.sceneFile, ec);
        const fs::path data = fs::weakly_canonical(dataDir, ec);
        // Paths are compared by whole components: for /g/data, the file /g/data/x/a.json is
        // inside, while /g/data2/a.json is not. Both are made canonical first, so links and ".."
        // don't mislead the test.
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
            // A scene already loaded is only marked as the battle, not added again. If the name is
            // missing or unknown to the database, the text goes in as an outside file would.
            if (!name.empty() && engine::AssetDatabase::HasScene(name))
                SceneFileScene() = name;
            else
                name = AddBattleSceneFile(o.sceneFile, text);
        } else {
            name = AddBattleSceneFile(o.sceneFile, text);
        }
        out.sceneName = name;
    }
    CheckContentOnce(o, dataDir, out.report);
    // Reported only when nothing else is wrong, since another problem in the file may already
    // explain the missing name.
    if (!o.sceneFile.empty() && out.sceneName.empty() && out.report.ok())
        out.report.Add(o.sceneFile, {}, "scene", "a scene file needs its scene name");
    return out;
}

void PrintProblems(const engine::ContentReport& report) {
    std::fprintf(stderr, "%s", report.ToString().c_str());
    std::fprintf(stderr, "overhawk: content check failed: %zu problems\n", report.problems.size());
}

}  // namespace app
