/*
 * Queues requests to load a scene and carries them out when ProcessPending runs. A request looks
 * its name up in the build list and leaves an operation in one shared state, so the running scene
 * is untouched until then. Prepare has the installed source read the scene, and Activate replaces
 * the active scene and builds the new one into it. A plain load goes through both in one call,
 * while an asynchronous one waits between them until a later frame and its caller allow
 * activation.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct State {
    std::vector<std::string> buildList;
    SceneSource source;
    std::shared_ptr<AsyncOperation> pendingSync;  // a plain LoadScene, also an operation
    std::vector<std::shared_ptr<AsyncOperation>> pendingAsync;
};

// Created on the first call, so static initialisers elsewhere can use it whatever order they run
// in.
State& St() {
    static State s;
    return s;
}

// The size check comes first because std::equal reads as many characters of b as a has. The casts
// keep bytes above 127 from reaching tolower as negative values, which is undefined.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

std::shared_ptr<AsyncOperation> MakeOp(std::string_view name) {
    const int index = SceneManager::GetBuildIndexByName(name);
    if (index < 0) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been added to the build settings", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The build list's spelling is kept, not the caller's: a request for "LEVEL1" against "Level1"
    // hands "Level1" to the source.
    op->name = St().buildList[size_t(index)];
    op->buildIndex = index;
    return op;
}

bool Prepare(AsyncOperation& op) {
    State& s = St();
    std::string error = "no scene source installed";
    if (s.source) op.prepared = s.source(op.name, error);
    if (!op.prepared) {
        op.failed = true;
        op.error = error;
        op.isDone = true;
        Log::Error("Scene '{}' could not be loaded: {}", op.name, error);
        SceneManager::loadFailed.Raise(op.error);
        op.completed.Raise(op);
        return false;
    }
    op.progress = 0.9f;
    // Read at frame 10, an asynchronous load can activate from frame 11 on.
    op.readyFrame = Time::frameCount;
    return true;
}

void Activate(AsyncOperation& op) {
    World& w = World::Get();
    // Copied, as ReplaceActiveScene destroys the old scene and its name with it.
    const std::string previous = w.ActiveScene() ? w.ActiveScene()->name() : std::string();
    Scene* scene = w.ReplaceActiveScene(op.name, op.buildIndex);
    std::string error;
    bool ok;
    {
        ConstructionBatch batch;
        ok = op.prepared->Build(error);
    }
    op.prepared.reset();
    // The old scene is already gone, so a failed build leaves the new one active with whatever it
    // created, and activeSceneChanged and completed still follow.
    if (!ok) {
        op.failed = true;
        op.error = error;
        Log::Error("Scene '{}' could not be built: {}", op.name, error);
        SceneManager::loadFailed.Raise(op.error);
    }
    op.progress = 1.f;
    op.isDone = true;
    SceneManager::activeSceneChanged.Raise(previous, *scene);
    op.completed.Raise(op);
}

}  // namespace

Event<const std::string&, Scene&> SceneManager::activeSceneChanged;
Event<const std::string&> SceneManager::loadFailed;

void SceneManager::SetBuildList(std::vector<std::string> names) {
    St().buildList = std::move(names);
}
const std::vector<std::string>& SceneManager::BuildList() {
    return St().buildList;
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& list = St().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (EqualsIgnoreCase(list[i], name)) return int(i);
    return -1;
}

void SceneManager::SetSceneSource(SceneSource source) {
    St().source = std::move(source);
}

bool SceneManager::LoadScene(std::string_view name) {
    auto op = MakeOp(name);
    if (!op) return false;
    St().pendingSync = std::move(op);  // the last request of a frame wins
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const auto& list = St().buildList;
    if (buildIndex < 0 || size_t(buildIndex) >= list.size()) {
        Log::Error("Scene with build index {} couldn't be loaded: the build list has {} scenes", buildIndex,
                   list.size());
        return false;
    }
    return LoadScene(list[size_t(buildIndex)]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = MakeOp(name);
    if (op) St().pendingAsync.push_back(op);
    return op;
}

Scene& SceneManager::GetActiveScene() {
    return *World::Get().ActiveScene();
}

bool SceneManager::HasPending() {
    return St().pendingSync || !St().pendingAsync.empty();
}

void SceneManager::ProcessPending() {
    State& s = St();
    if (s.pendingSync) {
        // Taken out first, so a LoadScene called from a handler is stored for the next call.
        auto op = std::move(s.pendingSync);
        s.pendingSync.reset();
        if (Prepare(*op)) Activate(*op);
    }
    // Asynchronous loads: read during the frame after the request, activate once allowed (and
    // never in the same frame they became ready, so a caller sees progress 0.9 at least once).
    for (size_t i = 0; i < s.pendingAsync.size();) {
        auto op = s.pendingAsync[i];
        if (!op->prepared && !op->failed) {
            if (!Prepare(*op)) {
                s.pendingAsync.erase(s.pendingAsync.begin() + long(i));
                continue;
            }
        }
        if (op->allowSceneActivation && op->readyFrame < Time::frameCount) {
            // Removed before activation, since handlers may append requests; the local pointer
            // keeps the operation alive.
            s.pendingAsync.erase(s.pendingAsync.begin() + long(i));
            Activate(*op);
            continue;
        }
        ++i;
    }
}

// The build list and the source survive; waiting operations are dropped without raising completed.
void SceneManager::Reset() {
    State& s = St();
    s.pendingSync.reset();
    s.pendingAsync.clear();
    activeSceneChanged.Clear();
    loadFailed.Clear();
}

}  // namespace engine
