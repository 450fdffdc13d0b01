#pragma once
// The per-frame UI pass over every canvas: controls refresh their looks, screen canvases take
// the screen size, layouts run, rect Transforms are written, and the elements are listed in
// drawing order with their screen (or world) geometry. The event system runs the pass in the
// Input phase, before pointer events; the renderer's DrawList and UiRaycast run it afresh, so
// they see what this frame's scripts did.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Transform;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas it draws with
    int depth = 0;             // place in the drawing order (higher is on top)
    int sortingOrder = 0;
    Vec2 screenPosition{0.f, 0.f};
};

class UiSystem {
public:
    // Hooks the event system into the frame loop (idempotent; again after Engine::ClearHooks).
    // Canvases and controls call it when they are enabled.
    static void Install();
    static void Prepare();
    // A pass now, listed for drawing; valid until the end of the frame.
    static const UiDrawList& DrawList();
    // Canvas layouts run so far: a screen at rest runs none.
    static uint64_t LayoutRuns() { return layoutRuns_; }

private:
    friend class EventSystem;
    friend void UiRaycast(const Vec2& screenPoint, std::vector<RaycastResult>& hits);
    // Raycast targets under the point in the last pass (run in this frame), topmost first.
    static void Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& hits);

    struct Node {
        Graphic* graphic;
        glm::mat4 matrix;  // element space to screen pixels (or world)
        Rect rect;
        float alpha;
        bool blocksRaycasts;
        uint32_t batch;
    };
    struct Batch {
        Canvas* canvas;
        int rank;  // 0 world, 1 camera, 2 overlay
        int sortingOrder;
        uint32_t seq;
        uint32_t first, count;
    };
    struct Pending {
        Transform* transform;
        glm::mat4 parentMatrix;
        Vec2 parentSize, parentPivot;
        float alpha;
        bool blocks, parentHasRect;
        int rank;
    };
    static void Visit(Transform& t, const glm::mat4& parentMatrix, const Vec2& parentSize, const Vec2& parentPivot,
                      float alpha, bool blocks, bool parentHasRect, uint32_t batch, bool batchRoot);
    static void LayOut(Canvas& c);
    static void RunBatch(Canvas* canvas, const Pending& from);
    static void BuildDrawList();

    static inline std::vector<Node> nodes_;
    static inline std::vector<Batch> batches_;
    static inline std::vector<uint32_t> order_;  // batches in drawing order
    static inline std::vector<Pending> pending_;
    static inline std::vector<Canvas*> roots_;
    static inline UiDrawList drawList_;
    static inline std::vector<uint32_t> inputs_;
    static inline uint64_t layoutRuns_ = 0;
    static inline int inputHook_ = -1;
};

// Every raycast target under the screen point on screen-space canvases, topmost first. Canvas
// groups that do not block raycasts let pointers through; transparent graphics still catch them.
std::vector<RaycastResult> UiRaycast(const Vec2& screenPoint);
void UiRaycast(const Vec2& screenPoint, std::vector<RaycastResult>& hits);

}  // namespace engine
