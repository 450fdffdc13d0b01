#pragma once
// What one kind of unit is: its briefing texts, reward, movement, fire and health figures
// ("Soldier", "Humvee", ... in the content). Read-only at run time.

#include <cstdint>
#include <string>
#include <string_view>

#include "Common.h"

namespace game {

class EntityForceData : public DataAsset {
public:
    // The stored fields, under their content names. Content loading and test fixtures write
    // them through Edit(); game code reads the accessors.
    struct Record {
        std::string _Name;
        std::string _Description;
        int32_t _Money = 0;
        int32_t _LevelNumberOfBorn = 0;
        std::string _Icon;  // picture addresses
        std::string _Image;
        float _Speed = 3.f;
        float _RotationSpeedOnPath = 70.f;
        float _RotationSpeedOnLookTarget = 2.f;
        float _YRotationOffset = 0.f;
        int32_t _FireDamageAmount = 2;
        float _FireRate = 3.f;
        float _ShootCount = 3.f;
        float _restDuration = 3.f;
        float _InitialRestDuration = 1.f;
        int32_t _HealthAmount = 100;
        Vec3 _healthUiOffset{0.f, 1.3f, 0.f};
        float _healthUiScale = 1.f;
    };

    const std::string& ForceName() const { return data_._Name; }
    const std::string& Description() const { return data_._Description; }
    int32_t Money() const { return data_._Money; }
    int32_t LevelNumberOfBorn() const { return data_._LevelNumberOfBorn; }
    const std::string& Icon() const { return data_._Icon; }
    const std::string& Image() const { return data_._Image; }
    float Speed() const { return data_._Speed; }
    float RotationSpeedOnPath() const { return data_._RotationSpeedOnPath; }
    float RotationSpeedOnLookTarget() const { return data_._RotationSpeedOnLookTarget; }
    float YRotationOffset() const { return data_._YRotationOffset; }
    int32_t FireDamageAmount() const { return data_._FireDamageAmount; }
    float FireRate() const { return data_._FireRate; }
    float ShootCount() const { return data_._ShootCount; }
    float RestDuration() const { return data_._restDuration; }
    float InitialRestDuration() const { return data_._InitialRestDuration; }
    int32_t HealthAmount() const { return data_._HealthAmount; }
    Vec3 healthUiOffset() const { return data_._healthUiOffset; }
    float healthUiScale() const { return data_._healthUiScale; }

    Record& Edit() { return data_; }

    std::string_view ClassName() const override { return "EntityForceData"; }
    void Reflect(Fields& f) override;

private:
    Record data_;
};

}  // namespace game
