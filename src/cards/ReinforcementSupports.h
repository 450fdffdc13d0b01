/*
 * Declares two supports whose numbers grow linearly with the card level but whose lifetimes
 * differ. The squad holds references to its soldiers and spawn point from Use until its routine
 * ends, while the repair keeps no state of its own and counts as empty as soon as it is used.
 */
#pragma once
// The two reinforcements: a squad of three friendly soldiers for a limited time, and an
// immediate repair of the protected friend.

#include <string_view>
#include <vector>

#include "cards/SupportBehaviorBase.h"

namespace game {

class Force;
class SupportSpawnPoint;

class S_SpecialForces : public SupportBehaviorBase {
public:
    TemplateRef specialForcePrefab;
    std::vector<Vec3> Offsets{Vec3(0.f), Vec3(0.f), Vec3(0.f)};
    std::vector<Ref<Force>> SpecialForces;
    Ref<SupportSpawnPoint> spawnpoint;

    int Value1() override { return 8 * L(); }
    int Value2() override { return L() + 14; }
    std::vector<std::string> GetValue() override {
        return {std::to_string(Value1()), std::to_string(Value2()) + " ثانیه"};
    }
    // Stricter than the base rule: the support does not count as empty while the squad is still
    // fighting, only once Landed has set isDone.
    bool IsEmpty() override { return isUsed && isDone; }
    void Use() override;

    std::string_view ClassName() const override { return "S_SpecialForces"; }
    void Reflect(Fields& f) override;

private:
    Routine Stay(float seconds);
};

class S_Mechanic : public SupportBehaviorBase {
public:
    // Both the amount healed and the figure shown on the card: level 4 gives 5 * 4 + 10 = 30.
    int Value1() override { return 5 * L() + 10; }
    std::vector<std::string> GetValue() override { return {"+" + std::to_string(Value1())}; }
    void Use() override;

    std::string_view ClassName() const override { return "S_Mechanic"; }
};

}  // namespace game
