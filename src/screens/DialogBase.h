#pragma once
// A panel shown through SceneHelpers::ShowPanel: its close button closes it, and the objects
// of `Contents` start hidden whenever it comes up (sub-views the panel opens on demand).

#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Button;
}

namespace game {

class DialogBase : public Component {
public:
    Ref<engine::Button> CloseButton;
    bool animated = true;
    bool shouldDestroy = true;
    std::vector<Ref<GameObject>> Contents;

    void CloseDialog();

    void Awake() override;
    void OnEnable() override;

    std::string_view ClassName() const override { return "DialogBase"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

}  // namespace game
