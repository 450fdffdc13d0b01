#pragma once
// Heat that changes in play, for the thermal view: a unit's barrels glow after its shots and cool
// again, its engines run hotter while it moves than while it stands, and a burning wreck starts
// at the heat its parts were given and cools slowly to what charred steel keeps. Only the
// materials' heat changes; nothing here touches the battle.

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"

namespace engine {
class Renderer;
}

namespace game {

class Warmth : public Component {
public:
    // Parts by the start of their name: those that heat with each shot, those that run with the
    // engine. Matched once, when the unit starts.
    std::vector<std::string> barrels;
    std::vector<std::string> engines;
    float shotHeat = 0.1f;       // heat a shot adds to a barrel (the sum held under 1)
    float barrelCooling = 0.4f;  // per second, the share of a barrel's extra heat it loses
    float idleEngine = 0.7f;     // an engine standing still, as a share of its running heat
    float engineChange = 0.5f;   // per second, how fast an engine's heat follows its state
    float runningSpeed = 0.5f;   // metres per second from which a unit counts as moving
    // A wreck: over coolSeconds every part's heat falls from its own to cooledHeat (0: never).
    float coolSeconds = 0.f;
    float cooledHeat = 0.45f;

    void Fired();

    void Start() override;
    void OnEnable() override;
    void Update() override;

    std::string_view ClassName() const override { return "Warmth"; }
    void Reflect(Fields& f) override;

private:
    struct Part {
        Ref<engine::Renderer> renderer;
        float heat = 0.f;  // as the content gave it
    };
    void SetHeat(std::vector<Part>& parts, float scale, float add);

    std::vector<Part> barrelParts_, engineParts_, allParts_;
    float barrelExtra_ = 0.f;
    float engineLevel_ = 1.f;
    // What the renderers were last given: heat is written again only once it moved by a step the
    // picture can show (or reached its rest), not every frame of a slow cooling.
    float barrelShown_ = 0.f;
    float engineShown_ = 1.f;
    float age_ = 0.f;
    Vec3 lastPosition_{0.f};
    bool started_ = false;
};

}  // namespace game
