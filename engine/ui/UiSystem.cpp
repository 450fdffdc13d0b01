/*
 * Turns the canvas hierarchy into flat arrays that picking and drawing both read. Prepare lays out
 * the root canvases, then walks them with Visit, which appends enabled graphics to nodes_. A batch
 * is a contiguous run of nodes_ belonging to one canvas, and order_ lists the batches from back to
 * front. Raycast reads the arrays backwards and BuildDrawList forwards, so both need a Prepare
 * before them. The nodes hold raw pointers, so they must not outlive the objects they point to.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

void UiSystem::Install() {
    if (!Engine::HasHook(inputHook_)) inputHook_ = Engine::AddHook(FrameHook::Input, [] { EventSystem::Process(); });
}

void UiSystem::Prepare() {
    // Controls first: their looks move fill rects and texts that layouts then measure.
    const std::vector<Ref<Selectable>>& controls = Selectable::All();
    for (size_t i = 0; i < controls.size(); ++i)
        if (Selectable* s = controls[i].Get(); s && s->isActiveAndEnabled()) s->UiRefresh();

    static uint32_t passes = 0;
    // Prepare resets this to 0 when it ends, so a running pass needs a nonzero number and the
    // counter skips 0 when it wraps.
    RectTransform::trustedPass_ = ++passes == 0 ? ++passes : passes;
    roots_.clear();
    for (const Ref<Canvas>& c : Canvas::All())
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots_.push_back(c.Get());
    for (Canvas* c : roots_) {
        if (c->renderMode != RenderMode::WorldSpace) c->PlaceRoot();
        LayOut(*c);
    }

    nodes_.clear();
    batches_.clear();
    pending_.clear();
    for (Canvas* c : roots_) {
        const Transform* parent = c->transform().Parent();
        Pending root{&c->transform(),
                     ui_detail::WorldMatrix(parent),
                     Vec2(0.f),
                     Vec2(0.5f),
                     1.f,
                     true,
                     false,
                     c->renderMode == RenderMode::WorldSpace          ? 0
                     : c->renderMode == RenderMode::ScreenSpaceCamera ? 1
                                                                      : 2};
        RunBatch(c, root);
    }
    // Nested canvases that sort on their own, found while visiting (the list may grow).
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A copy, because RunBatch can append to pending_ and move its storage, which would leave
        // a reference dangling.
        const Pending p = pending_[i];
        RunBatch(p.transform->gameObject()->GetComponent<Canvas>(), p);
    }

    order_.resize(batches_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Rank outweighs sortingOrder: an overlay canvas with order 0 is drawn over a camera canvas
    // with order 50. seq is unique, so ties have a fixed result, and a nested canvas, batched
    // after the roots, lands above a root of equal rank and order.
    std::sort(order_.begin(), order_.end(), [](uint32_t a, uint32_t b) {
        const Batch &x = batches_[a], &y = batches_[b];
        if (x.rank != y.rank) return x.rank < y.rank;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        return x.seq < y.seq;
    });
    // Listed graphics are stamped with the new pass number; one left out keeps an older stamp
    // beside its old depth.
    ++Graphic::pass_;
    int depth = 0;
    for (uint32_t b : order_)
        for (uint32_t i = 0; i < batches_[b].count; ++i) {
            Graphic* g = nodes_[batches_[b].first + i].graphic;
            g->depth_ = depth++;
            g->depthPass_ = Graphic::pass_;
        }
    RectTransform::trustedPass_ = 0;
}

// Say the inputs are A and the rebuild turns them into B: they differ, so the canvas is not
// settled. The next pass reads B, rebuilds, gets B again and settles; the one after returns early
// if it still reads B.
void UiSystem::LayOut(Canvas& c) {
    // Scripts write rect fields directly, so changes are found by comparing what the layout
    // reads with what it read last time; a canvas at rest costs one walk instead of two layouts.
    inputs_.clear();
    if (!LayoutRebuilder::RecordInputs(c.transform(), inputs_)) {
        c.layoutSettled_ = false;  // nothing here lays anything out
        return;
    }
    if (c.layoutSettled_ && inputs_ == c.layoutInputs_) return;
    LayoutRebuilder::Rebuild(c.transform());
    ++layoutRuns_;
    c.layoutInputs_.clear();
    LayoutRebuilder::RecordInputs(c.transform(), c.layoutInputs_);
    // A layout that moved something may move it again (fitters inside groups settle over
    // passes), so only one that changed nothing lets the next pass skip.
    c.layoutSettled_ = inputs_ == c.layoutInputs_;
}

// A batch's nodes stay contiguous because Visit queues a separately sorting canvas instead of
// walking into it. The count is known only after the walk: a batch that starts at node 12 and
// leaves 20 nodes has 8.
void UiSystem::RunBatch(Canvas* canvas, const Pending& from) {
    Batch b{canvas, from.rank, canvas->sortingOrder, uint32_t(batches_.size()), uint32_t(nodes_.size()), 0};
    batches_.push_back(b);
    const uint32_t index = uint32_t(batches_.size() - 1);
    Visit(*from.transform, from.parentMatrix, from.parentSize, from.parentPivot, from.alpha, from.blocks,
          from.parentHasRect, index, true);
    batches_[index].count = uint32_t(nodes_.size()) - batches_[index].first;
}

// Walks depth first and adds a graphic before its children, so children are drawn over their
// parent and later siblings over earlier ones. An inactive object ends its whole branch, while a
// disabled graphic is merely not listed.
void UiSystem::Visit(Transform& t, const glm::mat4& parentMatrix, const Vec2& parentSize, const Vec2& parentPivot,
                     float alpha, bool blocks, bool parentHasRect, uint32_t batch, bool batchRoot) {
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    UiParts parts;
    if (rt) {
        parts = rt->parts();
    } else {
        parts.canvas = go->GetComponent<Canvas>();
        parts.group = go->GetComponent<CanvasGroup>();
        parts.graphic = go->GetComponent<Graphic>();
    }
    // batchRoot stops a queued canvas from queueing itself again when its own batch visits it. It
    // is queued with its parent's alpha and blocking, since its own group is applied on that later
    // visit.
    if (!batchRoot)
        if (Canvas* nested = parts.canvas; nested && nested->isActiveAndEnabled() && nested->overrideSorting) {
            pending_.push_back(
                Pending{&t, parentMatrix, parentSize, parentPivot, alpha, blocks, parentHasRect, batches_[batch].rank});
            return;
        }

    Vec2 size(0.f), pivot(0.5f);
    if (rt) {
        // Has to come before LocalMatrix, which reads the Transform that this writes.
        if (parentHasRect && !rt->ScreenRootCanvas()) rt->SyncTransform(parentSize, parentPivot);
        size = rt->SizeIn(parentSize);
        pivot = rt->pivot;
    }
    const glm::mat4 m = parentMatrix * ui_detail::LocalMatrix(t);

    // Under a parent alpha of 0.5, a group at 0.5 gives 0.25, or 0.5 when it ignores parent
    // groups.
    if (CanvasGroup* g = parts.group; g && g->isActiveAndEnabled()) {
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
    }
    if (Graphic* g = parts.graphic; g && g->isActiveAndEnabled())
        nodes_.push_back(Node{g, m, Rect{-pivot * size, size}, alpha, blocks, batch});

    for (size_t i = 0; i < t.Children().size(); ++i)
        Visit(*t.Children()[i], m, size, pivot, alpha, blocks, rt != nullptr, batch, false);
}

void UiSystem::Raycast(const Vec2& screenPoint, std::vector<RaycastResult>& hits) {
    hits.clear();
    for (size_t k = order_.size(); k-- > 0;) {
        const Batch& b = batches_[order_[k]];
        if (b.rank == 0) continue;  // world-space canvases take no screen pointers
        for (uint32_t i = b.count; i-- > 0;) {
            const Node& n = nodes_[b.first + i];
            if (!n.graphic->raycastTarget || !n.blocksRaycasts) continue;
            Vec2 local;
            if (!ui_detail::ScreenToLocal(n.matrix, screenPoint, local) || !n.rect.Contains(local)) continue;
            hits.push_back(RaycastResult{n.graphic->gameObject(), n.graphic, b.canvas, n.graphic->depth(),
                                         b.sortingOrder, screenPoint});
        }
    }
}

const UiDrawList& UiSystem::DrawList() {
    Prepare();
    BuildDrawList();
    return drawList_;
}

void UiSystem::BuildDrawList() {
    std::vector<UiDrawItem>& items = drawList_.items;
    items.clear();
    drawList_.firstScreenItem = 0;
    for (uint32_t bi : order_) {
        const Batch& b = batches_[bi];
        for (uint32_t i = 0; i < b.count; ++i) {
            const Node& n = nodes_[b.first + i];
            Color c = n.graphic->DrawColor();
            c.a *= n.alpha;
            if (c.a <= 0.f) continue;
            UiDrawItem& item = items.emplace_back();
            item.space = b.rank == 0 ? UiSpace::World : UiSpace::Screen;
            const Vec2 lo = n.rect.min(), hi = n.rect.max();
            const Vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
            for (int k = 0; k < 4; ++k) item.corners[k] = Vec3(n.matrix * glm::vec4(local[k], 0.f, 1.f));
            item.color = c;
            // The length of the matrix's x axis, so rotation does not alter it: scale 2 turned by
            // 90 degrees gives (0, 2), still 2.
            item.pixelsPerUnit = glm::length(Vec2(n.matrix[0].x, n.matrix[0].y));
            item.graphic = n.graphic;
            item.sortingOrder = b.sortingOrder;
            n.graphic->FillDrawItem(item);
        }
        // World batches sort first, so the last of them leaves the index just past the world
        // items; without any it stays 0.
        if (b.rank == 0) drawList_.firstScreenItem = items.size();
    }
}

std::vector<RaycastResult> UiRaycast(const Vec2& screenPoint) {
    std::vector<RaycastResult> hits;
    UiRaycast(screenPoint, hits);
    return hits;
}

void UiRaycast(const Vec2& screenPoint, std::vector<RaycastResult>& hits) {
    UiSystem::Prepare();
    UiSystem::Raycast(screenPoint, hits);
}

}  // namespace engine
