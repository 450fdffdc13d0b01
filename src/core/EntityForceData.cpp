#include "core/EntityForceData.h"

namespace game {

void EntityForceData::Reflect(Fields& f) {
    f("_Name", data_.name);
    f("_Description", data_.description);
    f("_Money", data_.money);
    f("_LevelNumberOfBorn", data_.levelNumberOfBorn);
    f("_Icon", data_.icon);
    f("_Image", data_.image);
    f("_Speed", data_.speed);
    f("_RotationSpeedOnPath", data_.rotationSpeedOnPath);
    f("_RotationSpeedOnLookTarget", data_.rotationSpeedOnLookTarget);
    f("_YRotationOffset", data_.yRotationOffset);
    f("_FireDamageAmount", data_.fireDamageAmount);
    f("_FireRate", data_.fireRate);
    f("_ShootCount", data_.shootCount);
    f("_restDuration", data_._restDuration);
    f("_InitialRestDuration", data_.initialRestDuration);
    f("_HealthAmount", data_.healthAmount);
    f("_healthUiOffset", data_._healthUiOffset);
    f("_healthUiScale", data_._healthUiScale);
}

}  // namespace game
