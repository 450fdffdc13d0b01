#pragma once
// The missile battery's missile: every contact also costs the battery's target hit points.

#include <string_view>

#include "forces/MissleBase.h"

namespace game {

class MissleLuncher;

class MissleLucnerMissle : public MissleBase {
public:
    Ref<MissleLuncher> luncher;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    std::string_view ClassName() const override { return "MissleLucnerMissle"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
