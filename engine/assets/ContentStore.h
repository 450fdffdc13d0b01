#pragma once
// Inside engine/assets only: the parsed content behind AssetDatabase, and the builder that
// turns content objects into live GameObjects.

#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ContentProblem.h"
#include "engine/assets/JsonFields.h"

namespace engine {

class GameObject;
class Transform;

namespace content {

// Deepest object tree a scene or template may build (children and templates within templates
// together), so every walk over a built tree stays shallow.
inline constexpr int kMaxObjectDepth = 32;

enum class FileKind { ByName, Scene };

struct File {
    std::string path;  // as shown in messages
    Json root;
    bool validated = false;
    // A scene file of the data folder is indexed by its header at start-up and parsed when its
    // scene is first loaded or checked: this is where it is read from until then.
    std::string deferredFrom;
};

struct Template {
    std::string address;
    const File* file;
    const Json* object;
};

struct SceneFile {
    std::string name;
    const File* file;
    const Json* objects;  // array; null until the file is parsed (see Store::ParseScene)
};

struct Asset {
    std::string address;
    std::string type;
    const File* file;
    const Json* fields;  // may be null
    std::unique_ptr<DataAsset> object;
    bool linked = false;
};

struct Store {
    std::deque<File> files;
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, size_t, std::less<>> assetIndex;
    std::deque<Asset> assets;
    std::vector<DataAsset*> assetList;
    std::deque<SceneFile> scenes;
    std::vector<std::string> buildList;
    std::string buildListFile;
    std::vector<ContentProblem> problems;
    bool dirty = false;       // files added since the last Link
    size_t scenesParsed = 0;  // scene files parsed since the last Clear (deferred ones included)

    const Template* FindTemplate(std::string_view address) const;
    const Asset* FindAsset(std::string_view address) const;
    const SceneFile* FindScene(std::string_view name) const;
    // Parses and indexes one file (see AssetDatabase::AddFile); false if it had problems.
    // `kind` ByName decides by the path's ending.
    bool AddFile(const std::string& path, std::string_view text, FileKind kind = FileKind::ByName);
    // A scene file of the data folder (`text` read from `diskPath`): indexed by the scene name
    // at its head, parsed later; a file whose head is not `{"scene": "...",` is parsed now.
    bool AddDeferredSceneFile(const std::string& path, const std::string& diskPath, std::string_view text);
    // Parses a deferred scene file now (reading it again) and checks its structure; false when
    // it has problems (they are in `problems`, naming the file). A parsed scene returns at once.
    bool ParseScene(const SceneFile& scene);
    // ParseScene for every scene of the files from `firstFile` on.
    void ParseScenesFrom(size_t firstFile);

    // What has been added so far, to take back later files (the fuzzers check one file at a
    // time against the game's own content without reading it again).
    struct Mark {
        size_t files, assets, scenes, problems;
    };
    Mark Checkpoint() const { return {files.size(), assets.size(), scenes.size(), problems.size()}; }
    void Rollback(const Mark& m);
    void Clear();
    // Reads pending data assets and checks the structure of new files.
    void Link();
    bool FileHasProblems(const File* file) const;
};

Store& TheStore();  // linked on every access through AssetDatabase

// The ids of one scene file or one template copy, and the template copies made in it by their
// id: "@copy.inner" reaches the object with id "inner" inside the copy with id "copy".
struct IdScope {
    std::unordered_map<std::string_view, GameObject*> ids;
    std::unordered_map<std::string_view, const IdScope*> copies;
    std::string_view templateAddress;  // empty in a scene
};

// Resolves references of content read in one id scope. With no scope, only "$address"
// references resolve.
class ScopeResolver final : public ReferenceResolver {
public:
    ScopeResolver(const IdScope* scope, std::string_view scopeName) : scope_(scope), scopeName_(scopeName) {}
    bool Resolve(std::string_view text, Fields::RefKind kind, Fields::Accepts accepts, Object*& out,
                 std::string& error) const override;
    bool CheckAddress(std::string_view address, bool asset, std::string& error) const override;
    // Data assets are written as "$address"; objects cannot be (null).
    bool Describe(Object* target, std::string& text) const override;

private:
    const IdScope* scope_;
    std::string_view scopeName_;  // "this template", "this file"
};

// Builds content objects in two passes: objects and components first (in file order, parents
// before children), then every component's fields, so references in any direction resolve.
// A template copy may carry "overrides": patches of the objects inside it by their path of
// names from the copy ("HudCanvas/SafeArea"), read in the scope the copy is written in, after
// the template's own fields, so they win.
// The caller holds the ConstructionBatch, so no script runs before the fields are set.
class ObjectBuilder {
public:
    explicit ObjectBuilder(std::vector<ContentProblem>& problems) : problems_(problems) {}
    GameObject* BuildTemplate(const Template& t, Transform* parent);
    void BuildScene(const SceneFile& scene, std::vector<GameObject*>& roots);
    void ReadFields();

private:
    struct Scope {
        const File* file;
        std::string templateAddress;  // empty in a scene
        IdScope ids;
    };
    struct Job {
        Component* component;
        const Json* fields;
        const Scope* scope;
        std::string object;  // for messages
    };
    GameObject* Build(const Json& o, Transform* parent, Scope& scope, int depth);
    GameObject* BuildTemplateAt(const Template& t, Transform* parent, int depth, Scope** made = nullptr);
    // The parts an object and a patch share: tag, layer, active, transform, components (the
    // n-th entry of a type patches the n-th of the first `inherited` components) and children.
    void Apply(const Json& o, GameObject* go, size_t inherited, Scope& scope, const std::string& desc, int depth);
    void ApplyOverrides(const Json& overrides, GameObject* copy, const Template& t, Scope& scope,
                        const std::string& desc, int depth);
    Scope& NewScope(const File* file, std::string templateAddress);

    std::vector<ContentProblem>& problems_;
    std::deque<Scope> scopes_;
    std::vector<Job> jobs_;
    std::vector<const Template*> templateStack_;
};

// "object 'Turret' (id t)", prefixed by "template 'Humvee', " inside a template.
std::string DescribeObject(const Json& o, std::string_view templateAddress);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// An address usable as a file name inside the data folder: not empty, no '/', '\\', ':', ".."
// or control characters.
bool IsPlainName(std::string_view name);

}  // namespace content
}  // namespace engine
