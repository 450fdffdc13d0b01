#include "cards/SupportButton.h"

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void SupportButton::Initialize(const std::string& sprite, std::function<void()> onUseAction) {
    if (engine::Image* icon = IconImage.Get()) icon->SetSprite(sprite);
    if (engine::Text* k = KeyText.Get()) k->text = Key;
    onUse.Clear();
    if (onUseAction) onUse.Add(std::move(onUseAction), this);
    onUse.Add([this] { Use(); }, this);
    if (engine::Button* b = button.Get()) {
        b->onClick.Clear();
        b->onClick.Add([this] { Fire(); }, this);
    }
}

void SupportButton::Fire() {
    onUse.Raise();
}

void SupportButton::Use() {
    used_ = true;
    SetEnabled(false);  // no key to read any more
    if (engine::Button* b = button.Get()) b->interactable = false;
    if (engine::Image* icon = IconImage.Get()) icon->color = Color{1.f, 1.f, 1.f, 0.5f};
}

void SupportButton::Update() {
    // A paused battle takes no call-ins; the key stands for a press, so a used button ignores it.
    if (Key.empty() || used_ || Time::timeScale <= 0.f) return;
    if (!engine::Input::GetButtonDown(Key)) return;
    if (engine::Button* b = button.Get(); b && b->interactable) b->Press();
}

void SupportButton::Reflect(Fields& f) {
    f("button", button);
    f("IconImage", IconImage);
    f("KeyText", KeyText);
    f("Key", Key);
}

}  // namespace game
