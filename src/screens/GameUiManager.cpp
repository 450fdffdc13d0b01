/*
 * Turns battle events into HUD changes and moves the screen between briefing, play, pause and
 * result. Start subscribes to the entity registry, card events, drone, weapons and game manager,
 * and the handlers do the work from there. StartLevel only sets the state and raises onPlay;
 * PlayGame swaps the canvases when that event arrives. PauseGame stops the global time scale, so
 * both ways out of a pause, ContinueGame and GoToMenu, set it back to 1. Heal pop-ups and reload
 * dials run as routines that outlive the call that started them.
 */
#include "screens/GameUiManager.h"

#include <algorithm>
#include <cmath>

#include "battle/GameManager.h"
#include "battle/LoadLevel.h"
#include "cards/CardEvents.h"
#include "core/EntityManager.h"
#include "core/LevelData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "forces/ForceFactory.h"
#include "profile/Player.h"
#include "screens/LevelInitInfo.h"
#include "weapons/Drone.h"
#include "weapons/HellFire.h"
#include "weapons/Hydra70.h"

namespace game {

std::string GameUiManager::ObjectiveText(int32_t percentage) {
    return "اهداف: " + std::to_string(percentage) + "%";
}

// The first HUD to wake keeps the static instance. The bar and its text start at full because they
// are otherwise written only when a damage event arrives.
void GameUiManager::Awake() {
    if (!instance) instance = this;
    if (ProtectionHealthBar) ProtectionHealthBar->SetValue(1.f);
    if (ProtectionHealthText) ProtectionHealthText->text = "100%";
}

void GameUiManager::Start() {
    if (EntityManager* registry = EntityManager::Instance.Get()) {
        registry->onFriendDamage.Add(this, &GameUiManager::FriendDamageChangeMethod);
        registry->onEnemyDie.Add(this, &GameUiManager::ObjectivePercentageUpdate);
    }
    if (ObjectivePercentage) ObjectivePercentage->text = ObjectiveText(0);
    // Heals made by cards (the mercy buff, the mechanic) pop up like any other.
    CardEvents::onHealShown().Add(this, &GameUiManager::IncreaseHealth);
    // The HUD listens to its own event, so steps forwarded from the drone below reach OnZoomChange
    // the same way as steps raised here directly.
    onZoomChanged.Add(this, &GameUiManager::OnZoomChange);
    // The drone reports its zoom on its own event; the HUD passes it on to its listeners.
    if (Drone* drone = Drone::instance.Get())
        drone->onZoomChanged.Add([this](int step) { onZoomChanged.Raise(step); }, this);
    if (GameManager* gm = GameManager::Instance.Get()) {
        gm->onPlay.Add(this, &GameUiManager::PlayGame);
        gm->OnEnd.Add(this, &GameUiManager::EndGame);
    }
    // Only the briefing group is switched on here; the play group waits for onPlay.
    SetActive(BeforeStartCanvases, true);
    SubscribeReload();
}

// Hooks both weapons' onFire to their reload dials. The flag makes a second call harmless: without
// it each shot would start two dial routines and the first tokens would be overwritten, leaving
// handlers that OnDestroy could not remove.
void GameUiManager::SubscribeReload() {
    if (subscribed_) return;
    subscribed_ = true;
    // A weapon wired in the scene wins; the search runs only for an empty reference.
    if (!hellFire) hellFire = FindObjectOfType<HellFire>();
    if (!hydra70) hydra70 = FindObjectOfType<Hydra70>();
    if (HellFire* w = hellFire.Get())
        hellFireToken_ = w->onFire.Add(
            [this] {
                // The weapon is looked up again on each shot, and its NextTimeToFire at that
                // moment becomes the length of the dial's sweep in seconds.
                if (HellFire* weapon = hellFire.Get())
                    WeaponButtonPressEffect(HellFireButton, HellfireButtonSlider, weapon->NextTimeToFire);
            },
            this);
    if (Hydra70* w = hydra70.Get())
        hydraToken_ = w->onFire.Add(
            [this] {
                if (Hydra70* weapon = hydra70.Get())
                    WeaponButtonPressEffect(HydraButton, HydraButtonSlider, weapon->NextTimeToFire);
            },
            this);
}

// Takes back the two weapon handlers by token. The static instance is cleared only when it is this
// HUD, so destroying a second one does not unregister the first.
void GameUiManager::OnDestroy() {
    if (HellFire* w = hellFire.Get()) w->onFire.Remove(hellFireToken_);
    if (Hydra70* w = hydra70.Get()) w->onFire.Remove(hydraToken_);
    if (instance.Get() == this) instance = nullptr;
}

// Switches a whole canvas group; empty or dead references are skipped.
void GameUiManager::SetActive(const std::vector<Ref<GameObject>>& list, bool active) {
    for (const Ref<GameObject>& g : list)
        if (GameObject* o = g.Get()) o->SetActive(active);
}

void GameUiManager::StartLevel() {
    state = UiState::Game;
    // The state is set before the event goes out, so onPlay handlers already see UiState::Game.
    if (GameManager* gm = GameManager::Instance.Get()) gm->onPlay.Raise();
}

// Starts the battle at most once: outside the briefing it returns true without pressing anything.
// After a press the state is read again, so a button whose handlers did not start the level gives
// false and the caller can try again.
bool GameUiManager::PressStart() {
    if (state != UiState::FirstInfo) return true;
    if (engine::Button* start = StartButton.Get())
        start->Press();
    else
        StartLevel();
    return state != UiState::FirstInfo;
}

void GameUiManager::PlayGame() {
    SetActive(BeforeStartCanvases, false);
    SetActive(GamePlayCanvases, true);
}

// Swaps play for pause and freezes the game clock. The canvases change first; the single objects
// after them are then set one by one, whatever state the last pause left them in.
void GameUiManager::PauseGame() {
    state = UiState::Pause;
    AudioManager::PlaySFX(PauseAudio, 1.f, 1.f, 1.f, false);
    SetActive(GamePlayCanvases, false);
    SetActive(PuaseCanvases, true);
    if (GameObject* b = PlayButton.Get()) b->SetActive(false);
    if (GameObject* b = PauseButton.Get()) b->SetActive(true);
    if (GameObject* b = ExitGameButton.Get()) b->SetActive(true);
    // A question left open in an earlier pause must not greet the player again.
    if (GameObject* confirm = exitConfirm.Get()) confirm->SetActive(false);
    if (GameObject* title = PauseText.Get()) {
        title->SetActive(true);
        // The title grows from zero each time, so a tween left from the previous pause is stopped
        // before the scale is reset.
        engine::Tweens::Kill(title);
        title->transform().SetLocalScale(Vec3(0.f));
        // Unscaled: the game clock stops below.
        engine::Tween::Scale(title->transform(), 1.f, 0.2f).SetEase(engine::Ease::OutCirc).SetUpdate(true);
    }
    if (LevelInitInfo* info = LevelInitInfo::Instance.Get()) info->CloseEntityData();
    Time::timeScale = 0.f;
}

// Undoes PauseGame: canvases back to play and the clock running again at normal speed.
void GameUiManager::ContinueGame() {
    state = UiState::Game;
    Log::Info("Continue");
    AudioManager::PlaySFX(ResumeAudio, 1.f, 1.f, 1.f, false);
    SetActive(PuaseCanvases, false);
    SetActive(GamePlayCanvases, true);
    Time::timeScale = 1.f;
}

// Works only from the pause screen. A scene without a confirmation object leaves for the menu at
// once.
void GameUiManager::AskToLeave() {
    if (state != UiState::Pause) return;
    if (GameObject* confirm = exitConfirm.Get())
        confirm->SetActive(true);
    else
        GoToMenu();
}

void GameUiManager::CancelLeave() {
    if (GameObject* confirm = exitConfirm.Get()) confirm->SetActive(false);
}

void GameUiManager::GoToMenu() {
    LoadLevel::Load(0);
    // The time scale is global, so the zero set by a pause would otherwise carry over into the
    // menu scene.
    Time::timeScale = 1.f;
}

// The layout is the same for every outcome, which is why the result is ignored. Both the play and
// pause groups are hidden, so it does not matter which was up.
void GameUiManager::EndGame(GameResult result) {
    (void)result;
    state = UiState::Resault;
    SetActive(GamePlayCanvases, false);
    SetActive(PuaseCanvases, false);
    SetActive(ResaultCanvases, true);
}

// Lights the first marks up to the step, after turning all of them off. With five marks, step 3
// lights three and step 9 is clamped to five, while a zero or negative step lights none; the text
// shows the step unclamped.
void GameUiManager::OnZoomChange(int step) {
    if (ZoomText) ZoomText->text = "X" + std::to_string(step);
    SetActive(ZoomSprites, false);
    const int n = std::clamp(step, 0, int(ZoomSprites.size()));
    for (int i = 0; i < n; ++i)
        if (GameObject* o = ZoomSprites[size_t(i)].Get()) o->SetActive(true);
}

// Redraws the protected unit's health on a 0 to 100 scale and plays the hit effect. Hits can come
// faster than the effect ends, so old tweens are killed and the scale and colours put back to rest
// first; otherwise a bar stopped mid-punch would keep its odd size as the new base.
void GameUiManager::FriendDamageChangeMethod(float amount, float changeAmount) {
    punchSequence.Kill();
    engine::Slider* bar = ProtectionHealthBar.Get();
    if (bar) {
        engine::Tweens::Kill(bar);
        engine::Tweens::Kill(bar->gameObject());
        bar->transform().SetLocalScale(Vec3(1.f));
        // The slider jumps straight to the new value, 75 giving 0.75, while the background image
        // eases there over 0.7 s at the end, so the lost part stays visible for a moment.
        bar->SetValue(amount / 100.f);
    }
    if (engine::Image* bg = ProtectionHealthBGImage.Get()) engine::Tweens::Kill(bg);
    for (const Ref<engine::Image>& img : ProtectionHealthImages)
        if (engine::Image* i = img.Get()) {
            engine::Tweens::Kill(i);
            i->color = GreenColor;
        }
    // Rounded down, so 74.9 reads 74% and anything below 1 already reads 0%.
    if (ProtectionHealthText) ProtectionHealthText->text = std::to_string(int(std::floor(amount))) + "%";

    punchSequence = engine::Tween::Sequence();
    // The tint callbacks below hold a plain this pointer, so the sequence is linked to this
    // component.
    punchSequence.SetLink(this);
    if (bar)
        punchSequence.Append(engine::Tween::PunchScale(bar->transform(), Vec3(0.1f), 0.25f, 5, 0.5f));
    else
        punchSequence.AppendInterval(0.25f);
    Log::Debug("amount: {}", changeAmount);
    // Only a positive change flashes the images; any other change gets the punch alone.
    if (changeAmount > 0.f) {
        auto tint = [this](const Color& from, const Color& to) {
            // The colours are captured by value because the callback runs long after the enclosing
            // lambda's arguments are gone.
            return [this, from, to](float k) {
                const Color blended = Color::Lerp(from, to, k);
                for (const Ref<engine::Image>& img : ProtectionHealthImages)
                    if (engine::Image* i = img.Get()) i->color = blended;
            };
        };
        // Inserted at 0, the turn to red runs during the punch and ends at 0.075 s. The way back
        // is appended after the punch, from 0.25 s to 0.425 s, so the images stay red in between.
        punchSequence.Insert(0.f, engine::Tween::Float(0.f, 1.f, 0.075f, tint(GreenColor, RedColor)));
        punchSequence.Append(engine::Tween::Float(0.f, 1.f, 0.175f, tint(RedColor, GreenColor)));
    }
    if (engine::Image* bg = ProtectionHealthBGImage.Get())
        engine::UiTweens::FillAmount(*bg, amount / 100.f, 0.7f).SetEase(engine::Ease::OutSine);
}

// Shows the new percentage, then keeps the player's best for this level. The text is written
// first, so the HUD is right even when no profile or level is loaded.
void GameUiManager::ObjectivePercentageUpdate(int32_t percentage) {
    if (ObjectivePercentage) ObjectivePercentage->text = ObjectiveText(percentage);
    Player* player = Player::CurrentPlayer;
    const ForceFactory* factory = ForceFactory::Instance.Get();
    const LevelData* level = factory ? factory->levelData.Get() : nullptr;
    if (!player || !level) return;
    // Level numbers count from 1 and the records from 0: level 3 is kept in Levels[2].
    const int index = level->LevelNumber() - 1;
    // A level the profile has no record of yet keeps nothing (never index out of range).
    if (index < 0 || index >= int(player->Levels.size())) return;
    Level& record = player->Levels[size_t(index)];
    // Only an improvement is stored and saved. With 40 on record, 55 replaces it, while a later
    // run reaching 30 changes the HUD alone.
    if (record.CompletionPercentage < percentage) {
        record.CompletionPercentage = percentage;
        Player::SavePlayer();
    }
}

void GameUiManager::IncreaseHealth(int amountm, bool isFull) {
    StartRoutine(HealPopup(amountm, isFull));
}

Routine GameUiManager::HealPopup(int amount, bool isFull) {
    engine::Text* text = HealthText.Get();
    if (!text) co_return;
    // Each pop-up takes a new number and compares it after the wait. If a second heal comes one
    // second after the first, the first routine wakes at 3 s, sees the newer number and quits; the
    // second hides the text at about 4 s.
    const int serial = ++popupSerial_;
    GameObject* go = text->gameObject();
    engine::Tweens::Kill(go);
    go->SetActive(true);
    go->transform().SetLocalScale(Vec3(0.f));
    text->text = isFull ? std::string("کامل") : "+" + std::to_string(amount);
    engine::Tween::Scale(go->transform(), 1.f, 0.8f).SetEase(engine::Ease::OutBounce);
    co_await WaitRealtime(3.f);
    // A newer pop-up owns the text now; an element gone with its scene is left alone.
    if (serial != popupSerial_ || !HealthText) co_return;
    // The shrink ends after this routine has returned, so its callback holds a reference that can
    // be tested, not the raw pointer.
    Ref<GameObject> target = go;
    engine::Tween::Scale(go->transform(), 0.f, 0.4f).SetEase(engine::Ease::InQuad).OnComplete([target] {
        if (GameObject* o = target.Get()) o->SetActive(false);
    });
}

void GameUiManager::WeaponButtonPressEffect(Ref<engine::CanvasGroup> group, Ref<engine::Image> fill, float t) {
    StartRoutine(ReloadEffect(group, fill, t));
}

// Dims the weapon button and sweeps its dial from empty to full over t seconds. The references are
// taken by value because the routine outlives the caller's arguments.
Routine GameUiManager::ReloadEffect(Ref<engine::CanvasGroup> group, Ref<engine::Image> fill, float t) {
    if (engine::CanvasGroup* g = group.Get()) {
        engine::Tweens::Kill(g);
        g->alpha = 1.f;
        engine::UiTweens::Fade(*g, 0.7f, 0.1f);
    }
    if (engine::Image* f = fill.Get()) {
        engine::Tweens::Kill(f);
        f->fillAmount = 0.f;
        engine::UiTweens::FillAmount(*f, 1.f, t).SetEase(engine::Ease::Linear);
    }
    // The wait is cut to whole milliseconds, 2.3457 s becoming 2.345 s, and a negative time counts
    // as zero.
    const float ms = std::trunc(std::max(t, 0.f) * 1000.f);
    co_await WaitRealtime(ms / 1000.f);
    // Both elements are looked up again, since the scene may have dropped them during the wait.
    // The fill is set to 1 outright, so the dial ends full wherever its tween had got to.
    if (engine::CanvasGroup* g = group.Get()) engine::UiTweens::Fade(*g, 1.f, 0.1f);
    if (engine::Image* f = fill.Get()) f->fillAmount = 1.f;
}

void GameUiManager::ChangePauseTextState(bool visible) {
    if (GameObject* title = PauseText.Get()) title->SetActive(visible);
}

// Lists what a scene can wire. Run-time state, such as the current UiState, the punch sequence,
// the event tokens and the pop-up counter, is left out.
void GameUiManager::Reflect(Fields& f) {
    f("BeforeStartCanvases", BeforeStartCanvases);
    f("GamePlayCanvases", GamePlayCanvases);
    f("PuaseCanvases", PuaseCanvases);
    f("ResaultCanvases", ResaultCanvases);
    f("StartButton", StartButton);
    f("CollectButton", CollectButton);
    f("PlayButton", PlayButton);
    f("PauseButton", PauseButton);
    f("ExitGameButton", ExitGameButton);
    f("PauseText", PauseText);
    f("exitConfirm", exitConfirm);
    f("ZoomText", ZoomText);
    f("ZoomSprites", ZoomSprites);
    f("ProtectionHealthBar", ProtectionHealthBar);
    f("ProtectionHealthText", ProtectionHealthText);
    f("ProtectionHealthBGImage", ProtectionHealthBGImage);
    f("ProtectionHealthImages", ProtectionHealthImages);
    f("GreenColor", GreenColor);
    f("RedColor", RedColor);
    f("HydraButton", HydraButton);
    f("HellFireButton", HellFireButton);
    f("HydraButtonSlider", HydraButtonSlider);
    f("HellfireButtonSlider", HellfireButtonSlider);
    f("hydra70", hydra70);
    f("hellFire", hellFire);
    f("ObjectivePercentage", ObjectivePercentage);
    f("HealthText", HealthText);
    f("ResumeAudio", ResumeAudio);
    f("PauseAudio", PauseAudio);
}

}  // namespace game
