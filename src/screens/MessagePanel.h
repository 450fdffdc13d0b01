#pragma once
// The message box template's parts. A button's label is the text of its first child.

#include <string_view>

#include "Common.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class MessagePanel : public Component {
public:
    Ref<engine::Button> OkButton;
    Ref<engine::Button> CancelButton;
    Ref<engine::Button> RetryButton;
    Ref<engine::Button> CloseButton;
    Ref<GameObject> InputFieldObject;
    Ref<engine::Text> MessageText;
    Ref<engine::Text> TitleText;
    Ref<GameObject> TitleBG;

    void Close();

    std::string_view ClassName() const override { return "MessagePanel"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
