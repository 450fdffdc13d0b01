#pragma once
// The mission page's level data in level order, and the preview of the level on show: the
// template its data names (the enemy kinds its waves bring), placed under the preview's parent
// in place of the one before.

#include <string_view>
#include <vector>

#include "Common.h"

namespace game {

class LevelData;

class LevelPreviewLoader : public Component {
public:
    static inline Ref<LevelPreviewLoader> Instance;

    std::vector<Ref<LevelData>> LevelDatas;  // entry n-1 is level n
    Ref<GameObject> PreviewParent;

    // Level n's data, or null past the list.
    const LevelData* LoadLevelData(int level) const;
    // Shows level n's preview; a level without data or preview shows none.
    void ShowPreview(int level);
    int shownLevel() const { return shownLevel_; }
    GameObject* shownPreview() const { return shown_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "LevelPreviewLoader"; }
    void Reflect(Fields& f) override;

private:
    Ref<GameObject> shown_;
    int shownLevel_ = 0;
};

}  // namespace game
