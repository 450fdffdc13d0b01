#pragma once
// Scene travel. Scenes are named in a build list (index 0 is the start-up page); loading one
// replaces the active scene at the end of the current frame, keeping DontDestroyOnLoad objects.
// How a scene's objects come to be is the business of whoever installs the scene source
// (the content loader); the core only sequences it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

// A scene read and checked, ready to be built into an empty scene.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
    // Creates the scene's objects (inside a ConstructionBatch the caller opens).
    virtual bool Build(std::string& error) = 0;
};

using SceneSource = std::function<std::unique_ptr<PreparedScene>(const std::string& name, std::string& error)>;

class AsyncOperation {
public:
    float progress = 0.f;  // 0.9 once the scene is read and waits for activation, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::string error;
    Event<AsyncOperation&> completed;

    // Loader state.
    std::string name;
    int buildIndex = -1;
    std::unique_ptr<PreparedScene> prepared;
    int readyFrame = -1;
};

class SceneManager {
public:
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    // Case-insensitive; -1 when the name is not in the build list.
    static int GetBuildIndexByName(std::string_view name);
    static void SetSceneSource(SceneSource source);

    // Takes effect at the end of this frame. Unknown names are logged and ignored.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    static Scene& GetActiveScene();
    // (previous active scene name, new active scene)
    static Event<const std::string&, Scene&> activeSceneChanged;
    // Raised when a scene could not be loaded (with the reason).
    static Event<const std::string&> loadFailed;

    static void ProcessPending();  // frame loop, end of frame
    static bool HasPending();
    static void Reset();
};

}  // namespace engine
