#pragma once
// An infantry shooter: its animator follows the fire cycle, it dies into a rag-doll without an
// explosion, and a friendly soldier keeps facing its target.

#include <string_view>

#include "engine/render/Material.h"
#include "forces/ShooterForce.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {

class Soldier : public ShooterForce {
public:
    TemplateRef RagdollPrefab;
    Ref<engine::Animator> anim;  // bools "Idle", "isRunning", "isFiring", "FireRest"
    Ref<engine::Renderer> skinnedMeshRenderer;
    engine::Material White;  // normal look
    engine::Material Black;  // while jammed
    Ref<GameObject> Halo;    // highlight, hidden while jammed

    bool UseVfxOnExplosion() const override { return false; }

    void Update() override;
    void ReachedLastPoint() override;
    void Idle() override;
    void Die() override;
    void InitialFiring() override;
    void StartFiring() override;
    void RestFiring() override;
    void StopFiring() override;
    void JammingInterference(bool isJamming) override;

    std::string_view ClassName() const override { return "Soldier"; }
    void Reflect(Fields& f) override;

private:
    void SetAnim(std::string_view parameter, bool value);
    bool idleOnArrival_ = false;
};

}  // namespace game
