#pragma once
// The friendly scripted helicopter: waits for scene events, then flies one path per Move call
// (take-off, path, vertical landing).

#include <string_view>
#include <vector>

#include "forces/MovableForce.h"

namespace game {

struct pathList {
    std::vector<Ref<PathPointMarker>> PathPoints;
    void Reflect(Fields& f);
};

class ChnikHeliFriend : public MovableForce {
public:
    float Angle = 30.f;  // degrees of pitch taken during take-off
    AudioClipRef moveAudio;
    std::vector<pathList> paths;
    int32_t currentpathIndexList = 0;  // next path to fly
    float volume = 0.5f;

    void Awake() override;
    void MoveOnPath() override;
    virtual void JumpUp();
    void Die() override;

    // Scene events; the argument is not used.
    void Fly();
    void Move(int32_t n);

    std::string_view ClassName() const override { return "ChnikHeliFriend"; }
    void Reflect(Fields& f) override;

protected:
    void PointReached() override;

private:
    void Climbed();
    void GoToLastPoint();
    void Landed();
};

}  // namespace game
