#pragma once
// Transport helicopters: they land at the end of their path and put their soldiers down one
// by one; soldiers still aboard die with the helicopter.

#include <string_view>
#include <vector>

#include "forces/CopterBase.h"
#include "forces/ICarrier.h"

namespace game {

class Soldier;

class TransportCopter : public CopterBase, public ICarrier {
public:
    std::vector<Ref<Soldier>> Soldiers;  // empty places are skipped
    float DeployDelay = 0.5f;            // seconds before and between soldiers
    AudioClipRef IdleAudio;

    void GoToLastPoint() override;
    void ReachedLastPoint() override;
    void Die() override;
    void CarriedUnits(std::vector<Entity*>& out) const override;

    void Reflect(Fields& f) override;

protected:
    explicit TransportCopter(size_t places) : Soldiers(places) {}
    virtual void OpenDoor() {}

private:
    Routine Deploy(float delay);
};

class ChinookHeli : public TransportCopter {
public:
    Ref<GameObject> Door;         // the rear door, turned open on landing
    float dooropenvalue = -50.f;  // degrees

    ChinookHeli() : TransportCopter(5) {}
    std::string_view ClassName() const override { return "ChinookHeli"; }
    void Reflect(Fields& f) override;

protected:
    void OpenDoor() override;
};

class Halo : public TransportCopter {
public:
    Halo() : TransportCopter(6) {}
    std::string_view ClassName() const override { return "Halo"; }
};

}  // namespace game
