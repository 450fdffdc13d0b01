#pragma once
// A unit or prop whose death is itself a blast (a fuel truck, an explosive barrel), telling what
// that blast would be if it died now, so a pilot can weigh setting it off without knowing the
// kind.

#include "Common.h"

namespace game {

struct DeathBlast {
    Vec3 at{0.f};
    float radius = 0.f;
    float inner = 0.f;  // full damage inside
    float damage = 0.f;
};

class IBlastOnDeath {
public:
    // False when it has gone off already.
    virtual bool PendingBlast(DeathBlast& out) const = 0;

protected:
    ~IBlastOnDeath() = default;
};

}  // namespace game
