/*
 * Binds each field of the record to its content key and states the allowed range of the movement,
 * fire and health figures. Values written through Edit() do not pass through these ranges, and the
 * accessors return them unchecked.
 */
#include "core/EntityForceData.h"

namespace game {

void EntityForceData::Reflect(Fields& f) {
    f("_Name", data_.name);
    f("_Description", data_.description);
    f("_Money", data_.money);
    f("_LevelNumberOfBorn", data_.levelNumberOfBorn);
    f("_Icon", data_.icon);
    f("_Image", data_.image);
    f("_Speed", data_.speed, engine::Within(0, 1000));
    f("_RotationSpeedOnPath", data_.rotationSpeedOnPath, engine::Within(0, 1e5));
    f("_RotationSpeedOnLookTarget", data_.rotationSpeedOnLookTarget, engine::Within(0, 1e5));
    f("_YRotationOffset", data_.yRotationOffset);
    f("_FireDamageAmount", data_.fireDamageAmount, engine::Within(0, 1e7));
    f("_FireRate", data_.fireRate, engine::Within(0, 60));  // 0: one shot a burst
    // Shot count and health start at 1, while speeds, rates and rests may be 0.
    f("_ShootCount", data_.shootCount, engine::Within(1, 1000));
    f("_restDuration", data_._restDuration, engine::Within(0, 3600));
    f("_InitialRestDuration", data_.initialRestDuration, engine::Within(0, 3600));
    f("_HealthAmount", data_.healthAmount, engine::Within(1, 1e7));
    f("_healthUiOffset", data_._healthUiOffset);
    f("_healthUiScale", data_._healthUiScale);
}

}  // namespace game
