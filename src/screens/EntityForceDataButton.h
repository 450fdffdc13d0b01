#pragma once
// A briefing-screen button for one enemy kind, and a result-screen row for one kind.

#include <string_view>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class EntityForceData;

class EntityForceDataButton : public Component {
public:
    Ref<engine::Image> _icon;
    AudioClipRef clip;

    // Shows the kind's icon; a press opens its details on the briefing screen.
    void Init(const EntityForceData* data);
    void OnClick();

    std::string_view ClassName() const override { return "EntityForceDataButton"; }
    void Reflect(Fields& f) override;

private:
    Ref<EntityForceData> data_;
};

class EntityForceResaultDataButton : public Component {
public:
    Ref<engine::Image> _icon;
    Ref<engine::Text> Revenue;
    Ref<engine::Text> KillAmount;

    void Init(const EntityForceData* data, int revenue, int killAmount);

    std::string_view ClassName() const override { return "EntityForceResaultDataButton"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
