#pragma once
// The result screen: the outcome panel, one row per killed enemy kind with its reward, the
// total (with the VIP bonus), the collect button and the way back to the main menu.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class Text;
}

namespace game {

class EntityForceData;

class GameResaultUi : public Component {
public:
    struct Row {
        Ref<EntityForceData> data;
        int rewardPerKill = 0;  // after the battle's multiplier
        int shownRevenue = 0;   // what the row shows: with the VIP bonus when the player has VIP
        int killCount = 0;
    };

    // Chooses and shows the win offer (or none) and calls `resume` once the player is done
    // with it. Installed by the store; without one a win goes straight on to paying. Asked
    // only after a win of the newest level. The offer is modal: collecting is refused while
    // it is up.
    static inline std::function<void(int levelNumber, std::function<void()> resume)> winOfferHost;

    Ref<GameObject> MissionResaultParent;
    Ref<GameObject> WinUi;
    Ref<GameObject> LooseFreindDieUi;
    Ref<GameObject> LooseLowAmmoUi;
    Ref<engine::Text> ObjectivePercentage;
    Ref<engine::Text> TotalRevenue;
    Ref<engine::Text> PivotText;
    Ref<engine::Text> VIPState;
    Ref<engine::Text> RewardMultiplierText;  // the battle's reward multiplier, e.g. "x0.8"
    TemplateRef EntityButtonPrefab;
    Ref<GameObject> Parent;
    AudioClipRef DigitalWipeAudio;
    AudioClipRef WinAudio;
    AudioClipRef LooseAudio;

    int EarnedMoney = 0;
    GameResult gameResult = GameResult::None;
    bool wait = false;

    const std::vector<Row>& Rows() const { return rows_; }
    bool OfferShowing() const { return offerShowing_; }

    void EndGame(GameResult result);
    void CollectMoney();
    void ShowWinOffer(int levelNumber, std::function<void()> resume);
    void CollectMoneyAndGotoMainMenu();
    void LoadMainMenu();
    void ShowVIPState();
    void Win();
    void LooseFreinfDie();
    void LooseLowAmmo();

    // The current profile's VIP state and its view of a reward.
    static bool PlayerHasVip();
    static int RewardAmount(int reward);
    // "x1", "x0.8": the multiplier as the result screen shows it.
    static std::string MultiplierText(float multiplier);

    void Start() override;

    std::string_view ClassName() const override { return "GameResaultUi"; }
    void Reflect(Fields& f) override;

private:
    void OnEnemyDie(int32_t percentage);
    // The enemy kinds of the level, noted while their units still exist: a destroyed vehicle
    // leaves the roster, and its kind would lose its row on the result screen.
    void NoteKinds();
    void BuildRows();
    int LevelNumber() const;
    Routine LoadMainMenuLater(float seconds);

    std::vector<Row> rows_;
    std::vector<Ref<EntityForceData>> kinds_;
    bool offerShowing_ = false;
};

}  // namespace game
