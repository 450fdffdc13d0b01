// Routines: every awaitable resumes in the right frame and phase, children nest, and nothing
// resumes on an owner that was deactivated, destroyed or stopped, even from inside the routine.

#include <stdexcept>

#include "CoreFixture.h"

using namespace engine;
using coretest::Note;
using coretest::TakeJournal;

namespace {

// Runner holds a small coroutine for each situation; the tests start them on a fresh object, step
// the engine frame by frame and compare the journal with an exact list. TakeJournal also empties
// the journal, so each comparison covers just the stretch since the previous one. Tests that loop
// over cases call Engine::Reset first, so the frame numbers they expect count from that reset.
// Routines::RunningCount is checked as well, because a parked routine can stay behind without
// writing a line.
class RoutineTest : public coretest::CoreTest {};

enum class Kind { Wait, WaitRealtime, NextFrame, EndOfFrame, NextFixedStep, Until, While };

// The frame number goes in front of the text, so an entry such as "2 C end" proves both the order
// and the frame of a step.
void NoteAt(const std::string& what) {
    Note(std::to_string(Time::frameCount) + " " + what);
}

class Runner : public Component {
public:
    bool flag = false;
    // Stays -1 until the await in Once completes, which is also what keeps the test's frame loop
    // going.
    int resumedAt = -1;
    bool resumedAtEndOfFrame = false;
    // Static because the engine hooks that switch it know no particular Runner. It is true from
    // the Render hook until the next FrameStart hook.
    static inline bool inEndOfFrame = false;

    // Performs the wait picked by kind, then records when it came back. Both recordings lie after
    // the switch, so they are reached only once the awaited phase has resumed the routine.
    Routine Once(Kind kind, float seconds) {
        Note("begin");
        switch (kind) {
            case Kind::Wait:
                co_await Wait(seconds);
                break;
            case Kind::WaitRealtime:
                co_await WaitRealtime(seconds);
                break;
            case Kind::NextFrame:
                co_await NextFrame();
                break;
            case Kind::EndOfFrame:
                co_await EndOfFrame();
                break;
            case Kind::NextFixedStep:
                co_await NextFixedStep();
                break;
            case Kind::Until:
                co_await Until([this] { return flag; });
                break;
            case Kind::While:
                // While waits as long as its predicate holds, hence the negation: both predicate
                // kinds end when flag turns true.
                co_await While([this] { return !flag; });
                break;
        }
        resumedAt = Time::frameCount;
        resumedAtEndOfFrame = inEndOfFrame;
    }

    Routine Parent() {
        NoteAt("P begin");
        co_await Child(2);
        NoteAt("P after child");
        co_await Child(0);  // finishes inside the co_await: the parent goes straight on
        NoteAt("P end");
    }
    Routine Child(int frames) {
        NoteAt("C begin");
        // With frames = 2 the child is parked twice, so started in frame 0 it ends in frame 2.
        // With 0 the loop body is skipped and the child never suspends.
        for (int i = 0; i < frames; ++i) co_await NextFrame();
        NoteAt("C end");
    }
    Routine Grandparent() {
        NoteAt("G begin");
        co_await Parent();
        NoteAt("G end");
    }

    // Spends its whole wait inside LongChild, so stopping this routine has to take the nested one
    // with it.
    Routine LongParent() {
        co_await LongChild();
        NoteAt("long parent end");
    }
    Routine LongChild() {
        // Half a second is 30 frames of 1/60 s, well inside the 40 frames the stop test keeps
        // running, so a surviving child would show up in the journal.
        co_await Wait(0.5f);
        NoteAt("long child end");
    }

    // Has no end of its own and can only be finished from outside; each frame it lives through
    // leaves one line.
    Routine Ticking() {
        for (;;) {
            co_await NextFrame();
            NoteAt("tick");
        }
    }

    // 0: deactivates its object, 1: destroys its object, 2: destroys itself.
    Routine HurtsItsOwner(int how) {
        // This first wait moves the harm into a resumed step, so the owner is hit while the engine
        // is in the middle of running this routine.
        co_await NextFrame();
        Note("before");
        if (how == 0) gameObject()->SetActive(false);
        if (how == 1) Destroy(gameObject());
        if (how == 2) Destroy(this);
        // Expected in all three variants: the body runs on to its next suspension, so the
        // coroutine frame and the Runner must stay valid until then.
        Note("after");
        co_await NextFrame();
        Note("never");
    }

    Routine PredicateSwitchesOwnerOff() {
        // The condition reports true after switching its owner off, so the engine has to look at
        // the owner again between the check and the resume.
        co_await Until([this] {
            gameObject()->SetActive(false);
            return true;
        });
        Note("never");
    }
    Routine PredicateThrows() {
        // Throws out of the condition check, not the routine body, so the error arises while the
        // routine itself is suspended.
        co_await Until([]() -> bool { throw std::runtime_error("bad condition"); });
        Note("never");
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine SurvivesThrowingChild() {
        // The child's exception is not rethrown here: the child counts as finished and the parent
        // goes on to its note.
        co_await Throws();
        Note("after throwing child");
    }
    Routine Instant() {
        Note("instant");
        // Without this keyword the body would hold no coroutine statement and Instant would be an
        // ordinary function.
        co_return;
    }
};

TEST_F(RoutineTest, EveryAwaitableResumesInItsFrame) {
    struct Case {
        const char* name;
        Kind kind;
        float seconds;
        float timeScale;
        int flagAtFrame;    // Until/While: the flag is set just before this frame
        int expectedFrame;  // -1: not within 40 frames
    };
    // Frames last 1/60 s. Waiting 0.24 s takes 15 of them, since 14 give only 0.233 s; at half
    // speed it takes 29, since 0.24 / 0.00833 is 28.8. The first 0.02 s step falls in frame 2,
    // because frame 1 reaches only 0.0167 s.
    const Case cases[] = {
        {"Wait 0.24 s", Kind::Wait, 0.24f, 1.f, 0, 15},
        {"Wait 0 lasts until the next frame", Kind::Wait, 0.f, 1.f, 0, 1},
        {"Wait is frozen at timeScale 0", Kind::Wait, 0.24f, 0.f, 0, -1},
        {"Wait runs at half speed at timeScale 0.5", Kind::Wait, 0.24f, 0.5f, 0, 29},
        {"WaitRealtime ignores timeScale 0", Kind::WaitRealtime, 0.24f, 0.f, 0, 15},
        {"NextFrame", Kind::NextFrame, 0.f, 1.f, 0, 1},
        {"EndOfFrame comes in the current frame", Kind::EndOfFrame, 0.f, 1.f, 0, 1},
        {"NextFixedStep waits for the first 50 Hz step", Kind::NextFixedStep, 0.f, 1.f, 0, 2},
        {"NextFixedStep is frozen at timeScale 0", Kind::NextFixedStep, 0.f, 0.f, 0, -1},
        {"Until", Kind::Until, 0.f, 1.f, 5, 5},
        {"While", Kind::While, 0.f, 1.f, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset(1);
        // Registered hooks outlive Engine::Reset, so the pair from the previous case is cleared
        // before a new one goes in.
        Engine::ClearHooks();
        Engine::AddHook(FrameHook::Render, [] { Runner::inEndOfFrame = true; });
        Engine::AddHook(FrameHook::FrameStart, [] { Runner::inEndOfFrame = false; });
        Time::timeScale = c.timeScale;
        Runner* r = GameObject::Create("r")->AddComponent<Runner>();
        const RoutineHandle h = r->StartRoutine(r->Once(c.kind, c.seconds));
        EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"begin"})) << "runs synchronously to its first wait";
        EXPECT_TRUE(Routines::IsRunning(h));
        // Stops at the first resume, or after 40 frames for the rows that expect -1. A flagAtFrame
        // of 0 never matches, because f starts at 1.
        for (int f = 1; f <= 40 && r->resumedAt < 0; ++f) {
            if (f == c.flagAtFrame) r->flag = true;
            Frames(1);
        }
        EXPECT_EQ(r->resumedAt, c.expectedFrame);
        EXPECT_EQ(r->resumedAtEndOfFrame, c.kind == Kind::EndOfFrame);
        EXPECT_EQ(Routines::IsRunning(h), c.expectedFrame < 0);
    }
    Engine::ClearHooks();
}

TEST_F(RoutineTest, ChildRoutinesRunInsideTheirParent) {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Grandparent());
    Frames(4);
    // Child(2) uses up frames 1 and 2. From there everything up to the end of the grandparent
    // happens within frame 2, as no finished child costs its parent an extra frame.
    const std::vector<std::string> expected = {"0 G begin", "0 P begin", "0 C begin", "2 C end", "2 P after child",
                                               "2 C begin", "2 C end",   "2 P end",   "2 G end"};
    EXPECT_EQ(TakeJournal(), expected);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppedOwnersNeverResume) {
    struct Case {
        const char* name;
        bool deferred;  // a destroy takes effect at the end of the frame: one more tick
        std::function<void(Runner*, RoutineHandle&, RoutineHandle&)> stop;
    };
    const Case cases[] = {
        {"deactivating the object", false, [](Runner* r, auto&, auto&) { r->gameObject()->SetActive(false); }},
        {"deactivating and reactivating it", false,
         [](Runner* r, auto&, auto&) {
             // Switching the object back on must not revive routines that were stopped by
             // switching it off.
             r->gameObject()->SetActive(false);
             r->gameObject()->SetActive(true);
         }},
        {"deactivating a parent", false,
         [](Runner* r, auto&, auto&) { r->transform().Parent()->gameObject()->SetActive(false); }},
        {"destroying the object", true, [](Runner* r, auto&, auto&) { Destroy(r->gameObject()); }},
        {"destroying a parent", true, [](Runner* r, auto&, auto&) { Destroy(r->transform().Parent()->gameObject()); }},
        {"destroying the component", true, [](Runner* r, auto&, auto&) { Destroy(r); }},
        {"StopRoutine on each", false,
         [](Runner* r, RoutineHandle& nested, RoutineHandle& ticking) {
             r->StopRoutine(nested);
             r->StopRoutine(ticking);
             // StopRoutine takes the handle by reference and empties it.
             EXPECT_FALSE(nested);
         }},
        {"StopAllRoutines", false, [](Runner* r, auto&, auto&) { r->StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset(1);
        GameObject* holder = GameObject::Create("holder");
        Runner* r = GameObject::Create("r", &holder->transform())->AddComponent<Runner>();
        RoutineHandle nested = r->StartRoutine(r->LongParent());  // parked in its child's Wait
        RoutineHandle ticking = r->StartRoutine(r->Ticking());
        // A copy made before the stop, because StopRoutine may empty the original and the last
        // check still needs to ask about this routine.
        const RoutineHandle parent = nested;
        Frames(1);
        TakeJournal();
        c.stop(r, nested, ticking);
        Frames(1);
        // Destroy takes effect at the end of frame 2, after NextFrame has resumed Ticking once
        // more; the other ways of stopping silence it at once.
        EXPECT_EQ(TakeJournal(), c.deferred ? std::vector<std::string>{"2 tick"} : std::vector<std::string>{});
        Frames(40);
        EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
        EXPECT_EQ(Routines::RunningCount(), 0u);
        EXPECT_FALSE(Routines::IsRunning(parent));
    }
}

TEST_F(RoutineTest, ARoutineThatHurtsItsOwnOwnerStopsSafely) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        Engine::Reset(1);
        Runner* r = GameObject::Create("r")->AddComponent<Runner>();
        Ref<GameObject> go = r->gameObject();
        r->StartRoutine(r->HurtsItsOwner(how));
        Frames(1);
        EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"before", "after"}));
        // Only the deactivated object can come back, and its routine must stay dead when it does.
        if (how == 0) go->SetActive(true);
        Frames(3);
        EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
        EXPECT_EQ(Routines::RunningCount(), 0u);
    }
}

TEST_F(RoutineTest, AWaitConditionMayStopItsRoutine) {
    Runner* off = GameObject::Create("off")->AddComponent<Runner>();
    Runner* thrower = GameObject::Create("thrower")->AddComponent<Runner>();
    off->StartRoutine(off->PredicateSwitchesOwnerOff());
    thrower->StartRoutine(thrower->PredicateThrows());
    // Capture begins after both routines were started, so the message has to come from a condition
    // check made during the frames.
    Log::BeginCapture();
    Frames(3);
    EXPECT_TRUE(Log::Contains("bad condition"));
    Log::EndCapture();
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
    EXPECT_EQ(Routines::RunningCount(), 0u);
    EXPECT_FALSE(off->gameObject()->activeSelf());
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->SurvivesThrowingChild());
    Log::BeginCapture();
    Frames(2);
    EXPECT_TRUE(Log::Contains("boom"));
    Log::EndCapture();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"after throwing child"}));
}

TEST_F(RoutineTest, StartingRunsNothingOnInactiveObjectsAndNothingLingersAfterAnInstantRoutine) {
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
    const RoutineHandle instant = r->StartRoutine(r->Instant());
    // The routine finished inside StartRoutine, so there is nothing left for a handle to refer to.
    EXPECT_FALSE(instant);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"instant"}));
    r->gameObject()->SetActive(false);
    // Calling Instant() merely creates the coroutine; its body waits for StartRoutine, which
    // refuses on an inactive object, so "instant" is not written.
    EXPECT_FALSE(r->StartRoutine(r->Instant()));
    EXPECT_EQ(TakeJournal(), std::vector<std::string>{});
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

}  // namespace
