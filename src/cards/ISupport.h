#pragma once
// The two small interfaces of the support family.

#include "Common.h"

namespace game {

class SupportBehaviorBase;

// Carried by the projectiles that supports launch: the support that sent them.
class ISupport {
public:
    virtual ~ISupport() = default;
    virtual SupportBehaviorBase* GetSupportBehavior() const = 0;
};

// Supports that mark their target while the strike is on its way.
class IMarker {
public:
    virtual ~IMarker() = default;
    virtual void InstanceMarker(Transform* Target) { (void)Target; }
    virtual void DeleteMarker() {}
};

}  // namespace game
