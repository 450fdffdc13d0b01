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
        int16_t levelNumber = 1;
        std::string levelName;
        bool levelHasDynamicFriends = false;
        bool _isLevelTrainig = false;
        bool _isLevelHasWater = false;
        float initializationDelay = 0.f;
        TemplateRef levelPreviewLevel;  // preview scenery; carries a "Target" point
        std::vector<Goal> goals;
        Vec3 posOffset{0.f, 0.f, 0.f};
        Quat rotateOffset{1.f, 0.f, 0.f, 0.f};
    };

    int16_t LevelNumber() const { return data_.levelNumber; }
    const std::string& LevelName() const { return data_.levelName; }
    bool LevelHasDynamicFriends() const { return data_.levelHasDynamicFriends; }
    bool IsLevelTraining() const { return data_._isLevelTrainig; }
    bool LevelHasWater() const { return data_._isLevelHasWater; }
    float InitializationDelay() const { return data_.initializationDelay; }
    const TemplateRef& LevelPreviewLevel() const { return data_.levelPreviewLevel; }
    const std::vector<Goal>& Goals() const { return data_.goals; }
    Vec3 PosOffset() const { return data_.posOffset; }
    Quat RotOffset() const { return data_.rotateOffset; }

    // The goal definition with this Order, or null.
    const Goal* GetGoal(int32_t order) const;

    Record& Edit() { return data_; }

    std::string_view ClassName() const override { return "LevelData"; }
    void Reflect(Fields& f) override;

private:
    Record data_;
};

}  // namespace game
