#include "battle_Fixture.h"
#include "core/Ticker.h"

namespace game::testing {
namespace {

class TickerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Time::maximumDeltaTime = 1.f;  // let a 0.5 s frame through uncapped
        ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
        ticker->OnTickAction.Add([this] { ++ticks; });
    }
    Ticker* ticker = nullptr;
    int ticks = 0;
};

TEST_F(TickerTest, TicksEveryPeriodAndDropsTheExcess) {
    const struct {
        float frame;
        int frames;
        int ticks;
        float timerAfter;
    } cases[] = {
        {0.5f, 1, 1, 0.f},     // a long frame raises one tick, not two, and restarts at 0
        {0.05f, 3, 0, 0.15f},  // not yet
        {0.05f, 4, 1, 0.f},    // the fourth frame reaches 0.2
        {0.15f, 2, 1, 0.f},    // 0.3: one tick, the extra 0.1 is dropped
        {0.15f, 3, 1, 0.15f},  // so the next tick needs a full period again
    };
    for (const auto& c : cases) {
        ticker->_tickerTimer = 0.f;
        ticks = 0;
        for (int i = 0; i < c.frames; ++i) engine::Engine::Step(c.frame);
        EXPECT_EQ(ticks, c.ticks) << c.frame << " x" << c.frames;
        EXPECT_NEAR(ticker->_tickerTimer, c.timerAfter, 1e-5f) << c.frame << " x" << c.frames;
    }
}

TEST_F(TickerTest, SecondTickerDestroysItsOwnObject) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Ticker>();
    Ref<GameObject> otherRef = other;
    Frames();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Ticker::Instance.Get(), ticker);
}

}  // namespace
}  // namespace game::testing
