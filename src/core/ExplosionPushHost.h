#pragma once
// Pushes the physics bodies in an explosion's sphere at the end of the frame it happened in, so
// that wrecks and debris spawned by its kills are pushed too. The battle's drone carries one;
// when a scene has none, the first explosion makes one on an object of its own, which goes
// with the scene. A host that is disabled or destroyed before the end of the frame drops its
// pending pushes, as a routine of its own would stop.

#include <cstddef>
#include <string_view>
#include <vector>

#include "Common.h"
#include "core/ExplosionDTO.h"

namespace engine {
class Collider;
}

namespace game {

class ExplosionPushHost : public Component {
public:
    // The newest live, enabled host, made when there is none.
    static ExplosionPushHost* Get();

    // Keeps a copy without the bonus map (the push never reads it).
    void Queue(const ExplosionDTO& DTO);
    size_t PendingCount() const { return pending_.size(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "ExplosionPushHost"; }

private:
    void Register();
    static void EnsureHook();
    static void RunAll();  // end-of-frame hook
    void RunPending();

    std::vector<ExplosionDTO> pending_;
    std::vector<engine::Collider*> shapes_;
};

}  // namespace game
