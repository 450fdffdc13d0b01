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
        std::string name;
        std::string description;
        int32_t money = 0;
        int32_t levelNumberOfBorn = 0;
        std::string icon;  // picture addresses
        std::string image;
        float speed = 3.f;
        float rotationSpeedOnPath = 70.f;
        float rotationSpeedOnLookTarget = 2.f;
        float yRotationOffset = 0.f;
        int32_t fireDamageAmount = 2;
        float fireRate = 3.f;
        float shootCount = 3.f;
        float _restDuration = 3.f;
        float initialRestDuration = 1.f;
        int32_t healthAmount = 100;
        Vec3 _healthUiOffset{0.f, 1.3f, 0.f};
        float _healthUiScale = 1.f;
    };

    const std::string& ForceName() const { return data_.name; }
    const std::string& Description() const { return data_.description; }
    int32_t Money() const { return data_.money; }
    int32_t LevelNumberOfBorn() const { return data_.levelNumberOfBorn; }
    const std::string& Icon() const { return data_.icon; }
    const std::string& Image() const { return data_.image; }
    float Speed() const { return data_.speed; }
    float RotationSpeedOnPath() const { return data_.rotationSpeedOnPath; }
    float RotationSpeedOnLookTarget() const { return data_.rotationSpeedOnLookTarget; }
    float YRotationOffset() const { return data_.yRotationOffset; }
    int32_t FireDamageAmount() const { return data_.fireDamageAmount; }
    float FireRate() const { return data_.fireRate; }
    float ShootCount() const { return data_.shootCount; }
    float RestDuration() const { return data_._restDuration; }
    float InitialRestDuration() const { return data_.initialRestDuration; }
    int32_t HealthAmount() const { return data_.healthAmount; }
    Vec3 healthUiOffset() const { return data_._healthUiOffset; }
    float healthUiScale() const { return data_._healthUiScale; }

    Record& Edit() { return data_; }

    std::string_view ClassName() const override { return "EntityForceData"; }
    void Reflect(Fields& f) override;

private:
    Record data_;
};

}  // namespace game
