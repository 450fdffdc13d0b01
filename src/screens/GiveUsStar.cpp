#include "screens/GiveUsStar.h"

namespace game {

void GiveUsStar::Awake() {
    if (Instance && Instance.Get() != this) {
        Destroy(gameObject());
        return;
    }
    Instance = this;
    Current = this;
    DontDestroyOnLoad(gameObject());
}

}  // namespace game
