/*
 * Reads the content folder's JSON files into one shared store and answers look-ups by address or
 * scene name from it. Loading gathers problems rather than stopping at the first, so one bad file
 * leaves the others usable. Look-ups of data assets and problems link the store first, while
 * template and scene names are answered straight from its index. A scene request passes through
 * two gates: the source callback checks the scene and the templates it uses, then the prepared
 * scene builds the objects and refuses them if building reports problems.
 */
#include "engine/assets/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"

namespace engine {

using content::Store;
using content::TheStore;

namespace {

// Enough for `{"scene": "name",` with any sensible name.
constexpr size_t kSceneHeadBytes = 4096;

// Goes through Link before handing out the store, so files added one by one since the last look-up
// are taken into account.
Store& Linked() {
    Store& s = TheStore();
    s.Link();
    return s;
}

// A scene whose file, or a template it uses, has problems is refused before the current
// scene is replaced.
bool UsesBrokenContent(const Store& s, const Json& o, std::set<const content::Template*>& seen, int depth = 0) {
    // Walks an object, the templates it names and its children, stopping at the first broken one.
    if (!o.is_object()) return false;
    // Nesting deeper than the limit counts as broken, which also bounds the recursion.
    if (depth > content::kMaxObjectDepth) return true;
    // The first character is the reference mark: "$Unit_Humvee" looks up "Unit_Humvee". A lone
    // mark has no address after it and is passed over.
    if (auto t = o.find("template"); t != o.end() && t->is_string() && t->get_ref<const std::string&>().size() > 1) {
        const content::Template* tpl = s.FindTemplate(std::string_view(t->get_ref<const std::string&>()).substr(1));
        // A template enters `seen` before its own object is walked, so one that leads back to
        // itself ends here instead of recursing. Skipping a repeat hides nothing, because a broken
        // template ends the whole walk at once.
        if (tpl && seen.insert(tpl).second &&
            (s.FileHasProblems(tpl->file) || UsesBrokenContent(s, *tpl->object, seen, depth + 1)))
            return true;
    }
    if (auto c = o.find("children"); c != o.end() && c->is_array())
        for (const Json& child : *c)
            if (UsesBrokenContent(s, child, seen, depth + 1)) return true;
    return false;
}

// Holds the name, not the entry: content may be reloaded while an asynchronous load waits.
class ContentScene final : public PreparedScene {
public:
    explicit ContentScene(std::string name) : name_(std::move(name)) {}

    bool Build(std::string& error) override {
        // The name is looked up afresh, since a reload may have removed the scene after the source
        // callback accepted it.
        Store& s = Linked();
        const content::SceneFile* scene = s.FindScene(name_);
        if (!scene) {
            error = "no scene file defines scene '" + name_ + "'";
            return false;
        }
        // After a reload the entry can be an unparsed one again, so it is parsed here before the
        // builder uses it.
        s.ParseScene(*scene);
        std::vector<ContentProblem> problems;
        std::vector<GameObject*> roots;
        content::ObjectBuilder builder(problems);
        builder.BuildScene(*scene, roots);
        builder.ReadFields();
        if (problems.empty()) return true;
        // Refuse the broken scene: nothing of it wakes up, and it goes at the end of the frame.
        for (GameObject* root : roots) {
            root->SetActive(false);
            Destroy(root);
        }
        error = std::to_string(problems.size()) + " content problem(s):\n" + ToString(problems);
        return false;
    }

private:
    std::string name_;
};

}  // namespace

// The text in `error` has no subject, so that it reads on from the file's path in a message.
bool ReadContentFile(const std::string& path, std::string& text, std::string& error, size_t headBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        error = "cannot be read: no such file";
        return false;
    }
    // A device or a pipe would be read until memory runs out, or block for ever.
    if (!fs::is_regular_file(st)) {
        error = "is not a regular file";
        return false;
    }
    const uintmax_t size = fs::file_size(path, ec);
    // The cap applies to the whole file even when only its head is wanted. When the size query
    // fails, `size` is meaningless and `ec` supplies the message.
    if (ec || size > kMaxJsonBytes) {
        error = ec ? "cannot be read: " + ec.message()
                   : "is larger than " + std::to_string(kMaxJsonBytes >> 20) + " MiB, the most a content file may be";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    // Read at most the cap: a file that grows while it is read is cut, and then fails to parse.
    text.resize(std::min(size_t(size), headBytes));
    // With `headBytes` 4096, a 10,000-byte scene gives 4096 bytes and a 900-byte one gives 900. If
    // the file shrank meanwhile, the count really read trims the text, leaving no padding of zero
    // bytes.
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(in.gcount()));
    return true;
}

namespace detail {
DataAsset* FindDataAsset(std::string_view address) {
    return AssetDatabase::GetAsset(address);
}
}  // namespace detail

// Only a missing folder returns early. True does not vouch for the bodies of deferred scenes,
// which are still unparsed at this point.
bool AssetDatabase::Load(const std::string& dataDir) {
    namespace fs = std::filesystem;
    Clear();
    Store& s = TheStore();
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(dataDir), ec);
    // Messages name files from the folder's own name down: for "../game/data", the file
    // levels/a.json is shown as "data/levels/a.json". A root with no last name, such as "/", falls
    // back to the text passed in.
    std::string shown = root.filename().string();
    if (shown.empty()) shown = dataDir;
    if (ec || !fs::is_directory(root, ec)) {
        s.problems.push_back(ContentProblem{dataDir, {}, {}, "content folder not found"});
        return false;
    }
    std::vector<fs::path> paths;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
    // Directory order is unspecified; sorting makes the load order, and so the order of assets and
    // problems, the same on each run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        const std::string rel = shown + "/" + p.lexically_relative(root).generic_string();
        std::string text, error;
        // A scene file is indexed by its head now and parsed when its scene is first needed.
        const bool scene = rel.ends_with(".scene.json");
        if (!ReadContentFile(p.string(), text, error, scene ? kSceneHeadBytes : SIZE_MAX))
            s.problems.push_back(ContentProblem{rel, {}, {}, error});
        else if (scene)
            s.AddDeferredSceneFile(rel, p.string(), text);
        else
            AddFile(rel, text);
    }
    // Can be judged only once the whole folder has been read.
    if (s.buildListFile.empty())
        s.problems.push_back(ContentProblem{
            shown + "/build.json", {}, {}, "the content folder has no build list: nothing could be played"});
    // Linking comes before the test so that what it reports counts in the result.
    s.Link();
    return s.problems.empty();
}

bool AssetDatabase::AddFile(const std::string& path, std::string_view text) {
    return TheStore().AddFile(path, text);
}

// The scene is recognised by the list growing: if 12 scenes become 13, the last one's name is
// given. The name is set apart from the result, so a file with problems can still yield one.
bool AssetDatabase::AddSceneFile(const std::string& path, std::string_view text, std::string* sceneName) {
    Store& s = TheStore();
    const size_t scenes = s.scenes.size();
    const bool ok = s.AddFile(path, text, content::FileKind::Scene);
    if (sceneName) *sceneName = s.scenes.size() > scenes ? s.scenes.back().name : std::string();
    return ok;
}

// Links first, so that problems of the files already added fall before the mark and are not taken
// back with later ones.
AssetDatabase::Mark AssetDatabase::Checkpoint() {
    const Store& s = Linked();
    return Mark{s.files.size(), s.assets.size(), s.scenes.size(), s.problems.size(), s.buildList, s.buildListFile};
}

// The counts fit only the load they were taken from, so no Clear or Load may come between. The
// build list is restored from a full copy, because a later file may replace it and a count could
// not bring it back.
void AssetDatabase::Rollback(const Mark& mark) {
    Store& s = TheStore();
    s.Rollback(content::Store::Mark{mark.files, mark.assets, mark.scenes, mark.problems});
    s.buildList = mark.buildList;
    s.buildListFile = mark.buildListFile;
}

void AssetDatabase::Clear() {
    TheStore().Clear();
}

const std::vector<ContentProblem>& AssetDatabase::Problems() {
    return Linked().problems;
}

// The pointer is borrowed: the store keeps the object.
DataAsset* AssetDatabase::GetAsset(std::string_view address) {
    const content::Asset* a = Linked().FindAsset(address);
    return a ? a->object.get() : nullptr;
}

const std::vector<DataAsset*>& AssetDatabase::Assets() {
    return Linked().assetList;
}

// Searches the assets one by one, so it is slower than a look-up by address.
std::string_view AssetDatabase::AddressOf(const DataAsset* asset) {
    for (const content::Asset& a : Linked().assets)
        if (a.object.get() == asset) return a.address;
    return {};
}

bool AssetDatabase::HasTemplate(std::string_view address) {
    return TheStore().FindTemplate(address) != nullptr;
}

std::vector<std::string> AssetDatabase::TemplateAddresses() {
    std::vector<std::string> out;
    for (const auto& [address, t] : TheStore().templates) out.push_back(address);
    return out;
}

bool AssetDatabase::HasScene(std::string_view name) {
    return TheStore().FindScene(name) != nullptr;
}

std::vector<std::string> AssetDatabase::SceneNames() {
    std::vector<std::string> out;
    for (const auto& s : TheStore().scenes) out.push_back(s.name);
    return out;
}

size_t AssetDatabase::ScenesParsed() {
    return TheStore().scenesParsed;
}

const std::vector<std::string>& AssetDatabase::BuildList() {
    return TheStore().buildList;
}

// An empty build list leaves the SceneManager's present one alone. The callback captures nothing
// and asks the store at each request, so it serves content loaded after it was installed.
void AssetDatabase::InstallSceneSource() {
    if (!TheStore().buildList.empty()) SceneManager::SetBuildList(TheStore().buildList);
    SceneManager::SetSceneSource([](const std::string& name, std::string& error) -> std::unique_ptr<PreparedScene> {
        Store& s = Linked();
        const content::SceneFile* scene = s.FindScene(name);
        if (!scene) {
            error = "no scene file defines scene '" + name + "'";
            return nullptr;
        }
        std::set<const content::Template*> seen;
        // Parsing comes first because the loop reads the parsed objects; a failed parse sets
        // `broken` and the loop never touches them. `seen` is shared by all the roots, so a
        // template used by several is walked once.
        bool broken = !s.ParseScene(*scene);
        for (size_t i = 0; !broken && i < scene->objects->size(); ++i)
            broken = UsesBrokenContent(s, (*scene->objects)[i], seen);
        if (broken) {
            error = "the content of scene '" + name + "' has problems (see the content check)";
            // Lists only problems of the scene's own file. When just a template is at fault, the
            // message stays at its first sentence.
            std::vector<ContentProblem> own;
            for (const ContentProblem& p : s.problems)
                if (p.file == scene->file->path) own.push_back(p);
            if (!own.empty()) error += ":\n" + ToString(own);
            return nullptr;
        }
        // Passes on the name as the file spells it, since the request may differ in case.
        return std::make_unique<ContentScene>(scene->name);
    });
}

const ReferenceResolver& AssetDatabase::AddressResolver() {
    // Made at the first call and kept until the program ends, so callers may hold the reference.
    static const content::ScopeResolver resolver(nullptr, {});
    return resolver;
}

void AssetDatabase::PostCompletion(std::function<void()> fn) {
    MainThread::Post(std::move(fn));
}

}  // namespace engine
