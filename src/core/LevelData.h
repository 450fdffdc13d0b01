#pragma once
// A level's authored description ("Level_{n}" in the content), read-only at run time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "core/Goal.h"
#include "profile/Level.h"

namespace game {

class LevelData : public DataAsset {
public:
    // The stored fields, under their content names. Content loading and test fixtures write
    // them through Edit(); game code reads the accessors.
    struct Record {
        int16_t _LevelNumber = 1;
        std::string _LevelName;
        bool _LevelHasDynamicFriends = false;
        bool _isLevelTrainig = false;
        bool _isLevelHasWater = false;
        float _InitializationDelay = 0.f;
        TemplateRef _LevelPreviewLevel;  // preview scenery; carries a "Target" point
        std::vector<Goal> _Goals;
        Vec3 _PosOffset{0.f, 0.f, 0.f};
        Quat _RotateOffset{1.f, 0.f, 0.f, 0.f};
    };

    int16_t LevelNumber() const { return data_._LevelNumber; }
    const std::string& LevelName() const { return data_._LevelName; }
    bool LevelHasDynamicFriends() const { return data_._LevelHasDynamicFriends; }
    bool IsLevelTraining() const { return data_._isLevelTrainig; }
    bool LevelHasWater() const { return data_._isLevelHasWater; }
    float InitializationDelay() const { return data_._InitializationDelay; }
    const TemplateRef& LevelPreviewLevel() const { return data_._LevelPreviewLevel; }
    const std::vector<Goal>& Goals() const { return data_._Goals; }
    Vec3 PosOffset() const { return data_._PosOffset; }
    Quat RotOffset() const { return data_._RotateOffset; }

    // The goal definition with this Order, or null.
    const Goal* GetGoal(int32_t order) const;

    Record& Edit() { return data_; }

    std::string_view ClassName() const override { return "LevelData"; }
    void Reflect(Fields& f) override;

private:
    Record data_;
};

}  // namespace game
