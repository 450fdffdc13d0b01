#pragma once
// The friendly scripted helicopter: waits for scene events, then flies one path per Move call
// (take-off, path, vertical landing).

#include <string_view>
#include <vector>

#include "forces/CopterFlight.h"
#include "forces/MovableForce.h"

namespace game {

struct PathList {
    std::vector<Ref<PathPointMarker>> PathPoints;
    void Reflect(Fields& f);
};

class ChnikHeliFriend : public CopterFlight<MovableForce> {
public:
    AudioClipRef moveAudio;
    std::vector<PathList> paths;
    int32_t currentpathIndexList = 0;  // next path to fly
    float volume = 0.5f;

    void Awake() override;
    void Die() override;

    // Scene events; the argument is not used.
    void Fly();
    void Move(int32_t n);

    std::string_view ClassName() const override { return "ChnikHeliFriend"; }
    void Reflect(Fields& f) override;

    // A vertical landing on the last point.
    void GoToLastPoint() override;

protected:
    void LastPointReached() override { MovableForce::LastPointReached(); }

private:
    void Landed();
};

}  // namespace game
