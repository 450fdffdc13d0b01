#include "screens/PopUpManager.h"

namespace game {

void PopUpManager::Awake() {
    Instance = this;
    Current = this;
}

void PopUpManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
    if (Current.Get() == this) Current = nullptr;
}

void PopUpManager::ShowGoalCompletePopup(std::string message, bool isMission) {
    goalPopups_.push_back({std::move(message), isMission});
}

}  // namespace game
