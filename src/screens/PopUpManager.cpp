/*
 * Shows goal-complete messages one at a time in the top right corner, and hosts the objects other
 * screens use for their panels. A request is recorded and queued; the first one starts a routine
 * that spawns a pop-up, waits out its slide in, stay and slide out, then takes the next. Requests
 * made meanwhile only join the queue, and the routine ends once it is empty. Awake makes this
 * object the current host, and OnDestroy withdraws it only if no newer host has taken over.
 */
#include "screens/PopUpManager.h"

#include "engine//assets/Instantiate.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "screens/GameResaultUi.h"
#include "screens/OfferPopup.h"

namespace game {

void PopUpManager::Awake() {
    // A newer host takes the place of the one before it.
    if (PopUpManager* old = Instance.Get(); old && old != this) Destroy(old->gameObject());
    Instance = this;
    Current = this;
    DontDestroyOnLoad(gameObject());
    if (OfferPopupPrefab) GameResaultUi::winOfferHost = &OfferPopup::ShowWinOffer;
}

void PopUpManager::OnDestroy() {
    // Both pointers are cleared only while they still name this object, so a replaced host that is
    // destroyed late does not wipe out its successor.
    if (Instance.Get() == this) Instance = nullptr;
    if (Current.Get() == this) Current = nullptr;
    // The offer needs this host; a newer one installs it again in its own Awake.
    if (!Instance) GameResaultUi::winOfferHost = nullptr;
}

void PopUpManager::ShowGoalCompletePopup(std::string message, bool isMission) {
    if (engine::Image* icon = GoalPoupIconImage.Get()) icon->SetSprite(isMission ? missionIcon : regularIcon);
    goalPopups_.push_back({message, isMission});
    messageQueue_.push_back({std::move(message), isMission});
    if (!isPlaying_) {
        // Set before the routine starts, so that further calls only queue and do not start a
        // second player.
        isPlaying_ = true;
        StartRoutine(PlayQueue());
    }
}

// With the header's defaults a pop-up takes 0.5 + 2 + 0.4 = 2.9 s, so the next one starts 3.15 s
// after it.
Routine PopUpManager::PlayQueue() {
    while (!messageQueue_.empty()) {
        GoalPopup next = std::move(messageQueue_.front());
        messageQueue_.pop_front();
        const float shown = ShowOne(next);
        // Pop-ups run on real time: a paused battle still shows its goals.
        co_await engine::WaitRealtime(shown + delayBetweenPopups);
    }
    isPlaying_ = false;
}

float PopUpManager::ShowOne(const GoalPopup& popup) {
    const float total = enterDuration + stayDuration + exitDuration;
    AudioManager::PlayUiSound(Sfx, 1.f);
    GameObject* go = engine::Instantiate(GoalCompletePopup, &transform());
    if (!go) return total;
    if (engine::Text* text = go->GetComponentInChildren<engine::Text>(true)) text->text = popup.message;
    auto* rect = go->GetComponent<engine::RectTransform>();
    if (!rect) {
        Destroy(go);
        return total;
    }
    // Anchors and pivot on the top right corner turn positions into offsets from that corner. The
    // defaults rest at (-40, -120); a pop-up 150 high starts at y = 250, its lower edge 100 above
    // the parent's top.
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(1.f, 1.f);
    const Vec2 rest(-rightMargin, -topMargin);
    rect->anchoredPosition = Vec2(-rightMargin, rect->sizeDelta.y + 100.f);
    const Vec2 away = rect->anchoredPosition;
    Ref<GameObject> self = go;
    engine::Sequence s = engine::Tween::Sequence();
    s.Append(engine::UiTweens::AnchorPos(*rect, rest, enterDuration).SetEase(engine::Ease::OutCubic))
        .AppendInterval(stayDuration)
        .Append(engine::UiTweens::AnchorPos(*rect, away, exitDuration).SetEase(engine::Ease::InCubic))
        .SetUpdate(true)
        .OnComplete([self] {
            if (GameObject* g = self.Get()) Destroy(g);
        });
    return total;
}

void PopUpManager::Reflect(Fields& f) {
    f("PanelsParent", PanelsParent);
    f("PanelsClickBlocker", PanelsClickBlocker);
    f("MessagePanelPrefab", MessagePanelPrefab);
    f("FloatMessage", FloatMessage);
    f("VIPBanner", VIPBanner);
    f("GoalCompletePopup", GoalCompletePopup);
    f("OfferPopupPrefab", OfferPopupPrefab);
    f("GoalPoupIconImage", GoalPoupIconImage);
    f("missionIcon", missionIcon);
    f("regularIcon", regularIcon);
    f("Sfx", Sfx);
    f("topMargin", topMargin);
    f("rightMargin", rightMargin);
    f("enterDuration", enterDuration);
    f("stayDuration", stayDuration);
    f("exitDuration", exitDuration);
    f("delayBetweenPopups", delayBetweenPopups);
}

}  // namespace game
