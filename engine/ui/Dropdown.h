#pragma once
// Picks one of a list of options. A click opens the list below the control, drawn above the
// rest of the screen with a full-screen blocker behind it: choosing an item sets the value and
// closes the list, a click anywhere else just closes it. The caption shows the chosen option.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class Image;
class Text;

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite address, may be empty
        void Reflect(Fields& f);
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Event<int> onValueChanged;
    // The look of the opened list.
    float itemHeight = 80.f;
    int itemFontSize = 36;
    Color listColor{1.f, 1.f, 1.f, 1.f};
    Color itemColor{1.f, 1.f, 1.f, 1.f};
    Color selectedItemColor{0.78f, 0.78f, 0.78f, 1.f};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1.f};

    int value() const { return value_; }
    // Clamped to the options; notifies when it changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The opened list's items, in option order (empty while closed).
    GameObject* ItemAt(int index) const;

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
    void UiRefresh() override;
    void OnDisable() override;

    std::string_view ClassName() const override { return "Dropdown"; }
    void Reflect(Fields& f) override;

private:
    int Clamp(int v) const;
    void Choose(int index);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    std::vector<Ref<GameObject>> items_;
};

}  // namespace engine
