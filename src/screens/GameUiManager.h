#pragma once
// The battle HUD: the four canvas groups (briefing, play, pause, result), the protected unit's
// health bar, the goal percentage, zoom marks, reload dials and the heal pop-up. It is the one
// place that starts the battle (StartLevel raises GameManager::onPlay).

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "engine/tween/Tween.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class HellFire;
class Hydra70;

class GameUiManager : public Component {
public:
    static inline Ref<GameUiManager> instance;

    UiState state = UiState::FirstInfo;

    std::vector<Ref<GameObject>> BeforeStartCanvases;
    std::vector<Ref<GameObject>> GamePlayCanvases;
    std::vector<Ref<GameObject>> PuaseCanvases;
    std::vector<Ref<GameObject>> ResaultCanvases;

    // The briefing's start and the result's collect buttons: keys and headless runs press them.
    Ref<engine::Button> StartButton;
    Ref<engine::Button> CollectButton;

    Ref<GameObject> PlayButton;
    Ref<GameObject> PauseButton;
    Ref<GameObject> ExitGameButton;
    Ref<GameObject> PauseText;
    // The pause screen's "leave the battle?" question (the gamepad's B asks it first).
    Ref<GameObject> exitConfirm;

    Ref<engine::Text> ZoomText;
    std::vector<Ref<GameObject>> ZoomSprites;
    Event<int> onZoomChanged;  // zoom step counted from 1

    Ref<engine::Slider> ProtectionHealthBar;
    Ref<engine::Text> ProtectionHealthText;
    Ref<engine::Image> ProtectionHealthBGImage;
    std::vector<Ref<engine::Image>> ProtectionHealthImages;
    Color GreenColor{0.f, 1.f, 0.f, 1.f};
    Color RedColor{1.f, 0.f, 0.f, 1.f};
    engine::Sequence punchSequence;

    Ref<engine::CanvasGroup> HydraButton;
    Ref<engine::CanvasGroup> HellFireButton;
    Ref<engine::Image> HydraButtonSlider;
    Ref<engine::Image> HellfireButtonSlider;
    Ref<Hydra70> hydra70;
    Ref<HellFire> hellFire;

    Ref<engine::Text> ObjectivePercentage;
    Ref<engine::Text> HealthText;
    AudioClipRef ResumeAudio;
    AudioClipRef PauseAudio;

    void StartLevel();
    void PlayGame();
    void PauseGame();
    void ContinueGame();
    void GoToMenu();
    void AskToLeave();
    void CancelLeave();
    void EndGame(GameResult result);
    void OnZoomChange(int step);
    void FriendDamageChangeMethod(float amount, float changeAmount);
    void ObjectivePercentageUpdate(int32_t percentage);
    void IncreaseHealth(int amountm, bool isFull);
    void WeaponButtonPressEffect(Ref<engine::CanvasGroup> group, Ref<engine::Image> fill, float t);
    void ChangePauseTextState(bool visible);
    // Presses the start button as a pointer would (StartLevel without one); true once the
    // battle has started.
    bool PressStart();

    // The goal text as the HUD writes it.
    static std::string ObjectiveText(int32_t percentage);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "GameUiManager"; }
    void Reflect(Fields& f) override;

private:
    static void SetActive(const std::vector<Ref<GameObject>>& list, bool active);
    Routine HealPopup(int amount, bool isFull);
    Routine ReloadEffect(Ref<engine::CanvasGroup> group, Ref<engine::Image> fill, float t);
    void SubscribeReload();

    EventToken hydraToken_ = 0;
    EventToken hellFireToken_ = 0;
    bool subscribed_ = false;
    int popupSerial_ = 0;
};

}  // namespace game
