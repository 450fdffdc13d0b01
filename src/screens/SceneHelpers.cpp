/*
 * Opens and closes UI panels, builds message boxes, shows the toast, and holds small helpers for
 * objects and numbers. ShowPanel can put a panel under the pop-up host's panel parent and turn on
 * the click blocker before bringing it in; ShowMessage wires a box's buttons first and then goes
 * through it. ClosePanel hides the panel, and only then counts the panels still up to decide
 * whether to destroy it and drop the blocker. That count reads the active flags of the parent's
 * children, so hiding must come before counting.
 */
#include "screens/SceneHelpers.h"

#include <charconv>
#include <vector>

#include "engine//assets/Instantiate.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Network.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "screens/DialogBase.h"
#include "screens/MainMenuManager.h"
#include "screens/MessagePanel.h"
#include "screens/PopUpManager.h"

namespace game {

using engine::Button;
using engine::Ease;
using engine::RectTransform;
using engine::Tween;

namespace {

constexpr float kDropDistance = 1000.f;

// Null without a host or while the host has no parent set; ShowPanel then leaves the panel where
// it is, and the panel count is 0.
GameObject* PanelsParent() {
    PopUpManager* host = PopUpManager::Instance.Get();
    return host ? host->PanelsParent.Get() : nullptr;
}

void PlayButtonSound() {
    if (MainMenuManager* menu = MainMenuManager::Instance.Get()) menu->PlayButtonSFX();
}

void SetVisible(const Ref<Button>& b, bool on) {
    if (Button* button = b.Get()) button->gameObject()->SetActive(on);
}

// An empty text keeps the label the template came with.
void SetLabel(const Ref<Button>& b, const std::string& text) {
    if (text.empty()) return;
    if (Button* button = b.Get())
        if (engine::Text* label = button->label()) label->text = text;
}

}  // namespace

// With shouldClone false the object passed in is itself shown and returned. The panel may be
// inactive through most of this: it is parented, brought to the front and wired first, and
// activated at the end. finishAction comes last, after the slide when Animated is set.
GameObject* SceneHelpers::ShowPanel(GameObject* PanelPrefab, bool Animated, bool PlaySound, const AudioClipRef& sound,
                                    std::function<void()> offerAction, bool shouldClone,
                                    std::function<void()> closePanelAction, bool setParent, bool showClickBlocker,
                                    std::function<void()> finishAction) {
    if (!PanelPrefab) return nullptr;
    GameObject* panel = shouldClone ? engine::Instantiate(PanelPrefab) : PanelPrefab;
    if (!panel) return nullptr;
    DialogBase* dialog = panel->GetComponent<DialogBase>();
    if (!dialog) dialog = panel->AddComponent<DialogBase>();
    if (setParent) {
        if (GameObject* parent = PanelsParent()) SetParent(panel, parent);
        if (auto* rect = panel->GetComponent<RectTransform>()) ExpandToParentSize(*rect, true);
    }
    // Switched on directly and not through SyncPanelsClickBlocker, which counts active panels
    // only: this one may not be active yet.
    if (showClickBlocker)
        if (PopUpManager* host = PopUpManager::Instance.Get())
            // It sits under the panel parent: behind every panel, above every other screen.
            if (GameObject* blocker = host->PanelsClickBlocker.Get()) blocker->SetActive(true);
    // A sound that is given plays even with PlaySound false; the flag alone picks the menu's
    // button sound, which needs a live MainMenuManager.
    if (PlaySound && !sound)
        PlayButtonSound();
    else if (sound)
        AudioManager::PlayUiSound(sound, 1.f);
    panel->transform().SetAsLastSibling();
    // The offer's buy and close buttons belong to the store's offer pop-up; a panel without one
    // closes through its own close button.
    if (offerAction || closePanelAction) {
        Ref<DialogBase> d = dialog;
        if (Button* close = dialog->CloseButton.Get())
            if (closePanelAction) {
                // Whatever the button did before is dropped, so closing is asked for here. The Ref
                // is read only after the action, which may itself destroy the panel.
                close->onClick.Clear();
                close->onClick.Add([closePanelAction, d] {
                    closePanelAction();
                    if (DialogBase* live = d.Get()) live->CloseDialog();
                });
            }
        if (offerAction)
            if (GameObject* buy = FindInChildsAll(panel, "BuyButton"))
                if (Button* b = buy->GetComponent<Button>()) b->onClick.Add(offerAction);
    }
    if (Animated) {
        ShowWithAnimation(panel, AnimType::Drop, std::move(finishAction));
    } else {
        panel->SetActive(true);
        if (finishAction) finishAction();
    }
    return panel;
}

// Makes the copy itself and passes shouldClone false, or the panel would be copied twice.
GameObject* SceneHelpers::ShowPanel(const TemplateRef& PanelPrefab, bool Animated, bool PlaySound) {
    GameObject* copy = engine::Instantiate(PanelPrefab);
    if (!copy) return nullptr;
    return ShowPanel(copy, Animated, PlaySound, {}, {}, false);
}

// A null or dying panel is ignored, with no sound and no callback. Otherwise callback runs last,
// even when finish has left early because another panel is up.
void SceneHelpers::ClosePanel(GameObject* Panel, bool Animated, bool shouldDestroy, std::function<void()> callback) {
    if (!Panel || !IsAlive(Panel)) return;
    PlayButtonSound();
    Ref<GameObject> panel = Panel;
    // Must run after the panel has gone inactive, or the count would include it. With two panels
    // up, closing one leaves a count of 1 and the blocker stays; closing the other gives 0, and
    // the blocker goes off.
    auto finish = [panel, shouldDestroy] {
        GameObject* p = panel.Get();
        if (!p) return;
        // Another dialog still up keeps the blocker; this one stays hidden behind it.
        if (CheckActivePanelsCount() > 0) return;
        if (shouldDestroy) Destroy(p);
        SyncPanelsClickBlocker();
    };
    if (Animated) {
        HideWithAnimation(Panel, true, finish, std::move(callback));
    } else {
        Panel->SetActive(false);
        finish();
        if (callback) callback();
    }
}

// Reveal flattens the object in 0.1 s and unfolds it in 0.5 s; Drop slides it down from 1000 above
// its place in 0.3 s, and any other type slides it up from 1000 below. Without a RectTransform it
// just appears, and OnComplete runs at once.
void SceneHelpers::ShowWithAnimation(GameObject* object, AnimType type, std::function<void()> OnComplete) {
    if (!object) return;
    object->SetActive(true);
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) {
        if (OnComplete) OnComplete();
        return;
    }
    // Scroll views would take the motion for a drag: off for the ride, back on after.
    std::vector<engine::ScrollRect*> scrolls;
    object->GetComponentsInChildren(scrolls);
    std::vector<Ref<engine::ScrollRect>> wereOn;
    // Only the enabled views are noted, so one that was already off stays off afterwards.
    for (engine::ScrollRect* s : scrolls)
        if (s->enabled()) {
            wereOn.emplace_back(s);
            s->SetEnabled(false);
        }
    auto done = [wereOn, OnComplete] {
        for (const auto& s : wereOn)
            if (engine::ScrollRect* live = s.Get()) live->SetEnabled(true);
        if (OnComplete) OnComplete();
    };
    engine::Tweens::Kill(rect);
    engine::Tweens::Kill(object->transform());
    Transform& t = object->transform();
    if (type == AnimType::Reveal) {
        engine::Sequence seq = Tween::Sequence();
        seq.Append(Tween::Scale(t, Vec3(1.f, 0.f, 1.f), 0.1f))
            .Append(Tween::ScaleY(t, 1.f, 0.5f).SetEase(Ease::OutBack))
            .SetUpdate(true)
            .OnComplete(done);
        return;
    }
    // The current position is taken as the resting place, so the panel must stand there when this
    // is called. A panel resting at y = -20 is put at 980 and slides back to -20.
    const Vec2 rest = rect->anchoredPosition;
    const float from = type == AnimType::Drop ? kDropDistance : -kDropDistance;
    rect->anchoredPosition = rest + Vec2(0.f, from);
    engine::UiTweens::AnchorPos(*rect, rest, 0.3f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(done);
}

// Slides the object up by 1000 in 0.2 s, or folds its height to 0 when no drop is asked for or it
// has no RectTransform. At the end the object goes inactive first, then OnComplete runs, then
// tweenCallback; ClosePanel depends on that order.
void SceneHelpers::HideWithAnimation(GameObject* object, bool IsDropAnimation, std::function<void()> OnComplete,
                                     std::function<void()> tweenCallback) {
    if (!object) return;
    Ref<GameObject> target = object;
    auto rect = Ref<RectTransform>(object->GetComponent<RectTransform>());
    auto end = [target, OnComplete, tweenCallback] {
        if (GameObject* o = target.Get()) o->SetActive(false);
        if (OnComplete) OnComplete();
        if (tweenCallback) tweenCallback();
    };
    if (IsDropAnimation && rect) {
        RectTransform* r = rect.Get();
        engine::Tweens::Kill(r);
        const Vec2 rest = r->anchoredPosition;
        engine::UiTweens::AnchorPos(*r, rest + Vec2(0.f, kDropDistance), 0.2f)
            .SetEase(Ease::InBack)
            .SetUpdate(true)
            .OnComplete([rect, rest, end] {
                // Back in place before it goes inactive: the next ShowWithAnimation reads this
                // position as the resting place and would otherwise leave the panel 1000 too high.
                if (RectTransform* live = rect.Get()) live->anchoredPosition = rest;
                end();
            });
        return;
    }
    Transform& t = object->transform();
    engine::Tweens::Kill(t);
    Tween::ScaleY(t, 0.f, 0.2f).SetEase(Ease::InBack).SetUpdate(true).OnComplete([target, end] {
        if (GameObject* o = target.Get()) {
            // The height returns to 1 for the next showing: a slide changes only the position and
            // would bring in a panel with no height.
            const Vec3 s = o->transform().LocalScale();
            o->transform().SetLocalScale({s.x, 1.f, s.z});
        }
        end();
    });
}

// Looks only at the panel parent's direct children and their own active flags. A panel being
// animated out still counts until its tween ends.
int SceneHelpers::CheckActivePanelsCount() {
    GameObject* parent = PanelsParent();
    if (!parent) return 0;
    int n = 0;
    for (Transform* child : parent->transform().Children())
        if (child->gameObject()->activeSelf()) ++n;
    return n;
}

void SceneHelpers::SyncPanelsClickBlocker() {
    PopUpManager* host = PopUpManager::Instance.Get();
    if (!host) return;
    if (GameObject* blocker = host->PanelsClickBlocker.Get()) blocker->SetActive(CheckActivePanelsCount() > 0);
}

// Copies the options' own template, or else the host's, and returns the box already wired and
// shown. A host is needed even when the options bring a template. Null means no host, no copy, or
// a template without a MessagePanel.
MessagePanel* SceneHelpers::ShowMessage(const std::string& Message, MessageBoxButtons buttons, MessageOptions o) {
    PopUpManager* host = PopUpManager::Instance.Get();
    if (!host) {
        Log::Warning("ShowMessage without a pop-up host: {}", Message);
        return nullptr;
    }
    const bool own = bool(o.MessagePanelPrfb);
    GameObject* copy = engine::Instantiate(own ? o.MessagePanelPrfb : host->MessagePanelPrefab);
    if (!copy) return nullptr;
    // Its buttons are set before it shows: nothing can be pressed in between.
    copy->SetActive(false);
    MessagePanel* box = copy->GetComponent<MessagePanel>();
    if (!box) {
        Log::Error("The message box template has no MessagePanel");
        Destroy(copy);
        return nullptr;
    }
    SetLabel(box->RetryButton, o.retryNameTxt);
    SetLabel(box->CancelButton, o.cancelNameTxt);
    SetLabel(box->OkButton, o.OkNameTxt);
    if (GameObject* bg = box->TitleBG.Get()) bg->SetActive(!o.Title.empty());
    SetVisible(box->CloseButton, o.HasCloseButton);

    Ref<MessagePanel> self = box;
    auto close = [self] {
        if (MessagePanel* b = self.Get()) b->Close();
    };
    Button* closeButton = box->CloseButton.Get();
    Button* cancel = box->CancelButton.Get();
    Button* retry = box->RetryButton.Get();
    Button* ok = box->OkButton.Get();
    if (closeButton) {
        closeButton->onClick.Clear();
        closeButton->onClick.Add(close);
    }
    if (cancel) {
        cancel->onClick.Clear();
        cancel->onClick.Add(close);
    }
    if (GameObject* input = box->InputFieldObject.Get()) {
        input->SetActive(!o.InputPlaceHolder.empty());
        if (!o.InputPlaceHolder.empty())
            if (Transform* ph = input->transform().Find("Placeholder"))
                if (auto* t = ph->gameObject()->GetComponent<engine::Text>()) t->text = o.InputPlaceHolder;
    }
    if (engine::Text* t = box->MessageText.Get()) t->text = Message;
    if (engine::Text* t = box->TitleText.Get()) t->text = o.Title;

    // The retry button: by default it only closes the box.
    bool retryWired = false;
    // The handler keeps its own copies of close and the action, because the options end with this
    // call and the click comes later.
    auto wireRetryClosing = [&] {
        if (!retry) return;
        retry->onClick.Clear();
        retry->onClick.Add([close, action = o.RetryAction] {
            close();
            if (action) action();
        });
        retryWired = true;
    };
    const bool hasRetry = bool(o.RetryAction);
    switch (buttons) {
        case MessageBoxButtons::None:
            SetVisible(box->OkButton, false);
            SetVisible(box->CancelButton, false);
            SetVisible(box->RetryButton, false);
            break;
        case MessageBoxButtons::Ok:
            SetVisible(box->OkButton, true);
            SetVisible(box->CancelButton, false);
            SetVisible(box->RetryButton, false);
            break;
        case MessageBoxButtons::OKCancel:
            SetVisible(box->OkButton, true);
            SetVisible(box->CancelButton, true);
            SetVisible(box->RetryButton, false);
            break;
        case MessageBoxButtons::Retry:
            SetVisible(box->RetryButton, hasRetry);
            if (hasRetry && retry) {
                // Retrying keeps the box: the caller tries again behind it.
                retry->onClick.Clear();
                retry->onClick.Add(o.RetryAction);
                retryWired = true;
            }
            break;
        case MessageBoxButtons::RetryCancel:
            SetVisible(box->OkButton, false);
            SetVisible(box->CancelButton, true);
            SetVisible(box->RetryButton, true);
            // Joins the closing handler added above, so cancel both closes the box and runs the
            // action.
            if (cancel && o.CancelAction) cancel->onClick.Add(o.CancelAction);
            wireRetryClosing();
            if (closeButton && o.CloseAction) closeButton->onClick.Add(o.CloseAction);
            break;
        case MessageBoxButtons::OkRetryCancel:
            SetVisible(box->RetryButton, true);
            if (hasRetry) {
                SetVisible(box->CancelButton, true);
                if (cancel && o.CancelAction) cancel->onClick.Add(o.CancelAction);
                if (closeButton && o.CloseAction) closeButton->onClick.Add(o.CloseAction);
            }
            wireRetryClosing();
            break;
    }
    // The flag matters in Retry mode: wiring again would clear the handler that keeps the box open
    // and make a retry close it.
    if (!retryWired) wireRetryClosing();
    if (ok) {
        ok->onClick.Clear();
        // Without an action the Ok button acknowledges: it closes the box.
        ok->onClick.Add([self, action = o.OkAction] {
            if (MessagePanel* b = self.Get()) SceneHelpers::ClosePanel(b->gameObject(), true, true);
            if (action) action("");
        });
    }
    // The copy itself is shown, not cloned again. A caller's own box appears at once with the
    // button sound; the host's slides in silently.
    if (own)
        ShowPanel(copy, false, true, {}, {}, false);
    else
        ShowPanel(copy, true, false, {}, {}, false);
    return box;
}

// The same toast object is reused for each message. A fresh toast fades in over 0.3 s, stays 2 s
// and fades out over 2 s, 4.3 s in all. Without a host, a text or a parent for the text, the
// message is dropped.
void SceneHelpers::ShowFloatMessage(const std::string& message, bool PlaySound) {
    PopUpManager* host = PopUpManager::Instance.Get();
    engine::Text* text = host ? host->FloatMessage.Get() : nullptr;
    if (!text) return;
    Transform* parent = text->transform().Parent();
    if (!parent) return;
    GameObject* toast = parent->gameObject();
    toast->transform().SetAsLastSibling();
    engine::CanvasGroup* group = toast->GetComponent<engine::CanvasGroup>();
    if (!group) group = toast->AddComponent<engine::CanvasGroup>();
    if (PlaySound)
        if (MainMenuManager* menu = MainMenuManager::Instance.Get()) AudioManager::PlayUiSound(menu->FloatMessage, 1.f);
    // The fade runs on the group and the scale on the transform, so both are stopped; an old fade
    // left running would hide the toast under the new text.
    engine::Tweens::Kill(group);
    engine::Tweens::Kill(toast->transform());
    text->text = message;
    Ref<GameObject> t = toast;
    auto hide = [t] {
        if (GameObject* g = t.Get()) g->SetActive(false);
    };
    Transform& tr = toast->transform();
    // A toast at alpha 0.3, still fading in or nearly gone, does not count as up and starts afresh
    // below.
    if (toast->activeSelf() && group->alpha > 0.5f) {
        // A second toast over the first: the new text leaves at once.
        engine::UiTweens::Fade(*group, 0.f, 2.f).SetEase(Ease::InBack).SetUpdate(true).OnComplete(hide);
        Tween::Scale(tr, 0.9f, 2.f).SetEase(Ease::InBack).SetUpdate(true);
        return;
    }
    toast->SetActive(true);
    group->alpha = 0.f;
    tr.SetLocalScale(Vec3(0.9f));
    Ref<engine::CanvasGroup> g = group;
    engine::UiTweens::Fade(*group, 1.f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([g, hide] {
        if (engine::CanvasGroup* live = g.Get())
            engine::UiTweens::Fade(*live, 0.f, 2.f).SetDelay(2.f).SetUpdate(true).OnComplete(hide);
    });
    Tween::Scale(tr, 1.f, 0.3f).SetEase(Ease::OutBack).SetUpdate(true);
}

bool SceneHelpers::IsNetworkAvailable() {
    return engine::Network::InternetReachable();
}

// Searches depth first, the object itself included. An inactive object ends its branch, so a match
// below it is not found, and an inactive root gives null.
GameObject* SceneHelpers::FindInChildsAll(GameObject* object, std::string_view name) {
    if (!object || !object->activeInHierarchy()) return nullptr;
    if (object->Name() == name) return object;
    for (Transform* child : object->transform().Children())
        if (GameObject* found = FindInChildsAll(child->gameObject(), name)) return found;
    return nullptr;
}

void SceneHelpers::SetParent(GameObject* object, GameObject* parent) {
    if (!object) return;
    object->transform().SetParent(parent ? &parent->transform() : nullptr, false);
}

void SceneHelpers::ExpandToParentSize(RectTransform& rect, bool keepPivot) {
    rect.StretchToParent(keepPivot);
}

std::string SceneHelpers::GroupDigits(const std::string& plain, bool hasTomanText) {
    std::string out;
    out.reserve(plain.size() + plain.size() / 3 + 12);
    for (size_t end = plain.size(); end > 0;) {
        const size_t begin = end >= 3 ? end - 3 : 0;
        if (!out.empty()) out += ',';
        out.append(plain, begin, end - begin);
        end = begin;
    }
    if (hasTomanText) out += " تومان";
    return out;
}

// Gives the shortest text that reads back as the same float, whatever the locale: 0.5 gives "0.5",
// 3 gives "3" and 1e20 gives "1e+20". A failed conversion gives an empty string.
std::string SceneHelpers::PlainFloat(float number) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, number);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}

}  // namespace game
