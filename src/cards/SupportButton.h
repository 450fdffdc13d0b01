#pragma once
// A support's button on the battle screen: pressed once, it calls the support in and then stays
// dimmed and disabled for the rest of the battle. On desktop a key does the same.

#include <functional>
#include <string>
#include <string_view>

#include "Common.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SupportButton : public Component {
public:
    Ref<engine::Button> button;
    Ref<engine::Image> IconImage;
    Ref<engine::Text> KeyText;  // shows `Key`; none: the key is not shown
    std::string Key;            // desktop key; empty: none
    std::string CardID;         // the support card it calls in (not stored)
    Event<> onUse;

    // Shows `sprite`; a press raises `onUseAction` and then disables the button.
    void Initialize(const std::string& sprite, std::function<void()> onUseAction);
    void Fire();
    void Use();
    bool Used() const { return used_; }

    void Update() override;

    std::string_view ClassName() const override { return "SupportButton"; }
    void Reflect(Fields& f) override;

private:
    bool used_ = false;
};

// Marks the battle screen's support button groups; carries nothing.
class SupportButtonManager : public Component {
public:
    std::string_view ClassName() const override { return "SupportButtonManager"; }
};

}  // namespace game
