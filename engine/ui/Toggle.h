#pragma once
// An on/off control; a click flips it. The check mark graphic shows while it is on.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;  // the check mark
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData& e) override;
    void UiRefresh() override;

    std::string_view ClassName() const override { return "Toggle"; }
    void Reflect(Fields& f) override;

private:
    bool isOn_ = true;
};

}  // namespace engine
