#pragma once
// The protection marker over a friendly unit ("Force_Protection_Ui"), shown instead of an
// arrow while the unit is on screen or near the camera.

#include <string_view>

#include "Common.h"
#include "engine/assets/AssetDatabase.h"

namespace game {

class ProtectionUiBox : public Component {
public:
    static constexpr std::string_view kMarkerAddress = "Force_Protection_Ui";

    Ref<GameObject> Target;  // the main camera's object
    Ref<GameObject> UiOBJl;  // none until the template has loaded

    void ChageUiState(bool isActive);

    void Start() override;
    void Update() override;

    std::string_view ClassName() const override { return "ProtectionUiBox"; }

private:
    void OnMarkerLoaded(engine::AssetLoad<TemplateRef>& load);
    void Pop();
};

}  // namespace game
