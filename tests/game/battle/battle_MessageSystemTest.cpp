/*
 * Raises battle messages and samples the text element at chosen times to check its fade and slide.
 * A message appears at its delay, but not before 0.5 s, slides up into place for 1 s, rests for 3
 * s and slides out upwards for 1 s. Messages share a single text element, so the end of one
 * sequence affects a later message too.
 */
#include "battle/MessageSystem.h"
#include "battle_Fixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::testing {
namespace {

class MessageSystemTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameObject* element = GameObject::Create("MessageText");
        rect = element->AddComponent<engine::RectTransform>();
        text = element->AddComponent<engine::Text>();
        engine::ConstructionBatch batch;  // the text is wired before the system wakes
        messages = GameObject::Create("MessageSystem")->AddComponent<MessageSystem>();
        messages->messageText = text;
    }

    // Steps 20 ms frames until `seconds` of time have passed since the start.
    static void RunTo(float seconds) {
        while (Time::unscaledTime + 1e-4f < seconds) engine::Engine::Step(0.02f);
    }

    // The engine owns these components. SetUp assigns them anew, so pointers kept from before a
    // repeated SetUp must not be used.
    engine::RectTransform* rect = nullptr;
    engine::Text* text = nullptr;
    MessageSystem* messages = nullptr;
};

TEST_F(MessageSystemTest, SlidesInHoldsAndSlidesOutOnTime) {
    const struct {
        int delay;
        float shownAt;
    } cases[] = {{0, 0.5f}, {2, 2.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        // Each case sets the world up anew, because its times are counted from a clock at 0.
        SetUp();
        EXPECT_FALSE(text->enabled()) << "hidden when the system is created";
        // Delay 0 is raised to 0.5 s, while a delay of 2 s is used as it is. All later times count
        // from this moment.
        const float t0 = c.shownAt;
        MessageSystem::instance->OnMessage.Raise("موج اول", c.delay);

        RunTo(t0 - 0.05f);
        EXPECT_FALSE(text->enabled());

        RunTo(t0 + 0.05f);
        ASSERT_TRUE(text->enabled());
        EXPECT_EQ(text->text, "موج اول");
        // 0.05 s into a fade of 1 s the text is nearly transparent, and its y has only just left
        // 32 - 50 = -18, well below the limit of -8.
        EXPECT_LT(text->color.a, 0.2f);
        EXPECT_NEAR(rect->anchoredPosition.x, 195.f, 1e-3f);
        EXPECT_LT(rect->anchoredPosition.y, 32.f - 40.f) << "starts 50 below its rest";

        // Both samples lie just inside the hold, which runs from t0 + 1 to t0 + 4; with t0 = 2
        // that is 3 s to 6 s.
        for (float t : {t0 + 1.05f, t0 + 3.95f}) {  // fully visible after 1 s, for 3 s
            RunTo(t);
            EXPECT_NEAR(text->color.a, 1.f, 1e-4f) << t;
            EXPECT_NEAR(rect->anchoredPosition.y, 32.f, 1e-3f) << t;
        }

        // Halfway through the slide out, the text is above its rest at 32 and on its way to 82.
        RunTo(t0 + 4.5f);
        EXPECT_TRUE(text->enabled());
        EXPECT_GT(rect->anchoredPosition.y, 32.f);
        EXPECT_LT(text->color.a, 1.f);

        RunTo(t0 + 5.1f);
        EXPECT_FALSE(text->enabled()) << "gone 1 s after the hold";
        EXPECT_NEAR(rect->anchoredPosition.y, 82.f, 1e-3f);
        EXPECT_NEAR(text->color.a, 0.f, 1e-4f);
        TearDown();
    }
}

// The second message does not cancel the first one's sequence. When that ends at 5.5 s it hides
// the shared element, 1.5 s before the second message's own end.
TEST_F(MessageSystemTest, EarlierMessageStillHidesTheElementWhenItsSequenceEnds) {
    messages->OnMessage.Raise("first", 0);   // shown at 0.5, sequence ends at 5.5
    messages->OnMessage.Raise("second", 2);  // shown at 2, would end at 7
    RunTo(2.1f);
    EXPECT_EQ(text->text, "second");
    RunTo(5.6f);
    EXPECT_FALSE(text->enabled());
}

// The element goes during the 1 s wait, so when the message falls due there is nothing to show and
// no sequence may start.
TEST_F(MessageSystemTest, MessageForADestroyedElementIsDropped) {
    messages->OnMessage.Raise("lost", 1);
    Destroy(text->gameObject());
    RunTo(1.5f);
    EXPECT_FALSE(messages->messageText);
    EXPECT_FALSE(messages->sequence.IsActive());
}

}  // namespace
}  // namespace game::testing
