#pragma once
// Idle off-screen arrows, made in advance and reused first in, first out.

#include <deque>
#include <string_view>

#include "Common.h"

namespace game {

class IndicatorPool : public Component {
public:
    static inline Ref<IndicatorPool> Instance;

    TemplateRef ArrowPrefab;  // without one a plain image arrow is made
    Ref<GameObject> CanvasRect;
    int StartSize = 20;

    // Never none: one more arrow is made when the queue is empty.
    GameObject* GetArrow();
    void ReturnArrow(GameObject* arrow);
    int IdleCount() const { return int(pool.size()); }

    void Awake() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "IndicatorPool"; }
    void Reflect(Fields& f) override;

private:
    GameObject* MakeArrow();
    std::deque<Ref<GameObject>> pool;
};

}  // namespace game
