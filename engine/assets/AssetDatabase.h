#pragma once
// The loaded content: every file under the data folder, read once and kept parsed. Scenes are
// indexed by scene name, templates and data assets by address (one address space for both).
// A scene file of the folder is indexed by the name at its head and parsed when its scene is
// first built or checked, so start-up does not read every level.
//
//     AssetDatabase::Load("data");                 // at start-up, after registering classes
//     AssetDatabase::InstallSceneSource();         // SceneManager builds scenes from the files
//     auto* soldier = AssetDatabase::Get<EntityForceData>("Soldier");
//
//     auto load = AssetDatabase::LoadAsync<LevelData>("Level_7");   // completes in a later frame
//     co_await Until([load] { return load->isDone(); });
//     if (load->status == LoadStatus::Succeeded) Use(load->result);
//
// Templates load the same way with LoadAsync<TemplateRef>; Instantiate (Instantiate.h) copies them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/ContentProblem.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Event.h"

namespace engine {

class ReferenceResolver;

enum class LoadStatus { Pending, Succeeded, Failed };

// An asynchronous load by address. The result and `completed` arrive on the main thread in a
// later frame than the request, never inside it. Subscribe a member (`completed.Add(this,
// &T::OnLoaded)`) so a handler whose object died meanwhile is skipped.
template <class T>
class AssetLoad {
public:
    using Result = std::conditional_t<std::is_same_v<T, TemplateRef>, TemplateRef, T*>;

    std::string address;
    LoadStatus status = LoadStatus::Pending;
    Result result{};
    std::string error;  // why it failed
    Event<AssetLoad&> completed;

    bool isDone() const { return status != LoadStatus::Pending; }
};

// Reads one content file whole (or its first `headBytes`): only a regular file (not a device or
// a pipe) of at most kMaxJsonBytes (JsonFields.h). False with the reason in `error` ("is not a
// regular file", ...).
bool ReadContentFile(const std::string& path, std::string& text, std::string& error, size_t headBytes = SIZE_MAX);

class AssetDatabase {
public:
    // Forgets what was loaded and reads every content file under `dataDir`, then checks
    // structure and reads every data asset's fields. False when any problem was found
    // (Problems() lists them; everything sound is still usable).
    static bool Load(const std::string& dataDir);
    // Adds one file's text (tests and tools). `path` names it in messages; a path ending in
    // ".scene.json" is a scene, "build.json" the build list, anything else a content file.
    static bool AddFile(const std::string& path, std::string_view text);
    // Adds a scene file whatever its name (`--scene-file`); `sceneName` gets the name of the
    // scene it defines, or "" when it defines none.
    static bool AddSceneFile(const std::string& path, std::string_view text, std::string* sceneName = nullptr);
    // Files added so far, to take back the files added after (a fuzzer or a test checks one
    // file at a time against the game's content without reading it all again).
    struct Mark {
        size_t files, assets, scenes, problems;
        std::vector<std::string> buildList;
        std::string buildListFile;
    };
    static Mark Checkpoint();
    static void Rollback(const Mark& mark);
    static void Clear();
    // Problems found while reading files and data assets (not those of building scenes).
    static const std::vector<ContentProblem>& Problems();

    static DataAsset* GetAsset(std::string_view address);
    template <class T>
    static T* Get(std::string_view address) {
        return dynamic_cast<T*>(GetAsset(address));
    }
    // Data assets in load order (files sorted by path, assets in file order).
    static const std::vector<DataAsset*>& Assets();
    template <class T>
    static std::vector<T*> GetAll() {
        std::vector<T*> out;
        for (DataAsset* a : Assets())
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    // Address of a loaded data asset ("" if it is not one).
    static std::string_view AddressOf(const DataAsset* asset);

    static bool HasTemplate(std::string_view address);
    static std::vector<std::string> TemplateAddresses();
    static bool HasScene(std::string_view name);  // case-insensitive
    static std::vector<std::string> SceneNames();
    // Scene files parsed since the last Load or Clear (a scene is parsed once, when first needed).
    static size_t ScenesParsed();
    // The build list of build.json (empty when there is none).
    static const std::vector<std::string>& BuildList();

    template <class T>
    static std::shared_ptr<AssetLoad<T>> LoadAsync(std::string_view address);

    // SceneManager builds scenes from the loaded scene files; the build list becomes build.json's.
    static void InstallSceneSource();

    // Resolves "$address" references to data assets and checks addresses (data assets and save
    // files use it; object references are refused).
    static const ReferenceResolver& AddressResolver();

private:
    static void PostCompletion(std::function<void()> fn);
};

template <class T>
std::shared_ptr<AssetLoad<T>> AssetDatabase::LoadAsync(std::string_view address) {
    auto load = std::make_shared<AssetLoad<T>>();
    load->address = std::string(address);
    PostCompletion([load] {
        if constexpr (std::is_same_v<T, TemplateRef>) {
            if (HasTemplate(load->address)) {
                load->result = TemplateRef{load->address};
                load->status = LoadStatus::Succeeded;
            } else {
                load->error = "no template at address '" + load->address + "'";
            }
        } else {
            DataAsset* asset = GetAsset(load->address);
            if (T* t = dynamic_cast<T*>(asset)) {
                load->result = t;
                load->status = LoadStatus::Succeeded;
            } else {
                load->error = asset ? "the asset at address '" + load->address + "' is not of the type asked for"
                                    : "no data asset at address '" + load->address + "'";
            }
        }
        if (load->status == LoadStatus::Pending) load->status = LoadStatus::Failed;
        load->completed.Raise(*load);
    });
    return load;
}

}  // namespace engine
