/*
 * Takes content files in, indexes their scenes, templates and data assets by name or address, and
 * checks them, collecting faults as problems instead of stopping. AddFile parses and indexes a
 * file at once; AddDeferredSceneFile notes only the scene's name when it can, and ParseScene reads
 * the rest when it is wanted. Link has to run after the files are added: it fills asset fields and
 * checks objects, which can refer to addresses in files added later. Index entries point into the
 * parsed Json held by the files, so a file must outlive them.
 */
#include "engine/assets/ContentStore.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ClassRegistry.h"

namespace engine::content {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Checks one content object (recursively) as the builder will read it; ids must be unique
// within the file.
class ObjectChecker {
public:
    // One checker serves one whole file: ids_ gathers the ids of its templates and its scene
    // objects together, so the same id in two of them clashes. The store, file and problem list
    // are held by reference and must outlive the checker.
    ObjectChecker(const Store& store, const File& file, std::vector<ContentProblem>& out)
        : store_(store), file_(file), out_(out) {}

    // `patch`: an override inside a template copy, which changes an object the template made
    // and so cannot rename it, give it an id or make it another template.
    void Check(const Json& o, std::string_view templateAddress, const std::string& where, int depth = 0,
               bool patch = false) {
        if (!o.is_object()) {
            Add(where, {}, "expected an object");
            return;
        }
        // This bounds the recursion whatever the file holds: children and overrides each go one
        // level deeper, and an object past the limit gets one problem and is not looked into.
        if (depth > kMaxObjectDepth) {
            Add(where, {}, fmt::format("objects nested deeper than {} levels", kMaxObjectDepth));
            return;
        }
        // A nameless object is named by its place.
        const bool named = !patch && (o.contains("name") || o.contains("template") || o.contains("id"));
        const std::string desc = named ? content::DescribeObject(o, templateAddress) : where;
        static const std::set<std::string, std::less<>> kKeys = {"id",       "name",       "tag",      "layer",
                                                                 "active",   "position",   "rotation", "scale",
                                                                 "template", "components", "children", "overrides"};
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!kKeys.count(it.key()))
                Add(desc, it.key(), "unknown key");
            else if (patch &&
                     (it.key() == "id" || it.key() == "name" || it.key() == "template" || it.key() == "overrides"))
                Add(desc, it.key(),
                    "an override cannot set \"" + it.key() + "\" (it changes an object the template made)");
        // Returns the value only when it is a non-empty string. An absent key gives null silently;
        // a wrong type or an empty string gives null and a problem, so the code below need not
        // report it again.
        auto str = [&](const char* key) -> const std::string* {
            auto it = o.find(key);
            if (it == o.end()) return nullptr;
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
                Add(desc, key, "expected a non-empty string");
                return nullptr;
            }
            return &it->get_ref<const std::string&>();
        };
        // A patch takes only the tag and the shared parts. Children listed in it are checked as
        // new objects, because CheckParts does not pass the patch flag on, so they need a name or
        // a template and may have an id.
        if (patch) {
            str("tag");
            CheckParts(o, templateAddress, desc, depth);
            return;
        }
        const std::string* id = str("id");
        const std::string* name = str("name");
        const std::string* tpl = str("template");
        str("tag");
        if (id && !ids_.insert(*id).second) Add(desc, "id", "id '" + *id + "' is used twice in this file");
        if (id && id->find('.') != std::string::npos)
            Add(desc, "id", "an id cannot contain '.' (\"@copy.id\" reaches into a template copy)");
        // The contains tests keep a bad "name" or "template", already reported by str, from being
        // reported again as missing.
        if (!name && !tpl && !o.contains("name") && !o.contains("template"))
            Add(desc, {}, "an object needs a \"name\" or a \"template\"");
        if (tpl) {
            // str lets no empty string through, so the first character exists. Dropping the '$'
            // gives the address: "$Tank" looks up "Tank".
            if ((*tpl)[0] != '$')
                Add(desc, "template", "expected \"$address\"");
            else if (!store_.FindTemplate(std::string_view(*tpl).substr(1)))
                Add(desc, "template",
                    store_.FindAsset(std::string_view(*tpl).substr(1))
                        ? "'" + tpl->substr(1) + "' is a data asset, not a template"
                        : "no template at address '" + tpl->substr(1) + "'");
        }
        // Each override is checked under the copy's description, ending for example in "override
        // 'Body/Gun'". Only the shape of the patch is tested; the path is not looked up in the
        // template here.
        if (auto ov = o.find("overrides"); ov != o.end()) {
            if (!tpl)
                Add(desc, "overrides", "only a template copy has overrides (of the objects inside it)");
            else if (!ov->is_object())
                Add(desc, "overrides", "expected an object of patches by path (\"Child/Grandchild\": {...})");
            else
                for (auto it = ov->begin(); it != ov->end(); ++it)
                    Check(*it, templateAddress, desc + ", override '" + it.key() + "'", depth + 1, true);
        }
        CheckParts(o, templateAddress, desc, depth);
    }

private:
    void CheckParts(const Json& o, std::string_view templateAddress, const std::string& desc, int depth) {
        if (auto it = o.find("layer");
            it != o.end() && !(it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31))
            Add(desc, "layer", "expected a layer number from 0 to 31");
        if (auto it = o.find("active"); it != o.end() && !it->is_boolean())
            Add(desc, "active", "expected true or false");
        Numbers(o, desc, "position", 3, 3);
        Numbers(o, desc, "rotation", 3, 4);
        Numbers(o, desc, "scale", 3, 3);

        if (auto comps = o.find("components"); comps != o.end()) {
            if (!comps->is_array()) {
                Add(desc, "components", "expected a list");
            } else {
                for (size_t i = 0; i < comps->size(); ++i) CheckComponent((*comps)[i], desc, i);
            }
        }
        if (auto children = o.find("children"); children != o.end()) {
            if (!children->is_array()) {
                Add(desc, "children", "expected a list");
            } else {
                for (size_t i = 0; i < children->size(); ++i)
                    Check((*children)[i], templateAddress, desc + ", children[" + std::to_string(i) + "]", depth + 1);
            }
        }
    }

    void Add(const std::string& object, std::string field, std::string message) {
        out_.push_back(ContentProblem{file_.path, object, std::move(field), std::move(message)});
    }

    // Tests for a list of lo to hi numbers and reports at most one problem. With 3 and 4, a
    // rotation of [0, 90, 0] or [0, 0, 0, 1] passes and [0, 90] fails; an absent key is fine.
    void Numbers(const Json& o, const std::string& desc, const char* key, size_t lo, size_t hi) {
        auto it = o.find(key);
        if (it == o.end()) return;
        bool ok = it->is_array() && it->size() >= lo && it->size() <= hi;
        for (size_t i = 0; ok && i < it->size(); ++i) ok = (*it)[i].is_number();
        if (!ok) {
            Add(desc, key,
                lo == hi ? "expected a list of 3 numbers"
                         : "expected Euler degrees [x, y, z] (or a quaternion [x, y, z, w])");
            return;
        }
        // Only numbers reach this loop. The test asks for "not within" rather than "greater than"
        // so that a NaN, which fails every comparison, is refused too.
        for (size_t i = 0; i < it->size(); ++i)
            if (const double d = (*it)[i].get<double>(); !(std::fabs(d) <= kMaxVectorElement)) {
                Add(desc, key,
                    fmt::format("element {} ({}) is out of range (-{} to {})", i, d, kMaxVectorElement,
                                kMaxVectorElement));
                return;
            }
    }

    // Faults are placed by paths such as "components[2].type", and a fault in one key does not
    // stop the tests of the others. Values inside "fields" are not looked at, only that it is an
    // object.
    void CheckComponent(const Json& c, const std::string& desc, size_t index) {
        const std::string field = "components[" + std::to_string(index) + "]";
        if (!c.is_object()) {
            Add(desc, field, "expected an object");
            return;
        }
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
                Add(desc, field + "." + it.key(), "unknown key");
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) {
            Add(desc, field + ".type", "expected the component's class name");
        } else {
            const std::string& t = type->get_ref<const std::string&>();
            // Being registered is not enough: a base class or interface is found by name too, but
            // Register sets createComponent only for concrete, default-constructible components.
            const ClassRegistry::ClassInfo* info = ClassRegistry::Find(t);
            if (!info)
                Add(desc, field + ".type", "unknown component type '" + t + "' (not registered)");
            else if (!info->createComponent)
                Add(desc, field + ".type", "'" + t + "' is not a component class that can be created");
        }
        if (auto f = c.find("fields"); f != c.end() && !f->is_object())
            Add(desc, field + ".fields", "expected an object of fields");
        if (auto e = c.find("enabled"); e != c.end() && !e->is_boolean())
            Add(desc, field + ".enabled", "expected true or false");
    }

    const Store& store_;
    const File& file_;
    std::vector<ContentProblem>& out_;
    std::set<std::string, std::less<>> ids_;
};

void AddProblem(Store& s, const std::string& file, std::string object, std::string field, std::string message) {
    s.problems.push_back(ContentProblem{file, std::move(object), std::move(field), std::move(message)});
}

std::string UsedBy(const Store& s, std::string_view address) {
    if (const auto* t = s.FindTemplate(address)) return "a template in " + t->file->path;
    if (const auto* a = s.FindAsset(address)) return "a data asset in " + a->file->path;
    return "?";
}

// Addresses also name files (a clip's sound is "sounds/<address>.wav"), so an address stays a
// plain name that cannot lead out of the data folder.
bool AddressSafe(Store& s, const File& f, const std::string& where, const std::string& address) {
    if (IsPlainName(address)) return true;
    AddProblem(s, f.path, where, "address",
               "address '" + address + "' must be a plain name (no '/', '\\', ':', '..' or control characters)");
    return false;
}

// Templates and data assets share one set of addresses, so "Tank" cannot be both. The first one
// indexed keeps the address; the caller leaves the later one out.
bool AddressFree(Store& s, const File& f, const std::string& where, const std::string& address) {
    if (!s.FindTemplate(address) && !s.FindAsset(address)) return true;
    AddProblem(s, f.path, where, "address", "address '" + address + "' is already used by " + UsedBy(s, address));
    return false;
}

// The top of a parsed scene file: its keys and its objects. Null when it is unusable.
const Json* SceneObjects(Store& s, const File& f) {
    const Json& root = f.root;
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "scene" && it.key() != "objects")
            AddProblem(s, f.path, {}, it.key(), "unknown key in a scene file");
    auto objects = root.find("objects");
    if (objects != root.end() && !objects->is_array()) {
        AddProblem(s, f.path, {}, "objects", "expected a list of objects");
        return nullptr;
    }
    // Static because the returned pointer outlives the call. A file without "objects" counts as an
    // empty scene, whereas null means that the key is unusable.
    static const Json kNoObjects = Json::array();
    return objects == root.end() ? &kNoObjects : &*objects;
}

// FindScene ignores case, so "Level1" and "level1" clash. The first definition stays.
bool SceneNameFree(Store& s, const File& f, const std::string& n) {
    if (const auto* other = s.FindScene(n)) {
        AddProblem(s, f.path, {}, "scene", "scene '" + n + "' is already defined by " + other->file->path);
        return false;
    }
    return true;
}

void IndexScene(Store& s, const File& f) {
    ++s.scenesParsed;
    const Json& root = f.root;
    const Json* objects = SceneObjects(s, f);
    auto name = root.find("scene");
    if (name == root.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        AddProblem(s, f.path, {}, "scene", "a scene file needs its scene name");
        return;
    }
    // No entry may get null objects here: ParseScene takes null to mean that the file has yet to
    // be read.
    if (!objects) return;
    const std::string& n = name->get_ref<const std::string&>();
    if (!SceneNameFree(s, f, n)) return;
    s.scenes.push_back(SceneFile{n, &f, objects});
}

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The scene name of a file that starts `{"scene": "Name",` (as the game's own scene files
// do), read without parsing the rest; false for any other head.
bool HeadSceneName(std::string_view text, std::string& name) {
    size_t i = 0;
    // Skips white space, then passes the word if it comes next. On a miss only the white space is
    // passed, so another word can be tried at the same place, as the last line of the function
    // does.
    auto take = [&](std::string_view word) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (text.substr(i, word.size()) != word) return false;
        i += word.size();
        return true;
    };
    if (!take("{") || !take("\"scene\"") || !take(":") || !take("\"")) return false;
    // Start is the opening quote, because ParseJson needs the whole string literal. In {"scene":
    // "L1", it is 10, the scan stops at the closing quote at 13, and substr(10, 4) gives the name
    // with its quotes. A backslash skips two characters, so an escaped quote does not end the
    // name.
    const size_t start = i - 1;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    // A backslash as the last character carries i past the size, hence >= and not ==.
    if (i >= text.size()) return false;
    ++i;
    Json value;
    std::string error;
    if (!ParseJson(text.substr(start, i - start), value, error) || !value.is_string()) return false;
    name = value.get<std::string>();
    return !name.empty() && (take(",") || take("}"));
}

// Creates the data assets and notes the templates of one file. An unusable entry is reported and
// skipped while the rest go on. Field values are not read here, as they may name addresses from
// files not yet added; Link reads them.
void IndexContent(Store& s, const File& f) {
    const Json& root = f.root;
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "assets" && it.key() != "templates")
            AddProblem(s, f.path, {}, it.key(),
                       "unknown key in a content file (expected \"assets\" and \"templates\")");
    if (auto assets = root.find("assets"); assets != root.end()) {
        if (!assets->is_array()) AddProblem(s, f.path, {}, "assets", "expected a list");
        for (size_t i = 0; assets->is_array() && i < assets->size(); ++i) {
            const Json& a = (*assets)[i];
            const std::string where = "assets[" + std::to_string(i) + "]";
            if (!a.is_object()) {
                AddProblem(s, f.path, where, {}, "expected an object");
                continue;
            }
            // This turns false for faults that spoil only the contents. Such an asset is still
            // indexed, but with null fields, so Link leaves the object as it was created and its
            // address can still be found.
            bool ok = true;
            for (auto it = a.begin(); it != a.end(); ++it)
                if (it.key() != "address" && it.key() != "type" && it.key() != "fields") {
                    AddProblem(s, f.path, where, it.key(), "unknown key");
                    ok = false;
                }
            auto address = a.find("address");
            auto type = a.find("type");
            auto fields = a.find("fields");
            if (address == a.end() || !address->is_string() || address->get_ref<const std::string&>().empty()) {
                AddProblem(s, f.path, where, "address", "a data asset needs an address");
                continue;
            }
            const std::string& addr = address->get_ref<const std::string&>();
            const std::string desc = "asset '" + addr + "'";
            if (type == a.end() || !type->is_string()) {
                AddProblem(s, f.path, desc, "type", "a data asset needs its class name");
                continue;
            }
            const std::string& t = type->get_ref<const std::string&>();
            if (fields != a.end() && !fields->is_object()) {
                AddProblem(s, f.path, desc, "fields", "expected an object of fields");
                ok = false;
            }
            std::unique_ptr<DataAsset> object = ClassRegistry::CreateAsset(t);
            if (!object) {
                const auto* info = ClassRegistry::Find(t);
                AddProblem(s, f.path, desc, "type",
                           info ? "'" + t + "' is not a data asset class"
                                : "unknown data asset type '" + t + "' (not registered)");
                continue;
            }
            if (!AddressSafe(s, f, desc, addr) || !AddressFree(s, f, desc, addr)) continue;
            object->SetName(addr);
            // The size before the push is the position the new asset is about to get: with 3
            // assets held, it is 3. assetList and assets must grow together, since Rollback cuts
            // both to one count.
            s.assetIndex.emplace(addr, s.assets.size());
            s.assetList.push_back(object.get());
            s.assets.push_back(Asset{addr, t, &f, ok && fields != a.end() ? &*fields : nullptr, std::move(object)});
        }
    }
    if (auto tpls = root.find("templates"); tpls != root.end()) {
        if (!tpls->is_array()) AddProblem(s, f.path, {}, "templates", "expected a list");
        for (size_t i = 0; tpls->is_array() && i < tpls->size(); ++i) {
            const Json& t = (*tpls)[i];
            const std::string where = "templates[" + std::to_string(i) + "]";
            if (!t.is_object()) {
                AddProblem(s, f.path, where, {}, "expected an object");
                continue;
            }
            for (auto it = t.begin(); it != t.end(); ++it)
                if (it.key() != "address" && it.key() != "object")
                    AddProblem(s, f.path, where, it.key(), "unknown key");
            auto address = t.find("address");
            auto object = t.find("object");
            if (address == t.end() || !address->is_string() || address->get_ref<const std::string&>().empty()) {
                AddProblem(s, f.path, where, "address", "a template needs an address");
                continue;
            }
            const std::string& addr = address->get_ref<const std::string&>();
            if (object == t.end() || !object->is_object()) {
                AddProblem(s, f.path, "template '" + addr + "'", "object", "a template needs its object");
                continue;
            }
            if (!AddressSafe(s, f, "template '" + addr + "'", addr) ||
                !AddressFree(s, f, "template '" + addr + "'", addr))
                continue;
            // Only a pointer into f.root is kept, so that tree must not change while the template
            // is indexed. Link checks the object later.
            s.templates.emplace(addr, Template{addr, &f, &*object});
        }
    }
}

// Replaces the list held so far, even when the new text is bad; text that does not parse or has no
// "scenes" list leaves it empty. Unusable entries are left out and the good ones keep their order.
void ReadBuildList(Store& s, const std::string& path, std::string_view text) {
    s.buildList.clear();
    s.buildListFile = path;
    Json root;
    if (std::string error; !ParseJson(text, root, error)) {
        AddProblem(s, path, {}, {}, error);
        return;
    }
    auto scenes = root.is_object() ? root.find("scenes") : root.end();
    if (!root.is_object() || scenes == root.end() || !scenes->is_array()) {
        AddProblem(s, path, {}, "scenes", "expected {\"scenes\": [scene names]}");
        return;
    }
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Json& n = (*scenes)[i];
        if (!n.is_string() || n.get_ref<const std::string&>().empty()) {
            AddProblem(s, path, {}, "scenes[" + std::to_string(i) + "]", "expected a scene name");
            continue;
        }
        s.buildList.push_back(n.get<std::string>());
    }
    if (scenes->empty()) AddProblem(s, path, {}, "scenes", "the build list names no scenes: nothing could be played");
}

}  // namespace

// Refuses empty names, names over 256 bytes, ".." anywhere (so "a..b" too), slashes, colons and
// control characters. Spaces, single dots and non-ASCII bytes pass; the cast to unsigned char
// keeps such bytes from looking negative and so below 0x20.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > 256 || name.find("..") != std::string_view::npos) return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || (unsigned char)c < 0x20 || c == 0x7f) return false;
    return true;
}

Store& TheStore() {
    static Store s;
    return s;
}

const Template* Store::FindTemplate(std::string_view address) const {
    auto it = templates.find(address);
    return it == templates.end() ? nullptr : &it->second;
}

const Asset* Store::FindAsset(std::string_view address) const {
    auto it = assetIndex.find(address);
    return it == assetIndex.end() ? nullptr : &assets[it->second];
}

const SceneFile* Store::FindScene(std::string_view name) const {
    for (const SceneFile& s : scenes)
        if (EqualsIgnoreCase(s.name, name)) return &s;
    return nullptr;
}

bool Store::FileHasProblems(const File* file) const {
    return std::any_of(problems.begin(), problems.end(),
                       [file](const ContentProblem& p) { return p.file == file->path; });
}

// Works only on what is new: dirty, linked and validated mark what is done, so a repeated call is
// cheap and does not check the same item twice. The marks are set before the work, so an item with
// faults is not tried again either.
void Store::Link() {
    if (!dirty) return;
    dirty = false;
    const ScopeResolver addresses(nullptr, {});
    for (Asset& a : assets) {
        if (a.linked) continue;
        a.linked = true;
        if (!a.fields) continue;
        ReadOptions options;
        options.resolver = &addresses;
        JsonReader reader(*a.fields, problems,
                          ContentProblem{a.file->path, "asset '" + a.address + "' (" + a.type + ")", {}, {}}, options);
        a.object->Reflect(reader);
        reader.Finish();
    }
    for (File& f : files) {
        if (f.validated) continue;
        f.validated = true;
        ObjectChecker checker(*this, f, problems);
        // Entries with no object or without a string address were reported by IndexContent and are
        // passed over. An entry whose address was refused is still checked, since this walks the
        // Json and not the index.
        if (auto tpls = f.root.find("templates"); tpls != f.root.end() && tpls->is_array())
            for (const Json& t : *tpls)
                if (auto obj = t.find("object"); obj != t.end() && t.contains("address") && t["address"].is_string())
                    checker.Check(*obj, t["address"].get_ref<const std::string&>(),
                                  "template '" + t["address"].get_ref<const std::string&>() + "'");
        if (auto objs = f.root.find("objects"); objs != f.root.end() && objs->is_array())
            for (size_t i = 0; i < objs->size(); ++i)
                checker.Check((*objs)[i], {}, "objects[" + std::to_string(i) + "]");
    }
}

// Returns true when this file added no problem, found by comparing the count before and after.
// Link has not run on the file yet, so true says nothing about its field values or objects.
bool Store::AddFile(const std::string& path, std::string_view text, FileKind kind) {
    Store& s = *this;
    const size_t before = s.problems.size();
    // Without a '/' the search gives npos, and npos + 1 is 0, so the whole path is the name.
    const std::string_view name = std::string_view(path).substr(path.find_last_of('/') + 1);
    if (kind == FileKind::ByName && name == "build.json") {
        ReadBuildList(s, path, text);
        return s.problems.size() == before;
    }
    s.dirty = true;
    s.files.push_back(File{path, {}});
    File& f = s.files.back();
    if (std::string error; !ParseJson(text, f.root, error)) {
        AddProblem(s, path, {}, {}, error);
        // An empty object replaces the failed parse so that later lookups in root find nothing,
        // and the validated mark makes Link pass the file by.
        f.root = Json::object();
        f.validated = true;
        return false;
    }
    if (!f.root.is_object()) {
        AddProblem(s, path, {}, {}, "expected a JSON object");
        f.root = Json::object();
        return false;
    }
    if (kind == FileKind::Scene || EndsWith(path, ".scene.json"))
        IndexScene(s, f);
    else
        IndexContent(s, f);
    return s.problems.size() == before;
}

// Falls back to AddFile when the name is not at the very start of the text. Otherwise the file
// gets an empty root and counts as validated, so Link passes it by, and its scene gets null
// objects, which marks it as still to be read from diskPath. Faults further down the text come to
// light only in ParseScene.
bool Store::AddDeferredSceneFile(const std::string& path, const std::string& diskPath, std::string_view text) {
    std::string name;
    if (!HeadSceneName(text, name)) return AddFile(path, text, FileKind::Scene);
    const size_t before = problems.size();
    files.push_back(File{path, Json::object(), true, diskPath});
    const File& f = files.back();
    if (SceneNameFree(*this, f, name)) scenes.push_back(SceneFile{name, &f, nullptr});
    return problems.size() == before;
}

// Reads a deferred scene in full the first time and returns whether its file is free of problems.
// For a scene already read, even one that failed, it only looks the problems up again.
bool Store::ParseScene(const SceneFile& scene) {
    if (scene.objects) return !FileHasProblems(scene.file);
    File& f = const_cast<File&>(*scene.file);  // the store owns every file it points to
    SceneFile& entry = const_cast<SceneFile&>(scene);
    static const Json kNoObjects = Json::array();
    entry.objects = &kNoObjects;  // a file that fails is not read again
    const std::string from = std::exchange(f.deferredFrom, {});
    ++scenesParsed;
    std::string text, error;
    if (!ReadContentFile(from, text, error)) {
        AddProblem(*this, f.path, {}, {}, error);
        return false;
    }
    if (!ParseJson(text, f.root, error)) {
        AddProblem(*this, f.path, {}, {}, error);
        f.root = Json::object();
        return false;
    }
    if (!f.root.is_object()) {
        AddProblem(*this, f.path, {}, {}, "expected a JSON object");
        f.root = Json::object();
        return false;
    }
    // The file may have changed since start-up indexed it by its head.
    auto name = f.root.find("scene");
    // The scene is indexed under the name read from the head, so a file with another name is
    // refused. The comparison is exact: even a change of case counts.
    if (name == f.root.end() || !name->is_string() || name->get_ref<const std::string&>() != scene.name) {
        AddProblem(*this, f.path, {}, "scene",
                   "the file no longer defines scene '" + scene.name + "' (it changed since the game started)");
        f.root = Json::object();
        return false;
    }
    if (const Json* objects = SceneObjects(*this, f)) entry.objects = objects;
    // Both marks are needed: Link returns at once unless dirty is set, and it skips validated
    // files, which this one has been since it was deferred.
    f.validated = false;
    dirty = true;
    Link();
    return !FileHasProblems(&f);
}

// Only scenes with null objects in files from firstFile on are read. ParseScene changes scene
// entries but adds none, so the loop over scenes stays valid.
void Store::ParseScenesFrom(size_t firstFile) {
    std::set<const File*> later;
    for (size_t i = firstFile; i < files.size(); ++i) later.insert(&files[i]);
    for (const SceneFile& scene : scenes)
        if (!scene.objects && later.count(scene.file)) ParseScene(scene);
}

// Cuts the store back to the counts in the mark. Templates and address entries go first, because
// finding them needs the files and assets that the resizes below remove. With 5 files at the mark
// and 7 now, the templates of files 5 and 6 are erased.
void Store::Rollback(const Mark& m) {
    for (size_t i = m.files; i < files.size(); ++i)
        for (auto it = templates.begin(); it != templates.end();)
            it = it->second.file == &files[i] ? templates.erase(it) : std::next(it);
    for (size_t i = m.assets; i < assets.size(); ++i) assetIndex.erase(assets[i].address);
    assets.resize(m.assets);
    assetList.resize(m.assets);
    scenes.resize(m.scenes);
    files.resize(m.files);
    problems.resize(m.problems);
}

// Entries that point into files are dropped before the files themselves. Pointers handed out
// earlier, such as those from FindTemplate, are dead after this.
void Store::Clear() {
    Store& s = *this;
    s.templates.clear();
    s.assetIndex.clear();
    s.assetList.clear();
    s.scenes.clear();
    s.assets.clear();
    s.files.clear();
    s.buildList.clear();
    s.buildListFile.clear();
    s.problems.clear();
    s.dirty = false;
    s.scenesParsed = 0;
}

}  // namespace engine::content
