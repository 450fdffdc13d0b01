/*
 * Drives a button, an event trigger and a scroll view with simulated pointers and checks which
 * events come out, and in which order. Pointer changes are recorded through Pointers and take
 * effect when a frame is stepped, which the fixture's Press, MoveTo and Release do on their own.
 * The button's listeners append words to one shared log, and Take() hands that log over and
 * empties it. Each expectation therefore sees just what happened since the previous Take(), and a
 * skipped Take() would leak events into the next check.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::uitest {
namespace {

class PointerEventsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Centred on the 1080 x 1920 screen, the button covers x 440 to 640 and y 910 to 1010,
        // which leaves `outside` well clear of it.
        button = Box("button", at, Vec2(200, 100))->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { log += "click "; });
        button->onPointerDown.Add([this] { log += "down "; });
        button->onPointerUp.Add([this] { log += "up "; });
    }
    std::string Take() {
        std::string s;
        // Swapping with an empty string returns the log and clears it in one step.
        s.swap(log);
        return s;
    }

    const Vec2 at{540, 960};
    const Vec2 outside{100, 100};
    Button* button = nullptr;
    std::string log;
};

TEST_F(PointerEventsTest, PressAndReleaseGiveDownUpAndClick) {
    Press(at);
    EXPECT_EQ(Take(), "down ");
    EXPECT_TRUE(button->IsPressed());
    Release(at);
    // The release is reported before the click it completes.
    EXPECT_EQ(Take(), "up click ");

    Press(at);
    // Leaving the button does not end the hold by itself; the release still brings "up", but
    // without a click.
    MoveTo(outside);
    Release(outside);
    EXPECT_EQ(Take(), "down up ") << "released elsewhere: no click";

    Press(outside);
    MoveTo(at);
    Release(at);
    EXPECT_EQ(Take(), "") << "pressed elsewhere: nothing";

    // Calls Pointers directly, because the fixture's helpers would step a frame after each change.
    // Both changes wait for the single Frame() and must be handled in the order they were made.
    Pointers::Press(0, at);  // down and up between two frames
    Pointers::Release(0, at);
    Frame();
    EXPECT_EQ(Take(), "down up click ");

    Pointers::Press(1, at);  // two fingers: each its own press
    Pointers::Press(2, at + Vec2(10, 0));
    Frame();
    Pointers::Release(1, at);
    Pointers::Release(2, at);
    Frame();
    // The second finger adds no "down" and the first release no "up", since the button is held
    // throughout. Each finger still completes its own click.
    EXPECT_EQ(Take(), "down click up click ") << "a button held by two fingers is let go with the last";
}

TEST_F(PointerEventsTest, ListenersAddRemoveOneAndClear) {
    int a = 0, b = 0;
    const EventToken ta = button->onClick.Add([&a] { ++a; });
    button->onClick.Add([&b] { ++b; });
    // Press() fires onClick with no pointer involved. Both counters go to 1 here; after the
    // removal only b goes on to 2.
    button->Press();
    button->onClick.Remove(ta);
    button->Press();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // Clear also drops the logging listener added in SetUp, which is why the tap below leaves no
    // "click".
    button->onClick.Clear();
    // Throws away what the direct Press() calls logged.
    Take();
    Tap(at);
    EXPECT_EQ(Take(), "down up ");
    EXPECT_EQ(b, 2);

    Text* label = Element("label", button)->gameObject()->AddComponent<Text>();
    Element("second", button)->gameObject()->AddComponent<Text>();
    EXPECT_EQ(button->label(), label) << "the text of the first child";
}

TEST_F(PointerEventsTest, AHoldAlwaysEnds) {
    const struct {
        const char* what;
        void (*duringHold)(Button*);
        std::string want;
    } cases[] = {
        {"made non-interactable while held", [](Button* b) { b->interactable = false; }, "down up "},
        {"switched off while held", [](Button* b) { b->SetEnabled(false); }, "down up "},
        {"object hidden while held", [](Button* b) { b->gameObject()->SetActive(false); }, "down up "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Press(at);
        // The change comes after the press was handled and before the release, with a frame of its
        // own. Whatever ended the hold, exactly one "up" and no click may follow.
        c.duringHold(button);
        Frame();
        Release(at);
        EXPECT_EQ(Take(), c.want);
        // All cases share one button, so every state a case may have changed is put back.
        button->interactable = true;
        button->SetEnabled(true);
        button->gameObject()->SetActive(true);
    }
    button->interactable = false;
    Tap(at);
    EXPECT_EQ(Take(), "") << "no hold starts on a non-interactable button";
}

TEST_F(PointerEventsTest, HoverFollowsTheMouseAndTouchesOnlyWhileDown) {
    EventTrigger* trigger = button->gameObject()->AddComponent<EventTrigger>();
    std::string hover;
    trigger->onPointerEnter.Add([&hover](const PointerEventData&) { hover += "enter "; });
    trigger->onPointerExit.Add([&hover](const PointerEventData&) { hover += "exit "; });

    // The mouse hovers without being pressed, so moving it is enough to enter and exit.
    MoveTo(at, Pointers::kMouse);
    EXPECT_TRUE(button->IsHighlighted());
    MoveTo(outside, Pointers::kMouse);
    EXPECT_EQ(hover, "enter exit ");
    hover.clear();

    // A finger has no hover of its own: its press brings the enter and its release the exit.
    Press(at, 3);
    Release(at, 3);
    EXPECT_EQ(hover, "enter exit ");
    EXPECT_FALSE(button->IsHighlighted());
    // The record of a lifted finger must still be found after the frame that handled the release,
    // as the result is dereferenced directly.
    EXPECT_TRUE(Pointers::Find(3)->pressBeganOverUi);
}

TEST_F(PointerEventsTest, DraggingAScrollViewCancelsTheClickOfTheButtonInIt) {
    // A 400 x 400 view holding 1200-wide content that starts at the view's left edge.
    Image* view = Box("view", at, Vec2(400, 400));
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Anchored along the view's left edge with a height delta of 0, the content is as tall as the
    // view. It is 1200 wide in a view of 400, so it can scroll by 800.
    RectTransform* content = Element("content", view, Vec2(0, 0), Vec2(0, 1), Vec2(0, .5f), Vec2(0.f), Vec2(1200, 0));
    scroll->content = content;
    scroll->vertical = false;
    // Without inertia the content stays where the release left it, so the positions below are
    // exact.
    scroll->inertia = false;
    Frame();  // transforms placed, so re-parenting keeps the button where it is
    button->transform().SetParent(&content->transform(), true);
    Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.f, 1e-4f);

    Press(at);
    // The fixture sets the drag threshold to 10 pixels, so 5 is still a press and the 100 below is
    // a drag.
    MoveTo(at + Vec2(-5, 0));
    EXPECT_EQ(Take(), "down ") << "within the threshold the press stays the button's";
    MoveTo(at + Vec2(-100, 0));
    EXPECT_EQ(Take(), "up ") << "the drag takes over";
    MoveTo(at + Vec2(-400, 0));
    Release(at + Vec2(-400, 0));
    EXPECT_EQ(Take(), "");
    // The content follows the whole distance from the press, with the threshold not taken off. 400
    // of the 800 units of travel make a normalized position of 0.5.
    EXPECT_NEAR(content->anchoredPosition.x, -400.f, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);

    scroll->SetHorizontalNormalizedPosition(1.f);
    EXPECT_NEAR(content->anchoredPosition.x, -800.f, 1e-3f);

    scroll->SetEnabled(false);  // switched off during a show animation
    // If the view still dragged, these 300 pixels would bring the content to -500.
    Press(at);
    MoveTo(at + Vec2(300, 0));
    Release(at + Vec2(300, 0));
    EXPECT_NEAR(content->anchoredPosition.x, -800.f, 1e-3f) << "a disabled view does not drag";
}

}  // namespace
}  // namespace engine::uitest
