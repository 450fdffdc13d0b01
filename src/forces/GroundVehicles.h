#pragma once
// The ground vehicle kinds: plain turret shooters, one class per kind so that the briefing and
// result screens list each kind once.

#include <string_view>

#include "forces/ShooterForceTurret.h"

namespace game {

class AbramsTank : public ShooterForceTurret {
public:
    std::string_view ClassName() const override { return "AbramsTank"; }
};
class APC : public ShooterForceTurret {
public:
    std::string_view ClassName() const override { return "APC"; }
};
class ArmoredJeep : public ShooterForceTurret {
public:
    std::string_view ClassName() const override { return "ArmoredJeep"; }
};
class C90Tank : public ShooterForceTurret {
public:
    std::string_view ClassName() const override { return "c90Tank"; }
};
class Humvee : public ShooterForceTurret {
public:
    std::string_view ClassName() const override { return "Humvee"; }
};
class ScorpionTank : public ShooterForceTurret {
public:
    std::string_view ClassName() const override { return "ScorpionTank"; }
};
class StrykerAfv : public ShooterForceTurret {
public:
    std::string_view ClassName() const override { return "StrykerAfv"; }
};

}  // namespace game
