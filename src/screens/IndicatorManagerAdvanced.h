#pragma once
// Off-screen arrows at the screen's rim pointing at friends, enemies and the drone's viewpoints.
// The set of targets is reconciled on the battle's tick; only the placement runs every frame.
// A friend on screen or near the camera shows its protection marker instead of an arrow.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Common.h"

namespace engine {
class Camera;
}

namespace game {

class ProtectionUiBox;

class IndicatorManagerAdvanced : public Component {
public:
    float Radius = 200.f;
    float ShowDistance = 20.f;
    float FriendArrowScale = 1.4f;
    float EnemyArrowScale = 1.f;
    Color FriendColor{0.f, 1.f, 0.f, 1.f};
    Color CharColor{0.f, 0.f, 1.f, 1.f};
    Color EnemyColor{1.f, 0.f, 0.f, 1.f};
    float CameraNearDistance = 10.f;

    Ref<engine::Camera> cam;

    struct Indicator {
        Ref<GameObject> target;
        Ref<GameObject> arrow;
        Ref<ProtectionUiBox> box;  // friends only; may be none
        bool isFriend = false;     // friends and viewpoints
        uint32_t listedIn = 0;     // the last refresh that found its target in a list
    };
    const std::vector<Indicator>& activeIndicators() const { return indicators_; }
    // The arrow of a registered target, or null.
    GameObject* ArrowOf(const GameObject* target) const;

    void Refresh();
    void UpdateArrow(GameObject* target, GameObject* arrowUI, bool isFriend, ProtectionUiBox* box);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "IndicatorManagerAdvanced"; }
    void Reflect(Fields& f) override;

private:
    void Register(GameObject* target, const Color& color, float scale, bool isFriend, ProtectionUiBox* box);
    // Marks the target's arrow as still wanted, giving it one first when it has none.
    void Keep(GameObject* target, const Color& color, float scale, bool isFriend, bool hasBox);

    std::vector<Indicator> indicators_;
    // Where each target's arrow sits in indicators_, by the target's instance id.
    std::unordered_map<uint64_t, size_t> byTarget_;
    uint32_t refreshes_ = 0;
    bool ticking_ = false;
};

}  // namespace game
