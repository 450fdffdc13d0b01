/*
 * Lets the player pick a level and start it. Each opening selects the profile's current level,
 * tops up the grid of level buttons and fills in the details; pressing a button changes the
 * selection and refills those details. Starting checks that the level's scene exists, spends one
 * energy, then loads after a short delay. The selection counts levels from 1 while the button list
 * counts from 0, so conversions between the two run through the code.
 */
#include "screens/MissionPage.h"

#include <fmt/format.h>

#include "battle/LoadLevel.h"
#include "core/LevelData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "profile/Player.h"
#include "screens/DialogBase.h"
#include "screens/Header.h"
#include "screens/LevelPreviewLoader.h"
#include "screens/MainMenuManager.h"
#include "screens/MenuOnboarding.h"
#include "screens/MissionRules.h"
#include "screens/SceneHelpers.h"
#include "screens/UIGoalManager.h"
#include "services/MyAnalytics.h"

namespace game {

namespace {
constexpr size_t kPerRow = 5;
constexpr float kCell = 192.f;
}  // namespace

void LevelButton::Awake() {
    if (wired_) return;
    wired_ = true;
    if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.Add(this, &LevelButton::Press);
}

void LevelButton::Press() {
    // The number is read at the press, not when the handler is added, because SetLevelNumbers
    // assigns it only after the button has been created.
    if (MissionPage* page = MissionPage::Instance.Get()) page->ChangeSelectedLevelNumber(LevelNumber);
}

void LevelButton::Reflect(Fields& f) {
    f("LevelNumber", LevelNumber);
    f("NumberText", NumberText);
    f("Badge", Badge);
    f("BadgeText", BadgeText);
}

void MissionPage::Awake() {
    Instance = this;
    if (wired_) return;
    wired_ = true;
    if (engine::Button* b = StartButton.Get()) b->onClick.Add(this, &MissionPage::LoadLevel);
    if (engine::Button* b = GoalsButton.Get()) {
        b->onClick.Add(this, &MissionPage::ToggleGoalsPanel);
        // Read once, before SetGoalsPanelOpen first tints the button. Read again while the goals
        // are open, it would store selectionColor as the resting colour.
        if (auto* img = b->gameObject()->GetComponent<engine::Image>()) goalsButtonColor_ = img->color;
    }
}

void MissionPage::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MissionPage::OnEnable() {
    const Player* p = Player::CurrentPlayer;
    SelectedLevelNumber = p ? p->CurrentLevel : 1;
    SetGoalsPanelOpen(false);
    // The buttons must exist before SetLevelInfoUI colours them, or new ones would miss their
    // selected or normal colour.
    SetLevelNumbers();
    SetLevelInfoUI(SelectedLevelNumber);
    StartGuides();
}

void MissionPage::StartGuides() {
    // Refused while the home page's start of the same guide is running or once it was seen.
    const Player* p = Player::CurrentPlayer;
    if (MenuOnboarding* guide = MenuOnboarding::Instance.Get(); guide && p && p->isFirstLaunch)
        guide->StartGuideGroupByID(Globals::kFirstLevelGuide);
}

void MissionPage::SetGoalsPanelOpen(bool open) {
    isOpen = open;
    // The goals stay active while hidden, so their rows and badges keep up with the profile.
    if (engine::CanvasGroup* g = GoalsPanel.Get()) {
        // A hidden group must also give up input, or the invisible goals would catch touches meant
        // for the preview, which is shown exactly when they are not.
        g->alpha = open ? 1.f : 0.f;
        g->interactable = g->blocksRaycasts = open;
    }
    if (GameObject* preview = PreviewPanel.Get()) preview->SetActive(!open);
    if (engine::Button* b = GoalsButton.Get())
        if (auto* img = b->gameObject()->GetComponent<engine::Image>())
            img->color = open ? selectionColor : goalsButtonColor_;
}

void MissionPage::ToggleGoalsPanel() {
    SetGoalsPanelOpen(!isOpen);
    // isOpen already holds the new state here, so opening plays ShowSfx.
    AudioManager::PlayUiSound(isOpen ? ShowSfx : HideSfx, 1.f);
    if (engine::CanvasGroup* g = GoalsPanel.Get(); g && isOpen) {
        // SetGoalsPanelOpen has just set full alpha; it goes back to 0 so the fade has somewhere
        // to start. Closing has no fade and hides at once.
        g->alpha = 0.f;
        engine::UiTweens::Fade(*g, 1.f, 0.25f).SetUpdate(true);
    }
}

void MissionPage::SetLevelNumbers() {
    const Player* p = Player::CurrentPlayer;
    GameObject* parent = LevelButtonsParent.Get();
    if (!p || !parent) return;
    // One button per level reached; made once and reused when the page opens again.
    while (int(buttons_.size()) < p->CurrentLevel) {
        GameObject* go = engine::Instantiate(LevelButtonPrefab, &parent->transform());
        LevelButton* b = go ? go->GetComponent<LevelButton>() : nullptr;
        // Without a usable button the list would not grow and the loop would never end.
        if (!b) break;
        buttons_.emplace_back(b);
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
        LevelButton* b = buttons_[i].Get();
        if (!b) continue;
        b->LevelNumber = int32_t(i + 1);
        // Rows of five, the first level at the top right.
        if (auto* r = b->gameObject()->GetComponent<engine::RectTransform>()) {
            r->anchorMin = r->anchorMax = r->pivot = Vec2(1.f, 1.f);
            // Offsets are negative because the anchor is the top right corner: columns run left
            // and rows run down. Index 7, level 8, falls in column 2 of row 1, at (-384, -192).
            r->anchoredPosition = Vec2(-float(i % kPerRow) * kCell, -float(i / kPerRow) * kCell);
        }
        // Buttons are kept, not destroyed, so those beyond the current level are hidden: at level
        // 3, indexes 0 to 2 show and any others do not.
        b->gameObject()->SetActive(int(i) < p->CurrentLevel);
        if (engine::Text* t = b->NumberText.Get()) t->text = fmt::format("{:02}", i + 1);
        SetLevelButtonNotif(int(i));
    }
}

// Takes a button index from 0, while the goals are counted by level from 1, hence the index + 1
// below. An index out of range is ignored.
void MissionPage::SetLevelButtonNotif(int index) {
    LevelButton* b = index >= 0 && size_t(index) < buttons_.size() ? buttons_[size_t(index)].Get() : nullptr;
    Player* p = Player::CurrentPlayer;
    if (!b || !p) return;
    const int claimable = MissionRules::ClaimableGoals(*p, index + 1);
    if (GameObject* g = b->Badge.Get()) g->SetActive(claimable > 0);
    if (engine::Text* t = b->BadgeText.Get()) t->text = std::to_string(claimable);
}

// Hides the badge without counting again; the next SetLevelButtonNotif for this index decides
// anew.
void MissionPage::DisableLevelButtonNotif(int index) {
    if (index >= 0 && size_t(index) < buttons_.size())
        if (LevelButton* b = buttons_[size_t(index)].Get())
            if (GameObject* g = b->Badge.Get()) g->SetActive(false);
}

// A level counts as existing when its scene has a build index. Scene names have a space, as in
// "Level 7", while the data asset looked up below has an underscore, "Level_7".
bool MissionPage::LevelExists(int level) {
    return SceneManager::GetBuildIndexByName("Level " + std::to_string(level)) >= 0;
}

void MissionPage::SetLevelInfoUI(int level) {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (LevelButton* b = buttons_[i].Get())
            if (auto* img = b->gameObject()->GetComponent<engine::Image>())
                img->color = int(i) == level - 1 ? selectedLevelColor : normalColor;
    const LevelPreviewLoader* loader = LevelPreviewLoader::Instance.Get();
    const bool exists = LevelExists(level);
    // A level without a scene is treated as having no data even if some is listed, which brings up
    // the coming-soon name and zero progress. The asset database is used only when no preview
    // loader is present.
    const LevelData* data = !exists  ? nullptr
                            : loader ? loader->LoadLevelData(level)
                                     : engine::AssetDatabase::Get<LevelData>("Level_" + std::to_string(level));
    if (LevelPreviewLoader* l = LevelPreviewLoader::Instance.Get()) l->ShowPreview(exists ? level : 0);
    const Player* p = Player::CurrentPlayer;
    float completion = 0.f;
    // Levels holds level n at n - 1; a level the profile has no entry for keeps a completion of 0.
    if (p && level >= 1 && level <= int(p->Levels.size()))
        completion = p->Levels[size_t(level - 1)].CompletionPercentage;
    if (engine::Text* t = LevelNumberText.Get())
        t->text = fmt::format("{:02}", data ? int(data->LevelNumber()) : level);
    if (engine::Text* t = LevelNameText.Get()) t->text = data ? data->LevelName() : "به زودی...";
    // Completion runs to 100 but the slider takes a fraction: 45.5 sets it to 0.455, and the text
    // below cuts it to "45%".
    if (engine::Slider* s = ProgressBar.Get()) s->SetValueWithoutNotify(data ? completion / 100.f : 0.f);
    if (engine::Text* t = ProgressText.Get()) t->text = data ? fmt::format("{}%", int(completion)) : "0";
    if (UIGoalManager* goals = UIGoalManager::Instance.Get()) goals->InitializeGoalsData(data, level);
}

void MissionPage::ChangeSelectedLevelNumber(int level) {
    // Pressing the selected level again does nothing, not even the button sound.
    if (level == SelectedLevelNumber) return;
    if (MainMenuManager* m = MainMenuManager::Instance.Get()) m->PlayButtonSFX();
    SelectedLevelNumber = level;
    SetLevelInfoUI(level);
}

void MissionPage::LoadLevel() {
    if (LevelIsLoading) return;
    // Checked before the energy is touched, so trying a level that does not exist costs nothing.
    if (!LevelExists(SelectedLevelNumber)) {
        ShowComingSoonMessage("مراحل جدید در بروزرسانی های آینده اضافه میشوند!");
        return;
    }
    Player* p = Player::CurrentPlayer;
    // The energy is spent inside this condition, so whatever follows it runs with the cost already
    // paid.
    if (!p || !p->TrySpendEnergy(1)) {
        if (Header* h = Header::Instance.Get()) h->ShowPurchaseEnergyPopUp();
        return;
    }
    onStartMission.Raise();
    LevelIsLoading = true;
    AudioManager::PlayUiSound(EnergySpendSfx, 1.f);
    MyAnalytics::LogProgression(ProgressionStatus::Start, SelectedLevelNumber);
    // During these 1.2 seconds the page can still be pressed; LevelIsLoading turns further starts
    // away before they spend more energy.
    Invoke(&MissionPage::LoadSelectedLevelInvoke, 1.2f);
}

void MissionPage::LoadSelectedLevelInvoke() {
    if (DialogBase* d = gameObject()->GetComponent<DialogBase>()) d->CloseDialog();
    // In front of :: the compiler ignores functions, so LoadLevel here is the loader from
    // battle/LoadLevel.h and not this page's method of the same name.
    LoadLevel::Load(SelectedLevelNumber);
}

void MissionPage::ShowComingSoonMessage(const std::string& content) {
    SceneHelpers::ShowMessage(content.empty() ? "به زودی!" : content, MessageBoxButtons::Ok, {.Title = "توجه!"});
}

// Only what content sets is listed; the button list, the open state and the selection are built
// while running.
void MissionPage::Reflect(Fields& f) {
    f("LevelButtonPrefab", LevelButtonPrefab);
    f("LevelButtonsParent", LevelButtonsParent);
    f("LevelNumberText", LevelNumberText);
    f("LevelNameText", LevelNameText);
    f("ProgressBar", ProgressBar);
    f("ProgressText", ProgressText);
    f("StartButton", StartButton);
    f("EnergySpendSfx", EnergySpendSfx);
    f("normalColor", normalColor);
    f("selectedLevelColor", selectedLevelColor);
    f("selectionColor", selectionColor);
    f("GoalsPanel", GoalsPanel);
    f("PreviewPanel", PreviewPanel);
    f("GoalsButton", GoalsButton);
    f("ShowSfx", ShowSfx);
    f("HideSfx", HideSfx);
}

}  // namespace game
