/*
 * Builds copies from two sources: a parsed template or a live object tree. Either way the objects
 * and components are created first and their fields filled in a second pass, under one
 * ConstructionBatch, so a reference may point to something created later. A live tree is copied
 * through JSON: each source component is written to a scratch document and read into its twin,
 * with the same TreeCopy naming references on the way out and finding them on the way in. The
 * public overloads only choose the pose arguments, and failures come back as null after a log
 * line.
 */
#include "engine/assets/Instantiate.h"

#include <charconv>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/assets/ClassRegistry.h"
#include "engine/assets/ContentStore.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// position and rotation are both null or both set. Only position is tested, so a caller that
// passes it must pass rotation too. Null keeps the template's own pose.
GameObject* FromTemplate(const TemplateRef& tpl, const Vec3* position, const Quat* rotation, Transform* parent) {
    content::Store& store = content::TheStore();
    // TheStore is used directly here, without AssetDatabase, so files added since the last Link
    // have to be linked before the lookup.
    store.Link();
    const content::Template* t = store.FindTemplate(tpl.address);
    if (!t) {
        Log::Error("Instantiate: no template at address '{}'", tpl.address);
        return nullptr;
    }
    // A null parent means the copy becomes a root. A parent that is no longer alive is refused
    // before anything is built, so no half-made copy is left behind.
    if (parent && !IsAlive(parent->gameObject())) {
        Log::Error("Instantiate: the parent for a copy of '{}' no longer exists", tpl.address);
        return nullptr;
    }
    std::vector<ContentProblem> problems;
    GameObject* root = nullptr;
    {
        // Declared before the builder so that it is destroyed after it: scripts are held back
        // until this block closes, when fields are set and problems logged.
        ConstructionBatch batch;
        content::ObjectBuilder builder(problems);
        root = builder.BuildTemplate(*t, parent);
        if (root && position) root->transform().SetPositionAndRotation(*position, *rotation);
        builder.ReadFields();
        // A field problem does not cancel the copy. It is logged and the root is still returned.
        for (const ContentProblem& p : problems) Log::Error("{}", p.ToString());
    }
    if (!root) Log::Error("Instantiate: template '{}' could not be built", tpl.address);
    return root;
}

// A copy of a live tree. References are written as positions in the tree ("@3", "@c5") when
// their target is part of it, and as kept pointers ("&0") otherwise.
class TreeCopy final : public ReferenceResolver {
public:
    // Pairs of original and copy. The position in the vector is the number used in "@3", so
    // entries must not be removed or reordered between writing and reading.
    std::vector<std::pair<GameObject*, GameObject*>> objects;
    std::vector<std::pair<Component*, Component*>> components;

    // Copies depth first, parent before children. A root with children A and C, where A has a
    // child B, gets the numbers root 0, A 1, B 2, C 3.
    GameObject* Clone(GameObject* original, Transform* parent) {
        // Taken first: the copy may be going under the original itself.
        const std::vector<Transform*> children = original->transform().Children();
        GameObject* copy = GameObject::Create(original->Name(), parent);
        copy->SetTag(original->tag());
        copy->SetLayer(original->layer());
        copy->SetActive(original->activeSelf());
        const Transform& from = original->transform();
        Transform& to = copy->transform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        // Taken before the pair is added, so it equals the slot that pair is about to fill.
        objectIndex_[original] = objects.size();
        objects.emplace_back(original, copy);
        for (const auto& c : original->Components()) {
            const Component& src = *c;
            if (!IsAlive(&src)) continue;
            const std::string_view name = ClassRegistry::NameOf(&src);
            std::unique_ptr<Component> made = name.empty() ? nullptr : ClassRegistry::CreateComponent(name);
            const Component* madeRaw = made.get();
            // The dynamic types must match exactly: the twin reads the fields its source wrote,
            // and the Instantiate template for components casts the result down to the caller's
            // type.
            if (!madeRaw || typeid(*madeRaw) != typeid(src)) {
                Log::Error("Instantiate: a component of '{}' was not copied: its class ({}) is not registered",
                           original->Name(), name.empty() ? typeid(src).name() : std::string(name).c_str());
                // The rest of the object is still copied. The skipped component gets no number, so
                // references to it are treated as pointing outside the tree.
                continue;
            }
            Component* mine = copy->AddComponent(std::move(made));
            mine->SetEnabled(c->enabled());
            componentIndex_[c.get()] = components.size();
            components.emplace_back(c.get(), mine);
        }
        for (Transform* child : children) Clone(child->gameObject(), &to);
        return copy;
    }

    // Call only after Clone has finished the whole tree. Describe needs the complete indexes to
    // tell a target inside the tree from one outside it.
    void CopyFields(std::vector<ContentProblem>& problems) {
        ReadOptions options;
        options.resolver = this;
        options.unknownFieldsAreErrors = false;
        Json tmp;
        for (auto& [from, to] : components) {
            {
                // The writer resets tmp to an empty object, so one document serves every
                // component. The last argument keeps rotations as quaternions, with no trip
                // through Euler angles.
                JsonWriter writer(tmp, this, true);
                from->Reflect(writer);
            }
            JsonReader reader(tmp, problems,
                              ContentProblem{"(copy)",
                                             "object '" + from->gameObject()->Name() + "', component " +
                                                 std::string(ClassRegistry::NameOf(from)),
                                             {},
                                             {}},
                              options);
            to->Reflect(reader);
        }
    }

    bool Describe(Object* target, std::string& text) const override {
        if (auto it = objectIndex_.find(target); it != objectIndex_.end()) {
            text = fmt::format("@{}", it->second);
        } else if (auto ct = componentIndex_.find(target); ct != componentIndex_.end()) {
            text = fmt::format("@c{}", ct->second);
        } else {
            // A target outside the tree gets the next slot in kept_. The same target written twice
            // gets two slots, such as "&0" and "&1", and both lead back to it.
            text = fmt::format("&{}", kept_.size());
            kept_.push_back(target->Handle());
        }
        return true;
    }

    bool Resolve(std::string_view text, Fields::RefKind, Fields::Accepts accepts, Object*& out,
                 std::string& error) const override {
        Object* o = nullptr;
        size_t index = 0;
        // "@c5" has its digits from position 2, while "@3" and "&0" have theirs from position 1.
        const bool component = text.size() > 2 && text[0] == '@' && text[1] == 'c';
        const char* digits = text.data() + (component ? 2 : 1);
        if (text.size() < 2 || std::from_chars(digits, text.data() + text.size(), index).ec != std::errc()) {
            error = "bad copy reference";
            return false;
        }
        if (text[0] == '&' && index < kept_.size())
            o = kept_[index].Resolve();
        else if (component && index < components.size())
            o = components[index].second;
        else if (text[0] == '@' && !component && index < objects.size())
            o = objects[index].second;
        // Null is passed on as a null reference. Only a real object is checked against the field's
        // type.
        if (o && !accepts(o)) {
            error = "the copied reference does not fit its field";
            return false;
        }
        out = o;
        return true;
    }

private:
    // Keyed by the Object base pointer, so Describe can look up a target without knowing whether
    // it is an object or a component.
    std::unordered_map<const Object*, size_t> objectIndex_, componentIndex_;
    // Mutable because Describe is const in the interface but has to record the target for Resolve.
    mutable std::vector<ObjectHandle> kept_;
};

GameObject* FromLive(GameObject* original, const Vec3* position, const Quat* rotation, Transform* parent,
                     Component* want = nullptr, Component** found = nullptr) {
    if (!IsAlive(original)) {
        Log::Error("Instantiate: the original no longer exists");
        return nullptr;
    }
    if (parent && !IsAlive(parent->gameObject())) {
        Log::Error("Instantiate: the parent for a copy of '{}' no longer exists", original->Name());
        return nullptr;
    }
    std::vector<ContentProblem> problems;
    GameObject* root = nullptr;
    {
        ConstructionBatch batch;
        TreeCopy copy;
        root = copy.Clone(original, parent);
        if (position) root->transform().SetPositionAndRotation(*position, *rotation);
        copy.CopyFields(problems);
        for (const ContentProblem& p : problems) Log::Error("{}", p.ToString());
        // Read before the block ends, because the pairs die with copy. found is left untouched
        // when the wanted component got no twin.
        if (found)
            for (auto& [from, to] : copy.components)
                if (from == want) *found = to;
    }
    return root;
}

}  // namespace

GameObject* Instantiate(const TemplateRef& tpl, Transform* parent) {
    return FromTemplate(tpl, nullptr, nullptr, parent);
}

GameObject* Instantiate(const TemplateRef& tpl, const Vec3& position, const Quat& rotation, Transform* parent) {
    return FromTemplate(tpl, &position, &rotation, parent);
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    return FromLive(original, nullptr, nullptr, parent);
}

GameObject* Instantiate(GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return FromLive(original, &position, &rotation, parent);
}

Component* InstantiateComponent(Component* original, Transform* parent) {
    if (!IsAlive(original)) {
        Log::Error("Instantiate: the original no longer exists");
        return nullptr;
    }
    // Stays null when FromLive refuses the copy or the component's class could not be created.
    Component* found = nullptr;
    FromLive(original->gameObject(), nullptr, nullptr, parent, original, &found);
    return found;
}

}  // namespace engine
