#pragma once
// A unit that drives along a path of points placed in the scene and reports when it reaches
// the last one. Each leg turns towards the next point and moves to it at the same time.

#include <string_view>
#include <vector>

#include "forces/Force.h"

namespace game {

class PathPointMarker;

class MovableForce : public Force {
public:
    bool CanMove = true;  // start driving as soon as the unit starts
    int32_t CurrentPathIndex = 0;
    Event<> StartMoving;
    Event<> onReachLastPoint;
    bool isMoveing = false;
    float Speed = 3.f;                      // world units per second
    float RotationSpeedOnPath = 70.f;       // degrees per second
    float RotationSpeedOnLookTarget = 2.f;  // degrees per second
    float YRotationOffset = 0.f;            // degrees of extra yaw when facing the target
    std::vector<Ref<PathPointMarker>> PathPoints;

    // Position of the last path point (the unit's own position without a path).
    Vec3 LastPoint() const;

    void Start() override;
    void GetTarget() override;
    void ReachedLastPoint() override;
    virtual void LookToTarget(Entity* target) { (void)target; }
    virtual void MoveOnPath();

    void InitializeData() override;
    void Reflect(Fields& f) override;

protected:
    // One leg: turn towards `point` and move there; on arrival PointReached, or
    // LastPointReached for the last leg.
    void DriveTo(const Vec3& point, bool lastLeg);
    virtual void PointReached();
    virtual void LastPointReached();
    Vec3 PathPointPosition(int32_t index) const;
    int32_t PathCount() const { return int32_t(PathPoints.size()); }

private:
    void Arrived();
    bool lastLeg_ = false;
};

}  // namespace game
