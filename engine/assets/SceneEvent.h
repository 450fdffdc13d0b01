#pragma once
// Designer-made calls: "on death, call Move(2) on the helicopter". Each event names a target
// object, a registered component class on it and a registered method; a list runs them in order.
//
//     SceneEventList OnDieCustomEvent;                    // a field like any other
//     f("OnDieCustomEvent", OnDieCustomEvent);            // in Reflect
//     if (OnDieCustomEvent) OnDieCustomEvent.Invoke();
//
// In content a list is a JSON list of
//     {"target": "@heli", "component": "ChnikHeliFriend", "method": "Move", "argument": 2}
// ("component" may be omitted: the first component of the target with that method is called).
// A target that no longer exists or a method that is not registered is logged, not fatal.

#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/core/GameObject.h"

namespace engine {

struct SceneEvent {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    Scalar argument;

    // False (and logged) when the call could not be made.
    bool Invoke() const;
    void Reflect(Fields& f);

    // The component Invoke would call, with the reason when there is none.
    Component* FindReceiver(std::string& error) const;
};

class SceneEventList {
public:
    std::vector<SceneEvent> events;

    void Invoke() const;
    bool empty() const { return events.empty(); }
    explicit operator bool() const { return !events.empty(); }
    std::vector<SceneEvent>& ReflectAsList() { return events; }
};

}  // namespace engine
