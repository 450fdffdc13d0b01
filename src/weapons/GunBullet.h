#pragma once
// The gun's pooled bullet. It flies straight at the aim point, checks the stretch ahead of it
// every physics step, and explodes through its gun on a hit, once past the aim point, or at
// the end of its lifetime.

#include <string_view>

#include "Common.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Gun;

class GunBullet : public Component {
public:
    static constexpr float kRayMargin = 0.1f;     // beyond one step's travel
    static constexpr float kPastAimMargin = 1.f;  // how far past the aim point it may fly

    Ref<GameObject> rayCaster;  // the nose, where the path check starts
    float speed = 60.f;
    float lifeTime = 3.f;
    engine::LayerMask layer{engine::Physics::DefaultRaycastLayers};
    Vec3 startPos{0.f};
    Vec3 targetPos{0.f};
    float startTime = 0.f;
    bool isInitialized = false;
    bool isDestroyed = false;
    Vec3 hittedPos{0.f};

    Gun* gun() const;
    // Starts a flight toward hitPoint; dir is not used.
    void Init(Gun* owner, Vec3 dir, Vec3 hitPoint);

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

    std::string_view ClassName() const override { return "GunBullet"; }
    void Reflect(Fields& f) override;

private:
    void Explode(GameObject* hitObject);
    void SetVelocity(const Vec3& v);

    Ref<Gun> gun_;
    Ref<engine::Rigidbody> body_;
    double lifeEnds_ = 0.0;
};

}  // namespace game
