#pragma once
// An editable text line. A click focuses it; typed text arrives through the event system
// (Pointers::typedText); losing the focus or submitting ends the edit. The text shows in the
// text component, and the placeholder graphic (the child named "Placeholder" unless set)
// shows while the text is empty.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable {
public:
    Ref<Text> textComponent;  // defaults to the child named "Text"
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0: none
    bool readOnly = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // The placeholder's text component, when it is one.
    Text* placeholderText() const;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    void ProcessText(std::string_view utf8);
    void ProcessBackspace();
    void Submit();

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    void UiRefresh() override;
    void Awake() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "InputField"; }
    void Reflect(Fields& f) override;

private:
    std::string Limited(std::string value) const;
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
