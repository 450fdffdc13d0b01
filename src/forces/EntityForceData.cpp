/*
 * Passes the stats of a unit kind to the field visitor under their stored keys, with limits on
 * speeds, damage, counts, times and health.
 */
#include "forces/EntityForceData.h"

namespace game {

void EntityForceData::Reflect(Fields& f) {
    f("_Name", data_._Name);
    f("_Description", data_._Description);
    f("_Money", data_._Money);
    f("_LevelNumberOfBorn", data_._LevelNumberOfBorn);
    f("_Icon", data_._Icon);
    f("_Image", data_._Image);
    f("_Speed", data_._Speed, engine::Within(0, 1000));
    f("_RotationSpeedOnPath", data_._RotationSpeedOnPath, engine::Within(0, 1e5));
    f("_RotationSpeedOnLookTarget", data_._RotationSpeedOnLookTarget, engine::Within(0, 1e5));
    f("_YRotationOffset", data_._YRotationOffset);
    f("_FireDamageAmount", data_._FireDamageAmount, engine::Within(0, 1e7));
    f("_FireRate", data_._FireRate, engine::Within(0, 60));
    // A count of 0 would satisfy EndsBurst before the first shot (0 <= 0); with the lower limit of
    // 1 the burst ends after one shot.
    f("_ShootCount", data_._ShootCount, engine::Within(1, 1000));
    f("_restDuration", data_._restDuration, engine::Within(0, 3600));
    f("_InitialRestDuration", data_._InitialRestDuration, engine::Within(0, 3600));
    f("_HealthAmount", data_._HealthAmount, engine::Within(1, 1e7));
    f("_healthUiOffset", data_._healthUiOffset);
    f("_healthUiScale", data_._healthUiScale);
}

}  // namespace game
