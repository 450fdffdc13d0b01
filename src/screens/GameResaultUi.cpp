/*
 * Runs the end of a battle: it listens to the battle's events, shows the result panel and pays the
 * reward. NoteKinds remembers the enemy kinds, and EndGame uses them through BuildRows to count
 * kills and add up EarnedMoney. That sum is first stored in the profile as UnpaidReward and paid
 * when the player collects. CollectMoney may pass through an offer after a win before
 * CollectMoneyAndGotoMainMenu pays and loads the next scene. The flags wait and offerShowing_ keep
 * repeated presses from paying again.
 */
#include "screens/GameResaultUi.h"

#include <cstdlib>

#include "battle/GameManager.h"
#include "core/Entity.h"
#include "core/EntityForceData.h"
#include "core/EntityManager.h"
#include "core/LevelData.h"
#include "engine/assets/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "forces/ForceFactory.h"
#include "profile/Player.h"
#include "screens/EntityForceDataButton.h"
#include "screens/NumberAnimator.h"
#include "services/MyAnalytics.h"

namespace game {

bool GameResaultUi::PlayerHasVip() {
    Player* p = Player::CurrentPlayer;
    return p && p->HasVIP();
}

// Gives the player's own figure for a reward, or the plain reward when no profile is loaded. The
// result is used for display here, never stored.
int GameResaultUi::RewardAmount(int reward) {
    Player* p = Player::CurrentPlayer;
    return p ? p->GetRewardAmount(reward) : reward;
}

std::string GameResaultUi::MultiplierText(float multiplier) {
    // Works in whole tenths to print at most one decimal: 1.5 becomes 15 and then "x1.5", while
    // 2.0 becomes 20 and then "x2".
    const int tenths = math::RoundToInt(multiplier * 10.f);
    std::string s = "x" + std::to_string(tenths / 10);
    if (tenths % 10 != 0) s += "." + std::to_string(std::abs(tenths % 10));
    return s;
}

void GameResaultUi::Start() {
    if (GameManager* gm = GameManager::Instance.Get()) {
        gm->OnEnd.Add(this, &GameResaultUi::EndGame);
        gm->onPlay.Add(this, &GameResaultUi::NoteKinds);
    }
    if (EntityManager* registry = EntityManager::Instance.Get())
        registry->onEnemyDie.Add(this, &GameResaultUi::OnEnemyDie);
}

void GameResaultUi::NoteKinds() {
    // The first non-empty list is kept. While it is empty, later calls try again, which is why
    // play, enemy deaths and BuildRows all call this.
    if (!kinds_.empty()) return;
    const ForceFactory* factory = ForceFactory::Instance.Get();
    if (!factory) return;
    for (const Ref<Entity>& e : factory->GetAllEnemiesDistinc())
        if (const Entity* entity = e.Get())
            if (EntityForceData* data = entity->entityForceData.Get()) kinds_.push_back(data);
}

void GameResaultUi::OnEnemyDie(int32_t percentage) {
    // The first death is still in its frame: every unit of the roster exists.
    NoteKinds();
    if (ObjectivePercentage) ObjectivePercentage->text = std::to_string(percentage) + "%";
}

int GameResaultUi::LevelNumber() const {
    const ForceFactory* factory = ForceFactory::Instance.Get();
    const LevelData* level = factory ? factory->levelData.Get() : nullptr;
    return level ? level->LevelNumber() : 0;
}

void GameResaultUi::EndGame(GameResult result) {
    AudioManager::PlaySFX(DigitalWipeAudio, 1.f, 1.f, 1.f, false);
    if (GameObject* panel = MissionResaultParent.Get()) {
        // A tween still running on the panel would go on writing its scale over the values set
        // here.
        engine::Tweens::Kill(panel);
        panel->transform().SetLocalScale(Vec3(0.f));
        // A punch returns to where it started, here 0: the panel is left at full size after it.
        Ref<GameObject> target = panel;
        // The callback looks the panel up again through the Ref, as it may be gone when the tween
        // ends.
        engine::Tween::PunchScale(panel->transform(), Vec3(1.f), 0.3f, 20, 2.f).OnComplete([target] {
            if (GameObject* p = target.Get()) p->transform().SetLocalScale(Vec3(1.f));
        });
    }
    gameResult = result;
    if (result == GameResult::LooseFriendDie)
        LooseFreinfDie();
    else if (result == GameResult::Win)
        Win();
    else
        LooseLowAmmo();
    MyAnalytics::LogProgression(result == GameResult::Win ? ProgressionStatus::Complete : ProgressionStatus::Fail,
                                LevelNumber());
    ShowVIPState();
    if (ObjectivePercentage) {
        const EntityManager* registry = EntityManager::Instance.Get();
        ObjectivePercentage->text = std::to_string(registry ? registry->ObjectivePercentage() : 0) + "%";
    }
    // Must come before the profile is saved and the total is animated, since both use the
    // EarnedMoney added up here.
    BuildRows();
    // Held in the profile until collected, so a run that ends here still pays it at the next launch.
    if (Player* player = Player::CurrentPlayer; player && EarnedMoney > 0) {
        // The sum goes in without RewardAmount applied, although the animated total below shows it
        // with RewardAmount.
        player->UnpaidReward = EarnedMoney;
        Player::SavePlayer();
    }
    if (engine::Text* m = RewardMultiplierText.Get()) {
        const GameManager* gm = GameManager::Instance.Get();
        m->text = MultiplierText(gm ? gm->GetRewardMultiplier() : 1.f);
    }
    if (engine::Text* pivot = PivotText.Get())
        engine::Tween::Scale(pivot->transform(), 1.f, 0.6f).SetEase(engine::Ease::OutBounce);
    NumberAnimator::Numberanimation(0, RewardAmount(EarnedMoney), 2.f, TotalRevenue.Get());
}

// Makes one row for each enemy kind with at least one kill. EarnedMoney is added to and not reset,
// so a second run for the same battle would count the kills twice.
void GameResaultUi::BuildRows() {
    rows_.clear();
    const ForceFactory* factory = ForceFactory::Instance.Get();
    const EntityManager* registry = EntityManager::Instance.Get();
    const GameManager* gm = GameManager::Instance.Get();
    if (!factory || !registry) return;
    const float multiplier = gm ? gm->GetRewardMultiplier() : 1.f;
    const bool vip = PlayerHasVip();
    Transform* parent = Parent ? &Parent->transform() : nullptr;
    NoteKinds();
    for (const Ref<EntityForceData>& kind : kinds_) {
        const EntityForceData* data = kind.Get();
        if (!data) continue;
        int kills = 0;
        for (const KilledEnemyData& k : registry->KilledEnemies())
            if (k.entityForceData.Get() == data) ++kills;
        if (kills == 0) continue;
        Row row;
        row.data = const_cast<EntityForceData*>(data);
        // The fraction is dropped per kill, before multiplying by the count: a multiplier of 1.5
        // on 25 money gives 37, so four kills earn 148, not 150.
        row.rewardPerKill = int(multiplier * float(data->Money()));
        // Affects the displayed figure alone; the sum below keeps using rewardPerKill.
        row.shownRevenue = vip ? RewardAmount(row.rewardPerKill) : row.rewardPerKill;
        row.killCount = kills;
        EarnedMoney += kills * row.rewardPerKill;
        rows_.push_back(row);
        // Without a prefab nothing is drawn, but the row and its money have already been counted.
        if (!EntityButtonPrefab) continue;
        if (GameObject* copy = engine::Instantiate(EntityButtonPrefab, parent))
            if (auto* view = copy->GetComponentInChildren<EntityForceResaultDataButton>(true))
                view->Init(data, row.shownRevenue, kills);
    }
}

void GameResaultUi::ShowVIPState() {
    if (!VIPState) return;
    VIPState->text = PlayerHasVip() ? "با فعال بودن اشتراک ویژه، ۲۰ درصد پاداش بیشتر دریافت میکنی!"
                                    : "با تهیه اشتراک ویژه، پاداشت رو ۲۰ درصد افزایش بده!";
}

void GameResaultUi::Win() {
    if (GameObject* p = WinUi.Get()) p->SetActive(true);
    AudioManager::PlaySFX(WinAudio, 1.f, 1.f, 1.f, false);
}

void GameResaultUi::LooseFreinfDie() {
    if (GameObject* p = LooseFreindDieUi.Get()) p->SetActive(true);
    AudioManager::PlaySFX(LooseAudio, 1.f, 1.f, 1.f, false);
}

void GameResaultUi::LooseLowAmmo() {
    if (GameObject* p = LooseLowAmmoUi.Get()) p->SetActive(true);
    AudioManager::PlaySFX(LooseAudio, 1.f, 1.f, 1.f, false);
}

void GameResaultUi::CollectMoney() {
    // The offer is modal: nothing is collected behind it, and nothing twice.
    if (wait || offerShowing_) return;
    if (gameResult != GameResult::Win) {
        CollectMoneyAndGotoMainMenu();
        return;
    }
    // Capturing this is enough because ShowWinOffer runs the callback either at once or after
    // checking that the object still exists.
    ShowWinOffer(LevelNumber(), [this] { CollectMoneyAndGotoMainMenu(); });
}

void GameResaultUi::ShowWinOffer(int levelNumber, std::function<void()> resume) {
    // Only a win that opened the next level may bring an offer; a replay never does, even one
    // that leaves the profile's newest level one above it.
    const GameManager* gm = GameManager::Instance.Get();
    if (!winOfferHost || !gm || !gm->isNewestLevel) {
        resume();
        return;
    }
    // Set before the host is called, because the host may answer immediately; the answer would be
    // ignored if the flag were still false.
    offerShowing_ = true;
    Ref<GameResaultUi> self = this;
    winOfferHost(levelNumber, [self, resume] {
        if (GameResaultUi* ui = self.Get()) {
            if (!ui->offerShowing_) return;  // a host that answers twice pays once
            // Cleared before resume runs, so another answer arriving meanwhile is turned away.
            ui->offerShowing_ = false;
            resume();
        }
    });
}

void GameResaultUi::CollectMoneyAndGotoMainMenu() {
    if (wait) return;
    // With nothing to pay there is no delay, and the held amount is left alone.
    if (EarnedMoney <= 0) {
        LoadMainMenu();
        return;
    }
    if (Player* player = Player::CurrentPlayer) {
        player->UnpaidReward = EarnedMoney;  // the figure shown, whatever was held before
        player->PayUnpaidReward();
    }
    // Blocks further presses during the three seconds before the scene changes, so the reward is
    // not paid again.
    wait = true;
    StartRoutine(LoadMainMenuLater(3.f));
}

Routine GameResaultUi::LoadMainMenuLater(float seconds) {
    co_await WaitRealtime(seconds);
    LoadMainMenu();
}

void GameResaultUi::LoadMainMenu() {
    SceneManager::LoadScene(1);
}

void GameResaultUi::Reflect(Fields& f) {
    f("MissionResaultParent", MissionResaultParent);
    f("WinUi", WinUi);
    f("LooseFreindDieUi", LooseFreindDieUi);
    f("LooseLowAmmoUi", LooseLowAmmoUi);
    f("ObjectivePercentage", ObjectivePercentage);
    f("TotalRevenue", TotalRevenue);
    f("PivotText", PivotText);
    f("VIPState", VIPState);
    f("RewardMultiplierText", RewardMultiplierText);
    f("EntityButtonPrefab", EntityButtonPrefab);
    f("Parent", Parent);
    f("DigitalWipeAudio", DigitalWipeAudio);
    f("WinAudio", WinAudio);
    f("LooseAudio", LooseAudio);
}

}  // namespace game
