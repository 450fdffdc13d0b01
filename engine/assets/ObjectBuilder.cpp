/*
 * Builds live game objects from the JSON of scenes and templates in two passes. The first pass
 * walks the objects recursively, creating objects and components, recording ids in one scope per
 * scene or template copy, and queuing the JSON fields of components as jobs. ReadFields is the
 * second pass and must run after the builds: it reflects each queued component, and ScopeResolver
 * turns reference text into objects through the recorded scopes. Splitting the work lets a field
 * refer to an object that comes later in the file. Jobs point into the JSON and the scopes, so
 * both must stay in place until ReadFields has finished.
 */
#include <algorithm>
#include <cctype>

#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ContentStore.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::content {
namespace {

// The result points into `o` instead of copying, so it is good only while that JSON is alive and
// unchanged. Null covers both a missing key and a value that is not a string.
const std::string* StringAt(const Json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// Elements are stored as they are checked, so a failure can leave `out` half written: [1, 2, "x"]
// sets the first two and returns false. Use `out` only when the result is true.
bool Vec3At(const Json& o, const char* key, Vec3& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->size() != 3) return false;
    for (size_t i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[int(i)] = float((*it)[i].get<double>());
    }
    return true;
}

// The length of the array picks the form: three numbers are Euler angles, four are a quaternion.
// `out` changes only on success.
bool RotationAt(const Json& o, const char* key, Quat& out) {
    Vec3 e;
    if (Vec3At(o, key, e)) {
        out = math::Euler(e);
        return true;
    }
    auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->size() != 4) return false;
    float v[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) return false;
        v[i] = float((*it)[i].get<double>());
    }
    // The constructor takes w first while the JSON stores it last, so [0, 0, 0, 1] becomes the
    // identity.
    const Quat q(v[3], v[0], v[1], v[2]);
    // A length near zero gives no direction to normalise. The test is negated so that a NaN length
    // is refused as well.
    if (!(glm::length(q) > 1e-6f)) return false;
    out = glm::normalize(q);
    return true;
}

std::string ObjectName(const GameObject* go) {
    return "object '" + go->Name() + "'";
}

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for `b` and would read past
    // it. The cast to unsigned char is needed because tolower is undefined for negative values
    // other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// Labels an object for problem messages, falling back from its name to its template reference and
// then to "?". For example {"template": "$Door", "id": "d1"} inside template Level gives: template
// 'Level', object '$Door' (id d1).
std::string DescribeObject(const Json& o, std::string_view templateAddress) {
    std::string d;
    if (!templateAddress.empty()) d = "template '" + std::string(templateAddress) + "', ";
    const std::string* name = o.is_object() ? StringAt(o, "name") : nullptr;
    const std::string* tpl = o.is_object() ? StringAt(o, "template") : nullptr;
    const std::string* id = o.is_object() ? StringAt(o, "id") : nullptr;
    d += "object '" + (name ? *name : tpl ? *tpl : std::string("?")) + "'";
    if (id) d += " (id " + *id + ")";
    return d;
}

// ---------------------------------------------------------------------------------------------

bool ScopeResolver::Resolve(std::string_view text, Fields::RefKind kind, Fields::Accepts accepts, Object*& out,
                            std::string& error) const {
    // Every failing path below fills `error` and leaves `out` as it was; `out` is set only just
    // before returning true.
    const Store& store = TheStore();
    if (text[0] == '$') {
        const std::string_view address = text.substr(1);
        if (kind != Fields::RefKind::DataAsset) {
            error = store.FindTemplate(address)
                        ? "'" + std::string(text) + "' is a template: a template goes in a TemplateRef field"
                        : "an object reference is written \"@id\" or \"@id/Type\", not \"$address\"";
            return false;
        }
        const Asset* a = store.FindAsset(address);
        if (!a) {
            error = store.FindTemplate(address) ? "'" + std::string(address) + "' is a template, not a data asset"
                                                : "no data asset at address '" + std::string(address) + "'";
            return false;
        }
        if (!accepts(a->object.get())) {
            error = "the data asset '" + std::string(address) + "' is a " + a->type + ", which does not fit this field";
            return false;
        }
        out = a->object.get();
        return true;
    }
    if (text[0] != '@' || text.size() < 2) {
        error = "expected \"@id\", \"@id/Type\" or \"$address\", not '" + std::string(text) + "'";
        return false;
    }
    if (kind == Fields::RefKind::DataAsset) {
        error = "a data asset reference is written \"$address\"";
        return false;
    }
    // A null scope means there is no table of object ids to search, as when a data asset is being
    // read.
    if (!scope_) {
        error = "'" + std::string(text) + "': data assets cannot refer to objects";
        return false;
    }
    // The type is cut off at the first slash before the dots are followed: "@door.hinge/Light"
    // gives type "Light" and id "door.hinge", then the loop enters copy "door" and leaves id
    // "hinge". Dots and slashes therefore cannot be part of an id.
    std::string_view id = text.substr(1), type;
    if (const size_t slash = id.find('/'); slash != std::string_view::npos) {
        type = id.substr(slash + 1);
        id = id.substr(0, slash);
    }
    // "copy.inner": each name before a dot is a template copy in the scope reached so far.
    const IdScope* scope = scope_;
    std::string where(scopeName_);
    for (size_t dot = id.find('.'); dot != std::string_view::npos; dot = id.find('.')) {
        const std::string_view copy = id.substr(0, dot);
        auto c = scope->copies.find(copy);
        if (c == scope->copies.end()) {
            // Build enters a template copy in both `ids` and `copies`, but a plain object only in
            // `ids`. That difference tells an object that cannot be entered from an id that does
            // not exist.
            error = scope->ids.count(copy) ? "the object with id '" + std::string(copy) + "' in " + where +
                                                 " is not a template copy, so '." + std::string(id.substr(dot + 1)) +
                                                 "' cannot reach into it"
                                           : "no template copy with id '" + std::string(copy) + "' in " + where;
            return false;
        }
        scope = c->second;
        where = "the copy '" + std::string(copy) + "' of template '" + std::string(scope->templateAddress) + "'";
        id = id.substr(dot + 1);
    }
    auto it = scope->ids.find(id);
    if (it == scope->ids.end()) {
        error = "no object with id '" + std::string(id) + "' in " + where;
        return false;
    }
    GameObject* go = it->second;
    if (kind == Fields::RefKind::GameObject) {
        if (!type.empty()) {
            error = "this field takes an object (\"@" + std::string(id) + "\"), not a component";
            return false;
        }
        out = go;
        return true;
    }
    const ClassRegistry::ClassInfo* info = nullptr;
    if (!type.empty()) {
        info = ClassRegistry::Find(type);
        if (!info) {
            error = "'" + std::string(type) + "' is not a registered class";
            return false;
        }
    }
    // Kept apart from the result so the message can tell a missing component from one that is
    // there but does not fit the field. Without a type in the text, the first component the field
    // accepts is taken, so the order of components matters.
    bool typeFound = false;
    for (const auto& c : go->Components()) {
        if (info && !info->isInstance(c.get())) continue;
        typeFound = true;
        if (accepts(c.get())) {
            out = c.get();
            return true;
        }
    }
    if (info && !typeFound)
        error = ObjectName(go) + " (id " + std::string(id) + ") has no " + std::string(type) + " component";
    else if (info)
        error = "the " + std::string(type) + " of " + ObjectName(go) + " does not fit this field";
    else
        error = ObjectName(go) + " (id " + std::string(id) + ") has no component that fits this field";
    return false;
}

bool ScopeResolver::CheckAddress(std::string_view address, bool asset, std::string& error) const {
    const Store& store = TheStore();
    // Both kinds are looked up even though one decides the result, so that the message can say the
    // address exists but names the other kind.
    const bool isAsset = store.FindAsset(address) != nullptr;
    const bool isTemplate = store.FindTemplate(address) != nullptr;
    if (asset ? isAsset : isTemplate) return true;
    const std::string a(address);
    if (asset)
        error = isTemplate ? "'" + a + "' is a template, not a data asset" : "no data asset at address '" + a + "'";
    else
        error = isAsset ? "'" + a + "' is a data asset, not a template" : "no template at address '" + a + "'";
    return false;
}

// Only data assets get a text here, found by a linear search of the store. A scene object or
// component gives false.
bool ScopeResolver::Describe(Object* target, std::string& text) const {
    for (const Asset& a : TheStore().assets)
        if (a.object.get() == target) {
            text = "$" + a.address;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------------------------

ObjectBuilder::Scope& ObjectBuilder::NewScope(const File* file, std::string templateAddress) {
    // Jobs, `copies` tables and callers further up the recursion keep pointers or references to
    // scopes while more are added, so `scopes_` must be a container that does not move its
    // elements as it grows.
    scopes_.push_back(Scope{file, std::move(templateAddress), {}});
    Scope& s = scopes_.back();
    // Taken from the stored string because the parameter has already been moved from.
    s.ids.templateAddress = s.templateAddress;
    return s;
}

GameObject* ObjectBuilder::BuildTemplate(const Template& t, Transform* parent) {
    return BuildTemplateAt(t, parent, 0);
}

// Each copy gets a scope of its own, so two copies of one template can use the same ids without
// clashing. The template stays on `templateStack_` while its contents are built, which is how
// Build notices a cycle. `made` is set even if the build then returns null.
GameObject* ObjectBuilder::BuildTemplateAt(const Template& t, Transform* parent, int depth, Scope** made) {
    templateStack_.push_back(&t);
    Scope& scope = NewScope(t.file, t.address);
    if (made) *made = &scope;
    GameObject* go = Build(*t.object, parent, scope, depth);
    templateStack_.pop_back();
    return go;
}

void ObjectBuilder::BuildScene(const SceneFile& scene, std::vector<GameObject*>& roots) {
    // All roots share one scope, so objects under different roots can refer to each other by id.
    Scope& scope = NewScope(scene.file, {});
    for (const Json& o : *scene.objects)
        if (GameObject* go = Build(o, nullptr, scope, 0)) roots.push_back(go);
}

// Structure was checked when the file was loaded (Store::Link); here malformed parts are
// skipped quietly rather than reported twice.
GameObject* ObjectBuilder::Build(const Json& o, Transform* parent, Scope& scope, int depth) {
    if (!o.is_object()) return nullptr;
    // Children, template copies and overrides each add a level, so this one test bounds the
    // recursion whichever way they are mixed.
    if (depth > kMaxObjectDepth) {
        problems_.push_back({scope.file->path,
                             DescribeObject(o, scope.templateAddress),
                             {},
                             "objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                                 " levels (children and templates together)"});
        return nullptr;
    }
    GameObject* go = nullptr;
    size_t inherited = 0;
    const Template* t = nullptr;
    if (const std::string* tpl = StringAt(o, "template")) {
        // The first character is the "$" of the address and is dropped; the size test leaves out a
        // text with nothing after it.
        t = tpl->size() > 1 ? TheStore().FindTemplate(std::string_view(*tpl).substr(1)) : nullptr;
        if (!t) return nullptr;
        // Catches indirect cycles too: if A holds a copy of B and B holds a copy of A, the stack
        // is [A, B] when A comes up again. The same template used twice side by side is fine, as
        // the first copy has been popped by then.
        if (std::find(templateStack_.begin(), templateStack_.end(), t) != templateStack_.end()) {
            problems_.push_back({scope.file->path, DescribeObject(o, scope.templateAddress), "template",
                                 "template '" + t->address + "' contains itself"});
            return nullptr;
        }
        Scope* copy = nullptr;
        go = BuildTemplateAt(*t, parent, depth + 1, &copy);
        if (!go) return nullptr;
        // Counted before Apply adds anything, so it marks off the components the template made,
        // which entries may patch, from those this object adds.
        inherited = go->Components().size();
        if (const std::string* name = StringAt(o, "name")) go->SetName(*name);
        // Lets references in the outer scope reach into the copy as "@id.inner", while the copy's
        // own ids stay out of the outer table.
        if (const std::string* id = StringAt(o, "id")) scope.ids.copies[*id] = &copy->ids;
    } else {
        const std::string* name = StringAt(o, "name");
        go = GameObject::Create(name ? *name : std::string("GameObject"), parent);
    }
    if (const std::string* id = StringAt(o, "id")) scope.ids.ids[*id] = go;
    const std::string desc = DescribeObject(o, scope.templateAddress);
    // The order decides which value wins. The template's jobs are already queued, this object's
    // follow and the overrides' come last, and ReadFields runs them in that order, so later values
    // replace earlier ones. Children added here are also visible to override paths.
    Apply(o, go, inherited, scope, desc, depth);
    if (auto ov = o.find("overrides"); t && ov != o.end() && ov->is_object())
        ApplyOverrides(*ov, go, *t, scope, desc, depth);
    return go;
}

// Serves new objects, template copies and override targets alike: a key that is absent leaves what
// the object already has. `inherited` is how many leading components may be patched, and 0 means
// every entry adds a new one.
void ObjectBuilder::Apply(const Json& o, GameObject* go, size_t inherited, Scope& scope, const std::string& desc,
                          int depth) {
    if (const std::string* tag = StringAt(o, "tag")) go->SetTag(*tag);
    if (auto it = o.find("layer"); it != o.end() && it->is_number_integer()) go->SetLayer(it->get<int>());
    if (auto it = o.find("active"); it != o.end() && it->is_boolean()) go->SetActive(it->get<bool>());
    Transform& tr = go->transform();
    Vec3 v;
    Quat q;
    if (Vec3At(o, "position", v)) tr.SetLocalPosition(v);
    if (RotationAt(o, "rotation", q)) tr.SetLocalRotation(q);
    if (Vec3At(o, "scale", v)) tr.SetLocalScale(v);

    if (auto comps = o.find("components"); comps != o.end() && comps->is_array()) {
        // The n-th entry of a type patches the n-th component of that type the template made.
        std::vector<std::pair<std::string_view, size_t>> seen;
        for (const Json& c : *comps) {
            const std::string* type = c.is_object() ? StringAt(c, "type") : nullptr;
            if (!type) continue;
            Component* target = nullptr;
            if (inherited > 0) {
                if (const auto* info = ClassRegistry::Find(*type)) {
                    auto s = std::find_if(seen.begin(), seen.end(), [&](const auto& p) { return p.first == *type; });
                    if (s == seen.end()) s = seen.insert(seen.end(), {*type, 0});
                    size_t k = s->second++;
                    // `k` is how many matches to pass over. With inherited components Light,
                    // Sound, Light, the first Light entry has k = 0 and takes index 0; the second
                    // has k = 1, passes index 0 and takes index 2; a third finds none and adds a
                    // new Light. Stopping at `inherited` keeps entries from patching components
                    // added by this same loop.
                    for (size_t i = 0; i < inherited && !target; ++i) {
                        Component* candidate = go->Components()[i].get();
                        if (info->isInstance(candidate) && k-- == 0) target = candidate;
                    }
                }
            }
            if (!target) {
                std::unique_ptr<Component> made = ClassRegistry::CreateComponent(*type);
                if (!made) continue;
                target = go->AddComponent(std::move(made));
            }
            if (auto en = c.find("enabled"); en != c.end() && en->is_boolean()) target->SetEnabled(en->get<bool>());
            // The fields wait for ReadFields because their references may name objects not built
            // yet. The job keeps the address of this JSON node, not a copy.
            if (auto f = c.find("fields"); f != c.end() && f->is_object())
                jobs_.push_back(Job{target, &*f, &scope, desc + ", component " + *type});
        }
    }

    if (auto children = o.find("children"); children != o.end() && children->is_array())
        for (const Json& child : *children) Build(child, &tr, scope, depth + 1);
}

// Each key is a path of child names below the copy: "Body/Lamp" goes to child Body, then to its
// child Lamp. `scope` is that of the file placing the copy, so references and new ids in an
// override belong there and not to the template.
void ObjectBuilder::ApplyOverrides(const Json& overrides, GameObject* copy, const Template& t, Scope& scope,
                                   const std::string& desc, int depth) {
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (!it->is_object()) continue;
        const std::string& path = it.key();
        GameObject* target = copy;
        std::string_view rest = path, reached = copy->Name();
        std::string error;
        while (!rest.empty() && error.empty()) {
            const size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            GameObject* next = nullptr;
            int matches = 0;
            // Keeps the first match but counts them all, so a name shared by siblings is reported
            // instead of silently picking one.
            for (Transform* child : target->transform().Children())
                if (child->gameObject()->Name() == name && matches++ == 0) next = child->gameObject();
            if (matches == 0)
                error = "'" + std::string(reached) + "' has no child named '" + std::string(name) + "'";
            else if (matches > 1)
                error = "'" + std::string(reached) + "' has " + std::to_string(matches) + " children named '" +
                        std::string(name) + "': a path needs names that are unique among their siblings";
            else
                target = next, reached = name;
        }
        // An empty path skips the loop and would otherwise leave the copy itself as the target.
        if (path.empty()) error = "an override names the object by its path inside the copy";
        if (!error.empty()) {
            problems_.push_back(
                {scope.file->path, desc, "overrides." + path, error + " in template '" + t.address + "'"});
            // A bad path drops only its own override; the rest are still applied.
            continue;
        }
        // All components present now count as inherited, including those added by the placing
        // object, so an entry patches a matching one before adding another.
        Apply(*it, target, target->Components().size(), scope, desc + ", override '" + path + "'", depth + 1);
    }
}

void ObjectBuilder::ReadFields() {
    for (const Job& job : jobs_) {
        const Scope& s = *job.scope;
        // An empty template address marks a scene's scope; the text only words the resolver's
        // messages.
        ScopeResolver resolver(&s.ids, s.templateAddress.empty() ? "this file" : "this template");
        ReadOptions options;
        options.resolver = &resolver;
        JsonReader reader(*job.fields, problems_, ContentProblem{s.file->path, job.object, {}, {}}, options);
        job.component->Reflect(reader);
        reader.Finish();
    }
    // Emptied so that a later call does not write the same fields again.
    jobs_.clear();
}

}  // namespace engine::content
