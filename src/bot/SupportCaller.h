#pragma once
// The pilot's use of the support buttons, each pressed once where it pays off: a strike on a
// cluster or a unit that ends the battle, the guided missile on a tough vehicle, the bombing run
// on the units nearest the friend, the repair when the friend is low, the squad when infantry
// press. When every weapon is spent, what is left goes at whatever is still there.

#include <vector>

#include "Common.h"

namespace game {

class Entity;
class SupportButton;
class SupportBehaviorBase;

class SupportCaller {
public:
    float RepairBelow = 50.f;    // the friend's health that calls the mechanic
    float InfantryRange = 45.f;  // soldiers this close to the friend count as pressing
    int InfantryPressing = 3;
    float ToughHealth = 300.f;  // a unit this tough is worth a strike of its own
    int ClusterSize = 3;        // units within a strike's blast that make it worth it
    float Interval = 0.5f;      // seconds between two looks at the supports

    // Finds the battle's support buttons (once, after the equipment manager made them).
    void Find();
    // `target`: what the crosshair is on (the look point's strikes go there), or null.
    // `spent`: every weapon is out of ammunition.
    void Think(Entity* target, bool onTarget, bool stopper, bool spent);
    int Presses() const { return presses_; }
    // Time for a look: some support is still to be called in (or the buttons were not looked
    // for yet) and the interval has passed.
    bool Due() const { return !found_ || (left_ > 0 && Time::time >= next_); }

private:
    struct Entry {
        Ref<SupportButton> button;
        Ref<SupportBehaviorBase> support;
    };
    bool Wanted(SupportBehaviorBase& s, Entity* target, bool onTarget, bool stopper, bool spent) const;
    static int EnemiesNear(Vec3 at, float radius);

    std::vector<Entry> entries_;
    bool found_ = false;
    int presses_ = 0;
    int left_ = 0;  // supports not called in yet
    float next_ = 0.f;
};

}  // namespace game
