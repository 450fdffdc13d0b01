/*
 * Plays a burst of icon copies that fly into a destination on a temporary overlay canvas shared by
 * all bursts. PlayTween gets the canvas from Overlay, adds its icons to g_inFlight and gives each
 * icon its own tween sequence. Each sequence ends in Landed, which lowers the count and destroys
 * the canvas at zero. The count therefore has to rise by exactly the number of sequences started.
 */
#include "services/TweenItems.h"

#include <memory>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace {

constexpr int kTopMost = 32767;
Ref<GameObject> g_canvas;
int g_inFlight = 0;

// Reuses the live canvas, so overlapping bursts share one. When the reference is empty a new
// canvas starts from a count of 0, because icons lost with the old one must not keep the new one
// alive.
GameObject* Overlay() {
    if (GameObject* c = g_canvas.Get()) return c;
    // A scene change took the last canvas and its icons with it.
    g_inFlight = 0;
    GameObject* go = GameObject::Create("TweenItemsCanvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kTopMost;
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vec2(1080.f, 1920.f);
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    go->AddComponent<engine::RectTransform>();
    g_canvas = go;
    return go;
}

void Landed() {
    if (--g_inFlight > 0) return;
    // Also lifts a count that went below zero, which happens when an icon lands after Overlay has
    // reset it.
    g_inFlight = 0;
    if (GameObject* c = g_canvas.Get()) Destroy(c);
    g_canvas = nullptr;
}

}  // namespace

int TweenItems::InFlight() {
    return g_inFlight;
}

void TweenItems::PlayTween(engine::RectTransform* destination, int count, float randomRadius, float creationDuration,
                           float moveDuration, float delayBetweenItems, const AudioClipRef& sfx, float sfxVolume,
                           float startDelay, std::function<void()> onFirstArrive) {
    if (!destination || count <= 0) return;
    GameObject* canvas = Overlay();
    const auto* image = destination->gameObject()->GetComponent<engine::Image>();
    // Sprite and tint are copied once up front; a destination without an Image gives icons with no
    // sprite name and a white tint.
    const std::string sprite = image ? image->sprite : std::string();
    const Color tint = image ? image->color : Color{1.f, 1.f, 1.f, 1.f};
    g_inFlight += count;
    Ref<engine::RectTransform> target = destination;
    // The sequences share one callback object, so whichever icon lands first can empty it for the
    // rest.
    auto first = std::make_shared<std::function<void()>>(std::move(onFirstArrive));
    for (int i = 0; i < count; ++i) {
        GameObject* icon = GameObject::Create("TweenItem");
        auto* rect = icon->AddComponent<engine::RectTransform>();
        rect->sizeDelta = destination->sizeDelta;
        auto* img = icon->AddComponent<engine::Image>();
        img->sprite = sprite;
        img->color = tint;
        img->raycastTarget = false;
        icon->transform().SetParent(&canvas->transform(), false);
        icon->transform().SetRotation(destination->transform().Rotation());
        // Hidden until its own delay has passed, otherwise the waiting icons would all show at
        // once.
        icon->SetActive(false);
        // Out of the centre to a random point near it, then into the destination.
        const Vec2 spread = Vec2(Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)) * randomRadius;
        Ref<GameObject> self = icon;
        engine::Sequence s = engine::Tween::Sequence();
        // Staggers the icons: with startDelay 0.2 and delayBetweenItems 0.05, the third icon (i =
        // 2) appears after 0.3 seconds.
        s.AppendInterval(startDelay + float(i) * delayBetweenItems)
            .AppendCallback([self] {
                if (GameObject* g = self.Get()) g->SetActive(true);
            })
            .Append(engine::UiTweens::AnchorPos(*rect, spread, creationDuration).SetEase(engine::Ease::OutBack))
            .Append(engine::Tween::To(
                        icon, [self] { return self ? self->transform().Position() : Vec3{}; },
                        [self](const Vec3& p) {
                            if (GameObject* g = self.Get()) g->transform().SetPosition(p);
                        },
                        destination->transform().Position(), moveDuration)
                        .SetEase(engine::Ease::InOutSine))
            .SetUpdate(true)
            .OnComplete([self, target, sfx, sfxVolume, first] {
                if (GameObject* g = self.Get()) Destroy(g);
                // An icon whose destination has gone lands without a sound.
                if (target) AudioManager::PlayUiSound(sfx, sfxVolume);
                if (*first) {
                    // Emptied before it is called, so it runs once even if the call leads back
                    // here.
                    auto call = std::move(*first);
                    *first = nullptr;
                    call();
                }
                // Comes after the callback: if that starts a burst of 5 while this is the only
                // icon, the count goes 1, 6, 5 and the canvas stays. Landing first would destroy
                // it and force a new one.
                Landed();
            });
    }
}

}  // namespace game
