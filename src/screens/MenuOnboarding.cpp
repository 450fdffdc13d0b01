/*
 * Connects the tutorial engine to a real screen. Presses flow in: buttons named by the steps, and
 * weapons that fire, report an object name to the guide, which Update also drives each frame.
 * Requests flow back through IGuideHost, where names are resolved to buttons, rectangles, the hand
 * and the dialog. Awake must build the guide before Start lets the pages begin theirs, and the
 * listeners taken on buttons are given back in OnDestroy.
 */
#include "screens/MenuOnboarding.h"

#include "core/BattleEvents.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiSystem.h"
#include "profile/Player.h"
#include "screens/GameUiManager.h"
#include "screens/MissionPage.h"
#include "screens/WeaponPage.h"
#include "services/AudioManager.h"
#include "services/MyAnalytics.h"
#include "weapons/Gun.h"
#include "weapons/MissileWeapon.h"

namespace game {

void MenuOnboarding::Awake() {
    Instance = this;
    group_ = GetComponent<engine::CanvasGroup>();
    // Before any page asks whether this is the first launch.
    if (Player* p = Player::CurrentPlayer) Globals::SettleFirstLaunch(*p);
    guide_ = std::make_unique<OnboardingManager>(*this);
    guide_->StepGroups = StepGroups;
    HideHand();
    if (GameObject* d = TutDialogPanel.Get()) d->SetActive(false);
    // Every button a step names reports its presses; the engine keeps only the ones it asks for.
    Listen();
}

// Pages call StartGuides when they open, but find no guide if this component was not awake yet;
// calling them again here covers that order.
void MenuOnboarding::Start() {
    // The home page or the mission page may have started before this woke.
    if (WeaponPage* page = WeaponPage::Instance.Get())
        if (page->gameObject()->activeInHierarchy()) page->StartGuides();
    if (MissionPage* page = MissionPage::Instance.Get())
        if (page->gameObject()->activeInHierarchy()) page->StartGuides();
    // The drone's weapons are built from the profile when the battle starts up, after Awake.
    ListenToWeapons();
    // Without a current battle, as in the main menu, there is nothing to subscribe to.
    if (BattleFlow* battle = BattleFlow::Current.Get()) battle->OnEnd.Add(this, &MenuOnboarding::OnBattleEnd);
}

void MenuOnboarding::ListenToWeapons() {
    for (Weapon* w : engine::FindObjectsOfType<Weapon>()) {
        engine::Button* button = nullptr;
        // Only guns and missile weapons are asked for a fire button; a weapon of another kind, or
        // one with no button set, reports nothing.
        if (auto* gun = dynamic_cast<Gun*>(w)) button = gun->shootButton.Get();
        if (auto* missile = dynamic_cast<MissileWeapon*>(w)) button = missile->shootButton.Get();
        if (!button) continue;
        // The name is copied into the handler, so the report does not depend on the button still
        // existing when the weapon fires.
        const std::string name = button->gameObject()->Name();
        w->onFire.Add([this, name] { guide_->ButtonPressed(name); }, this);
    }
}

void MenuOnboarding::OnBattleEnd(GameResult) {
    StopGuide();
}

void MenuOnboarding::StopGuide() {
    if (guide_) guide_->StopGuidedSequence();
}

// Runs through the primary, fallback and main button names of each step. Empty names and buttons
// not in the scene at this moment get no listener.
void MenuOnboarding::Listen() {
    for (const GuideStepGroup& g : StepGroups)
        for (const GuideStep& s : g.Steps)
            for (const std::string* name : {&s.PrimaryButton, &s.FallbackButton, &g.MainButton}) {
                engine::Button* b = name->empty() ? nullptr : FindButton(*name);
                if (!b) continue;
                // The same button often comes up again: the MainButton of a group with three steps
                // is met three times. A second listener would report one press twice.
                bool known = false;
                for (const auto& l : listeners_) known = known || l.first.Get() == b;
                if (known) continue;
                const std::string button = *name;
                listeners_.emplace_back(b, b->onClick.Add([this, button] { guide_->ButtonPressed(button); }, this));
            }
}

void MenuOnboarding::OnDestroy() {
    // The lambdas capture this object, so they must be off the buttons before it goes; a button
    // that no longer resolves is skipped.
    for (auto& [b, token] : listeners_)
        if (engine::Button* button = b.Get()) button->onClick.Remove(token);
    listeners_.clear();
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuOnboarding::Update() {
    // In a battle the guide sits over the briefing; the pause screen sits over the guide.
    if (engine::CanvasGroup* group = group_.Get())
        if (const GameUiManager* ui = GameUiManager::instance.Get()) {
            // Faded out, the layer must also stop catching touches, or it would swallow those
            // meant for the pause screen. Where there is no GameUiManager the group is left as it
            // is.
            const bool paused = ui->state == UiState::Pause;
            group->alpha = paused ? 0.f : 1.f;
            group->blocksRaycasts = !paused;
        }
    if (guide_) guide_->Update(Time::deltaTime);
}

bool MenuOnboarding::StartGuideGroupByID(const std::string& id) {
    return guide_ && guide_->StartGuideGroupByID(id);
}

// The cache compares the address of the string, not its text. Callers must pass strings that stay
// in place and unchanged, such as the names held by the steps; equal text at two addresses makes
// two entries.
engine::Button* MenuOnboarding::FindButton(const std::string& name) {
    auto known = found_.begin();
    while (known != found_.end() && known->first != &name) ++known;
    // An entry whose button is gone falls through to a new search, which then refills the same
    // entry.
    if (known != found_.end())
        if (engine::Button* b = known->second.Get()) return b;
    // The first button with the name wins, so names used by steps should be unique in the scene.
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>(true))
        if (b->gameObject()->Name() == name) {
            if (known != found_.end())
                known->second = b;
            else
                found_.emplace_back(&name, b);
            return b;
        }
    // A miss is not remembered, so a button created later can still be found, at the cost of a
    // full search on each call until then.
    return nullptr;
}

bool MenuOnboarding::IsReachable(const std::string& name) {
    engine::Button* b = FindButton(name);
    if (!b || !b->gameObject()->activeInHierarchy()) return false;
    Vec2 min, max;
    if (!engine::UiNavigation::ScreenRect(*b, min, max)) return false;
    // Covered when something else is topmost at its centre.
    engine::UiRaycast((min + max) * 0.5f, hits_);
    // Fewer than two hits count as uncovered, without a look at what was hit.
    if (hits_.size() < 2) return true;
    // A button's label or icon may be the topmost hit, so the walk goes up from it through its
    // parents; meeting the button on the way means it is not covered.
    for (Transform* t = &hits_.front().gameObject->transform(); t; t = t->Parent())
        if (t->gameObject() == b->gameObject()) return true;
    return false;
}

ScreenRect MenuOnboarding::RectOf(const std::string& name) {
    engine::Button* b = FindButton(name);
    Vec2 min, max;
    if (!b || !engine::UiNavigation::ScreenRect(*b, min, max)) return {};
    // Corners become origin and size: min (100, 200) and max (300, 260) give x 100, y 200, width
    // 200, height 60. An unknown button gives an empty rectangle.
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Vec2 MenuOnboarding::ScreenSize() {
    return {float(engine::Screen::width), float(engine::Screen::height)};
}

void MenuOnboarding::ShowHand(const HandPlacement& hand) {
    GameObject* h = TutPointer.Get();
    if (!h) return;
    auto* rt = h->GetComponent<engine::RectTransform>();
    auto* parent = h->transform().Parent()
                       ? h->transform().Parent()->gameObject()->GetComponent<engine::RectTransform>()
                       : nullptr;
    Vec2 local;
    if (rt && parent &&
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, hand.position, local)) {
        // The converted point is used as an offset from the parent's middle, so the anchors go
        // there first. If the conversion fails, the hand keeps its old position but is still
        // turned and shown.
        rt->anchorMin = rt->anchorMax = Vec2(0.5f, 0.5f);
        rt->anchoredPosition = local;
    }
    h->transform().SetLocalEulerAngles(Vec3(hand.rotationX, hand.rotationY, 0.f));
    h->transform().SetAsLastSibling();
    h->SetActive(true);
}

void MenuOnboarding::HideHand() {
    if (GameObject* h = TutPointer.Get()) h->SetActive(false);
}

bool MenuOnboarding::IsDialogVisible() {
    GameObject* d = TutDialogPanel.Get();
    return d && d->activeSelf();
}

void MenuOnboarding::ShowDialog(const std::string& text) {
    // The text is set before the panel appears, so the previous step's words are not seen.
    if (engine::Text* t = TutDialogText.Get()) t->text = text;
    AudioManager::PlayUiSound(TutDialogSFX, 1.f);
    if (GameObject* d = TutDialogPanel.Get()) d->SetActive(true);
}

void MenuOnboarding::HideDialog() {
    if (GameObject* d = TutDialogPanel.Get()) d->SetActive(false);
}

// Shows the first object of that name; an unknown name changes nothing.
void MenuOnboarding::ShowPanel(const std::string& panel) {
    for (engine::RectTransform* r : engine::FindObjectsOfType<engine::RectTransform>(true))
        if (r->gameObject()->Name() == panel) {
            r->gameObject()->SetActive(true);
            return;
        }
}

void MenuOnboarding::GuideStarted(const std::string& groupId, bool firstGroup) {
    MyAnalytics::Attributes a{{"TutID", groupId}};
    if (firstGroup) a["Order"] = "FirstTut";
    MyAnalytics::LogOnGuideStartEvents(a);
}

void MenuOnboarding::GuideCompleted(const std::string& groupId, bool lastGroup) {
    // The group's id is always sent, as in GuideStarted, so the two events can be matched; Order
    // is added only for the last group.
    MyAnalytics::Attributes a{{"TutID", groupId}};
    if (lastGroup) a["Order"] = "LastTut";
    MyAnalytics::LogOnGuideCompleteEvents(a);
}

void MenuOnboarding::Reflect(Fields& f) {
    f("StepGroups", StepGroups);
    f("TutPointer", TutPointer);
    f("TutDialogPanel", TutDialogPanel);
    f("TutDialogText", TutDialogText);
    f("TutDialogSFX", TutDialogSFX);
}

}  // namespace game
