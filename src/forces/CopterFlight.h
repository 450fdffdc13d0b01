#pragma once
// The flight every helicopter shares, over whichever unit base it has: take off vertically while
// pitching to the height of point 0, fly the path, then a last leg to the final point.

#include "Common.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

template <class Base>
class CopterFlight : public Base {
public:
    float Angle = 30.f;  // degrees of pitch taken during take-off

    void MoveOnPath() override {
        if (this->PathPoints.empty()) {
            Base::MoveOnPath();
            return;
        }
        this->isMoveing = true;
        if (this->CurrentPathIndex == 0) {
            JumpUp();
            return;
        }
        // A one-point path has nothing between the climb and the last leg.
        if (this->CurrentPathIndex >= this->PathCount() - 1) {
            GoToLastPoint();
            return;
        }
        this->DriveTo(this->PathPointPosition(this->CurrentPathIndex), false);
    }

    // The transports' take-off; attack helicopters take off quicker.
    virtual void JumpUp() { TakeOff(5.f, engine::Ease::OutSine, engine::Ease::InSine); }

    virtual void GoToLastPoint() {
        this->DriveTo(this->LastPoint(), true);
        if (this->CurrentState != ForceState::Idle) this->CurrentState = ForceState::MovingToAttackPos;
    }

protected:
    // Pitch to (Angle, qx, qz) — the rotation's raw x and z components, as the take-off is
    // defined — over `pitchSeconds`, while climbing to point 0 at the unit's speed.
    void TakeOff(float pitchSeconds, engine::Ease pitchEase, engine::Ease climbEase) {
        using engine::Tween;
        Transform& t = this->transform();
        const Quat q = t.Rotation();
        Tween::LocalRotate(t, Vec3(Angle, q.x, q.z), pitchSeconds).SetEase(pitchEase).SetId(this);
        Tween::MoveY(t, this->PathPointPosition(0).y, this->Speed)
            .SetSpeedBased()
            .SetEase(climbEase)
            .SetId(this)
            .OnComplete([this] { Climbed(); });
    }

    void PointReached() override {
        if (this->CurrentPathIndex < this->PathCount() - 2) {
            ++this->CurrentPathIndex;
            this->DriveTo(this->PathPointPosition(this->CurrentPathIndex), false);
            return;
        }
        GoToLastPoint();
    }

    void LastPointReached() override {
        if (this->CurrentState != ForceState::Idle) this->onReachLastPoint.Raise();
    }

    void ReflectFlight(Fields& f) { f("Angle", Angle); }

private:
    void Climbed() {
        ++this->CurrentPathIndex;
        MoveOnPath();
    }
};

}  // namespace game
