/*
 * Runs method calls described in content and checks them as they load. FindReceiver picks the
 * component to call, and both Invoke and Reflect go through it, so loading checks the same choice
 * that a later call makes if the target is unchanged. Load problems go to Fields::Fail, failed
 * calls to the log.
 */
#include "engine/assets/SceneEvent.h"

#include "engine/assets/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

Component* SceneEvent::FindReceiver(std::string& error) const {
    GameObject* go = target.Get();
    if (!go) {
        error = "its target no longer exists";
        return nullptr;
    }
    const ClassRegistry::ClassInfo* info = nullptr;
    if (!component.empty()) {
        info = ClassRegistry::Find(component);
        if (!info) {
            error = "'" + component + "' is not a registered class";
            return nullptr;
        }
    }
    bool classFound = false;
    for (const auto& c : go->Components()) {
        if (info && !info->isInstance(c.get())) continue;
        classFound = true;
        // A component of the named class that lacks the method is passed over, so a later one of
        // that class can still be chosen.
        if (ClassRegistry::FindMethod(c.get(), method)) return c.get();
    }
    if (info && !classFound)
        error = "object '" + go->Name() + "' has no " + component + " component";
    else
        error = "no method '" + method + "' is registered for " +
                (info ? component : "any component of object '" + go->Name() + "'");
    return nullptr;
}

bool SceneEvent::Invoke() const {
    std::string error;
    Component* receiver = FindReceiver(error);
    if (receiver && ClassRegistry::Call(receiver, method, argument, error)) return true;
    Log::Warning("Scene event {}.{} not run: {}", component.empty() ? std::string("?") : component, method, error);
    return false;
}

void SceneEvent::Reflect(Fields& f) {
    f("target", target);
    f("component", component);
    f("method", method);
    f("argument", argument);
    // Content is checked as it is read: the target and its components exist by then.
    if (f.Reading() && !target && !method.empty()) {
        f.Fail("scene event " + method + " has no target");
    } else if (f.Reading() && target) {
        std::string error;
        // A receiver comes back only if FindMethod succeeded for it, so the lookup repeated below
        // can be dereferenced.
        const Component* receiver = FindReceiver(error);
        if (!receiver) {
            f.Fail("scene event " + method + ": " + error);
        } else if (const auto* m = ClassRegistry::FindMethod(receiver, method);
                   !ClassRegistry::ArgumentFits(*m, argument)) {
            f.Fail("scene event " + method + ": the argument does not fit the method");
        }
    }
}

// A failed event does not stop the list, and the size is read on each turn, so events appended
// during the run are run as well.
void SceneEventList::Invoke() const {
    // Index loop: a called method may append to the list it was called from.
    for (size_t i = 0; i < events.size(); ++i) events[i].Invoke();
}

}  // namespace engine
