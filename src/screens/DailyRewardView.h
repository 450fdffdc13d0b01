#pragma once
// The daily reward's five rows on the daily tab. The rules (which day it is, what a claim pays,
// what each row says) live in DailyReward; this only shows its rows and presses its claim.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "features/SupplyDrop.h"
#include "services/AudioManager.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

struct DailyRewardRow;
struct RewardData;

class DailyRewardItem : public Component {
public:
    Ref<engine::Text> DayText;
    Ref<engine::Text> AmountText;
    Ref<engine::Text> DetailText;
    Ref<engine::Image> MainPicture;
    Ref<engine::Image> CoinPicture;
    Ref<engine::Button> ClaimButton;
    std::vector<Ref<engine::Image>> Arrows;

    std::string_view ClassName() const override { return "DailyRewardItem"; }
    void Reflect(Fields& f) override;
};

class DailyRewardView : public Component {
public:
    static inline Ref<DailyRewardView> Instance;

    std::vector<Ref<DailyRewardItem>> Items;  // the calendar's order
    Color GoldColor{1.f, 0.8f, 0.2f, 1.f};
    Color CashColor{0.45f, 0.9f, 0.45f, 1.f};
    // Sprite addresses of the gold and cash pictures: a group for the row, one piece beside the
    // amount. Empty: the row's own sprite stays.
    std::string GoldPicture;
    std::string GoldCoinPicture;
    std::string CashPicture;
    std::string CashCoinPicture;
    Color DeActiveColor{0.55f, 0.58f, 0.62f, 1.f};
    AudioClipRef ShowSFX;  // the calendar opening by itself

    void RefreshUI();
    // The claim button: claims today's reward, then fills the rows again.
    void Collect();
    // What the last chest reward opened (its cards are credited already).
    const std::optional<std::vector<ChestRewardCard>>& LastChest() const { return lastChest_; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    std::string_view ClassName() const override { return "DailyRewardView"; }
    void Reflect(Fields& f) override;

private:
    void FillUI(DailyRewardItem& item, const DailyRewardRow& row);

    std::optional<std::vector<ChestRewardCard>> lastChest_;
    struct Picture {
        Color color;
        std::string sprite;
    };
    std::vector<Picture> chestPictures_;  // a chest row keeps the pictures it was laid out with
    Color arrowColor_{1.f, 1.f, 1.f, 1.f};
    bool wired_ = false;
};

}  // namespace game
