#include "core/EntityForceData.h"

namespace game {

void EntityForceData::Reflect(Fields& f) {
    f("_Name", data_._Name);
    f("_Description", data_._Description);
    f("_Money", data_._Money);
    f("_LevelNumberOfBorn", data_._LevelNumberOfBorn);
    f("_Icon", data_._Icon);
    f("_Image", data_._Image);
    f("_Speed", data_._Speed);
    f("_RotationSpeedOnPath", data_._RotationSpeedOnPath);
    f("_RotationSpeedOnLookTarget", data_._RotationSpeedOnLookTarget);
    f("_YRotationOffset", data_._YRotationOffset);
    f("_FireDamageAmount", data_._FireDamageAmount);
    f("_FireRate", data_._FireRate);
    f("_ShootCount", data_._ShootCount);
    f("_restDuration", data_._restDuration);
    f("_InitialRestDuration", data_._InitialRestDuration);
    f("_HealthAmount", data_._HealthAmount);
    f("_healthUiOffset", data_._healthUiOffset);
    f("_healthUiScale", data_._healthUiScale);
}

}  // namespace game
