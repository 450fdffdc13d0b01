/*
 * Holds one editable UTF-8 string and mirrors it into a text component and a placeholder. Typing
 * and backspace build a whole new string and pass it to SetText, which filters it first and
 * stores, shows and announces it only if it differs from the current one. Submitting, deselecting
 * and disabling all end the edit through DeactivateInputField, where the focus flag limits
 * onEndEdit to one call per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// In UTF-8, bytes after the first of a code point have the top bits 10.
bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string InputField::Limited(std::string value) const {
    // Single line: control characters (new lines included) are dropped.
    std::erase_if(value, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (characterLimit <= 0) return value;
    int points = 0;
    // Only lead bytes count, so the cut falls between code points: with a limit of 2, "aéb" (4
    // bytes) reaches 3 points at byte 3 and keeps "aé".
    for (size_t i = 0; i < value.size(); ++i) {
        if (Continuation(value[i])) continue;
        if (++points > characterLimit) {
            value.resize(i);
            break;
        }
    }
    return value;
}

void InputField::SetText(std::string value) {
    value = Limited(std::move(value));
    // Compared after limiting, so typing into a full field raises no event.
    if (value == text_) return;
    text_ = std::move(value);
    ShowText();
    onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = Limited(std::move(value));
    ShowText();
}

Text* InputField::placeholderText() const {
    return dynamic_cast<Text*>(placeholder.Get());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
    EventSystem::SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again returns at the check above.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::ProcessText(std::string_view utf8) {
    if (focused_) SetText(text_ + std::string(utf8));
}

void InputField::ProcessBackspace() {
    if (!focused_ || text_.empty()) return;
    std::string value = text_;
    // Steps back to the last code point's lead byte, so both bytes of "é" go together.
    size_t end = value.size() - 1;
    while (end > 0 && Continuation(value[end])) --end;
    value.resize(end);
    SetText(std::move(value));
}

void InputField::Submit() {
    if (!focused_) return;
    // Ends the edit first: if clearing the selection then calls OnDeselect, focus is already gone
    // and onEndEdit is not raised twice.
    DeactivateInputField();
    if (EventSystem::currentSelected() == gameObject()) EventSystem::SetSelected(nullptr);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) t->text = text_;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::UiRefresh() {
    Selectable::UiRefresh();
    ShowText();
}

void InputField::Awake() {
    Selectable::Awake();
    if (!placeholder)
        if (Transform* t = transform().Find("Placeholder")) placeholder = t->gameObject()->GetComponent<Graphic>();
    if (!textComponent)
        if (Transform* t = transform().Find("Text")) textComponent = t->gameObject()->GetComponent<Text>();
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Reflect(Fields& f) {
    Selectable::Reflect(f);
    f("textComponent", textComponent);
    f("placeholder", placeholder);
    f("characterLimit", characterLimit);
    f("readOnly", readOnly);
    f("text", text_);
    // Runs after characterLimit has been read, so the loaded text is cut to the loaded limit. No
    // event is raised.
    if (f.Reading()) text_ = Limited(text_);
}

}  // namespace engine
