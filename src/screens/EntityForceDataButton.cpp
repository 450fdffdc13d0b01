/*
 * Fills two small widgets from an EntityForceData: a briefing button that remembers its data and
 * hands it to LevelInitInfo when pressed, and a result row that just displays an icon and two
 * numbers.
 */
#include "screens/EntityForceDataButton.h"

#include <string>

#include "core/EntityForceData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/LevelInitInfo.h"

namespace game {

void EntityForceDataButton::Init(const EntityForceData* data) {
    // The cast is there because data_ is a Ref to a non-const object; OnClick merely passes it on.
    data_ = const_cast<EntityForceData*>(data);
    if (data && _icon) _icon->SetSprite(data->Icon());
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.Add(this, &EntityForceDataButton::OnClick);
}

void EntityForceDataButton::OnClick() {
    if (LevelInitInfo* info = LevelInitInfo::Instance.Get()) info->ShowEntityData(data_.Get());
    AudioManager::PlaySFX(clip, 1.f, 1.f, 1.f, false);
}

void EntityForceDataButton::Reflect(Fields& f) {
    f("_icon", _icon);
    f("clip", clip);
}

// revenue is printed as given; GameResaultUi passes the reward for one kill, not the row's total.
void EntityForceResaultDataButton::Init(const EntityForceData* data, int revenue, int killAmount) {
    if (data && _icon) _icon->SetSprite(data->Icon());
    if (Revenue) Revenue->text = std::to_string(revenue);
    if (KillAmount) KillAmount->text = std::to_string(killAmount);
}

void EntityForceResaultDataButton::Reflect(Fields& f) {
    f("_icon", _icon);
    f("Revenue", Revenue);
    f("KillAmount", KillAmount);
}

}  // namespace game
