#pragma once
// An animation state machine as data: a controller by name and its named parameters. The
// animation player reads them; game code sets them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorParameter {
    std::string name;
    bool value = false;
    bool trigger = false;  // set by SetTrigger, consumed by the state machine

    void Reflect(Fields& f);
};

class Animator final : public Component {
public:
    std::string controller;
    // Declared in content with their start values; setting an unknown name adds it.
    std::vector<AnimatorParameter> parameters;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when unknown
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    std::string_view ClassName() const override { return "Animator"; }
    void Reflect(Fields& f) override;

private:
    AnimatorParameter& Parameter(std::string_view name);
    AnimatorParameter* Find(std::string_view name);
    const AnimatorParameter* Find(std::string_view name) const;
};

}  // namespace engine
