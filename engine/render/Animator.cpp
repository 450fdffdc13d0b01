/*
 * Keeps an animator's parameters in a flat list searched by name, where the first match wins.
 * SetBool and SetTrigger go through Parameter, which adds a missing name; the readers and
 * ResetTrigger use Find and never grow the list.
 */
#include "engine/render/Animator.h"

#include "engine/assets/Reflect.h"

namespace engine {

// The trigger flag is not listed here, so only the name and value pass through reflection.
void AnimatorParameter::Reflect(Fields& f) {
    f("name", name);
    f("value", value);
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorParameter* Animator::Find(std::string_view name) {
    for (AnimatorParameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// The reference points into `parameters`, so it lasts only until the vector next grows.
AnimatorParameter& Animator::Parameter(std::string_view name) {
    if (AnimatorParameter* p = Find(name)) return *p;
    parameters.push_back(AnimatorParameter{std::string(name), false, false});
    return parameters.back();
}

void Animator::SetBool(std::string_view name, bool value) {
    Parameter(name).value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->value;
}

void Animator::SetTrigger(std::string_view name) {
    Parameter(name).trigger = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Find(name)) p->trigger = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->trigger;
}

void Animator::Reflect(Fields& f) {
    f("controller", controller);
    f("parameters", parameters);
}

}  // namespace engine
