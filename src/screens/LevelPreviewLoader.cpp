/*
 * Shows one level's preview at a time under PreviewParent; shown_ and shownLevel_ remember it
 * between calls.
 */
#include "screens/LevelPreviewLoader.h"

#include "core/LevelData.h"
#include "engine/assets/Instantiate.h"

namespace game {

void LevelPreviewLoader::Awake() {
    Instance = this;
}

void LevelPreviewLoader::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

const LevelData* LevelPreviewLoader::LoadLevelData(int level) const {
    // Levels count from 1: level 1 reads index 0, and with 5 entries both 0 and 6 give null.
    if (level < 1 || size_t(level) > LevelDatas.size()) return nullptr;
    return LevelDatas[size_t(level - 1)].Get();
}

void LevelPreviewLoader::ShowPreview(int level) {
    // A preview destroyed elsewhere leaves shown_ empty, so asking for its level again rebuilds
    // it.
    if (level == shownLevel_ && (shown_ || level == 0)) return;
    if (GameObject* old = shown_.Get()) engine::Destroy(old);
    shown_ = nullptr;
    // Reset before the early return, so a failed attempt can be repeated.
    shownLevel_ = 0;
    const LevelData* data = LoadLevelData(level);
    GameObject* parent = PreviewParent.Get();
    if (!data || !parent || !data->LevelPreviewLevel()) return;
    shown_ = engine::Instantiate(data->LevelPreviewLevel(), &parent->transform());
    if (shown_) shownLevel_ = level;
}

void LevelPreviewLoader::Reflect(Fields& f) {
    f("LevelDatas", LevelDatas);
    f("PreviewParent", PreviewParent);
}

}  // namespace game
