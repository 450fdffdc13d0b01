// Lifecycle order: each case acts on a fresh world and compares the journal of handler calls
// with the exact sequence expected.

#include <functional>
#include <stdexcept>

#include "CoreFixture.h"

using namespace engine;
using coretest::Journal;
using coretest::Note;
using coretest::Recorder;

namespace {

// The lambdas in the table are not members of the fixture and cannot reach its protected Frames,
// so they use this free function. A single call advances 0.0167 s, less than one 0.02 s fixed
// step.
void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Engine::Step(1.f / 60.f);
}

// Destroys `next` from its own OnDestroy.
class Chain : public Recorder {
public:
    // The raw pointer is kept as a Ref, so OnDestroy asks for the target as it is at that moment
    // instead of trusting a pointer that may have gone stale.
    Chain(std::string label, GameObject* next) : Recorder(std::move(label)), next(next) {}
    Ref<GameObject> next;
    void OnDestroy() override {
        Recorder::OnDestroy();
        // This request arrives while the engine is already carrying out this frame's destroys. The
        // case that uses it expects the target to go before the next frame begins.
        Destroy(next.Get());
    }
};

// Deactivates its own object from Awake.
class SwitchOffInAwake : public Recorder {
public:
    using Recorder::Recorder;
    void Awake() override {
        Recorder::Awake();
        // Runs in the middle of an activation: neither this component's OnEnable nor the calls of
        // components added after it may follow until the object is activated again.
        gameObject()->SetActive(false);
    }
};

// Creates an object with a frame-noting Recorder on its first Update.
class Spawner : public Component {
public:
    // Without this flag each later Update would create another N and add its entries to the
    // journal.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        GameObject::Create("n")->AddComponent<Recorder>("N", true);
    }
};

// Gives its own dying object a new child from OnDestroy.
class AdoptsInOnDestroy : public Recorder {
public:
    using Recorder::Recorder;
    void OnDestroy() override {
        Recorder::OnDestroy();
        // The parent still counts as active here, so the new Recorder gets Awake and OnEnable
        // inside AddComponent and then needs its own OnDisable and OnDestroy.
        GameObject::Create("late", &transform())->AddComponent<Recorder>("L");
    }
};

// One row of the table. `expected` is compared with the whole journal, so markers written by `act`
// through Note must be listed too, and an extra call fails the case just as a missing one does.
struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> expected;
};

// The lambdas run only when the test loop calls them, after the world has been reset. A Recorder
// made without `true` leaves out its frame calls, which keeps most sequences down to lifecycle
// calls.
const Case kCases[] = {
    {"AddComponent on an active object: Awake and OnEnable inside the call, Start before the first Update",
     [] {
         GameObject::Create("a")->AddComponent<Recorder>("A", true);
         // The marker separates what happens inside AddComponent from what the following frame
         // does.
         Note("added");
         Step();
     },
     {"A.Awake", "A.OnEnable", "added", "A.Start", "A.Update", "A.LateUpdate"}},

    {"an object placed inactive gets Awake when it is first activated",
     [] {
         GameObject* go = GameObject::Create("a");
         // Has to come before AddComponent: on an active object Awake and OnEnable would run
         // inside that call.
         go->SetActive(false);
         go->AddComponent<Recorder>("A");
         // A frame passes while the object is inactive. "activate" being the first entry shows
         // that stepping alone wakes nothing.
         Step();
         Note("activate");
         go->SetActive(true);
         Step();
     },
     {"activate", "A.Awake", "A.OnEnable", "A.Start"}},

    {"deactivating and reactivating repeats OnDisable and OnEnable only",
     [] {
         GameObject* go = GameObject::Create("a");
         go->AddComponent<Recorder>("A");
         Step();
         go->SetActive(false);
         Step();
         go->SetActive(true);
         // The frames after each switch give a second Start the chance to show up; the expected
         // list holds just one.
         Step();
     },
     {"A.Awake", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}},

    {"Start waits while the object is inactive and comes on activation",
     [] {
         GameObject* go = GameObject::Create("a");
         go->AddComponent<Recorder>("A");
         // The component has already been enabled, so this brings OnDisable at once, while Start
         // is still owed. Three idle frames must not deliver it.
         go->SetActive(false);
         Step(3);
         Note("activate");
         go->SetActive(true);
         Step();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "activate", "A.OnEnable", "A.Start"}},

    {"switched off and on again before its first frame it starts once, on that frame",
     [] {
         GameObject* go = GameObject::Create("a");
         auto* a = go->AddComponent<Recorder>("A");
         // Of the four switches only the outer two reach a handler: SetEnabled(false) gives
         // OnDisable, the SetActive pair is silent because the component is disabled, and
         // SetEnabled(true) gives OnEnable. The second frame shows that Start is not repeated.
         a->SetEnabled(false);
         go->SetActive(false);
         go->SetActive(true);
         a->SetEnabled(true);
         Step(2);
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start"}},

    {"a child under an inactive parent wakes with the parent, parent first",
     [] {
         GameObject* parent = GameObject::Create("p");
         parent->SetActive(false);
         // The child's own switch is on, but the inactive parent keeps it asleep, so neither
         // AddComponent below journals anything before "activate".
         GameObject* child = GameObject::Create("c", &parent->transform());
         parent->AddComponent<Recorder>("P");
         child->AddComponent<Recorder>("C");
         Note("activate");
         parent->SetActive(true);
         parent->SetActive(false);
     },
     {"activate", "P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.OnDisable", "C.OnDisable"}},

    {"components of one object are handled in the order they were added",
     [] {
         GameObject* go = GameObject::Create("a");
         go->SetActive(false);
         go->AddComponent<Recorder>("A");
         go->AddComponent<Recorder>("B");
         // Each component finishes its Awake and OnEnable before the next one is touched; the
         // Starts follow together in the frame.
         go->SetActive(true);
         Step();
     },
     {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start"}},

    {"a disabled component is awoken but neither enabled nor started until enabled",
     [] {
         GameObject* go = GameObject::Create("a");
         go->SetActive(false);
         Recorder* r = go->AddComponent<Recorder>("A");
         // Disabled before the first activation, so SetActive(true) brings Awake alone, and the
         // frame after it brings no Start.
         r->SetEnabled(false);
         go->SetActive(true);
         Step();
         Note("enable");
         r->SetEnabled(true);
         Step();
     },
     {"A.Awake", "enable", "A.OnEnable", "A.Start"}},

    {"an Awake that deactivates its object stops the calls of that activation",
     [] {
         GameObject* go = GameObject::Create("a");
         go->SetActive(false);
         go->AddComponent<SwitchOffInAwake>("S");
         go->AddComponent<Recorder>("B");
         // S.Awake switches the object off again, so the first activation journals only that
         // entry. The second one does not repeat S.Awake, which lets it pass on to S.OnEnable and
         // then to B.
         go->SetActive(true);
         Note("again");
         go->SetActive(true);
     },
     {"S.Awake", "again", "S.OnEnable", "B.Awake", "B.OnEnable"}},

    {"Destroy acts at the end of the frame: OnDisable of the whole tree, then OnDestroy",
     [] {
         GameObject* parent = GameObject::Create("p");
         parent->AddComponent<Recorder>("P");
         GameObject::Create("c", &parent->transform())->AddComponent<Recorder>("C");
         Step();
         // Only records the request: "asked" is journaled before any OnDisable. Parent and child
         // are both disabled before either gets OnDestroy.
         Destroy(parent);
         Note("asked");
         Step();
     },
     {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "P.Start", "C.Start", "asked", "P.OnDisable", "C.OnDisable",
      "P.OnDestroy", "C.OnDestroy"}},

    {"an object that was never active is destroyed without any handler",
     [] {
         GameObject* go = GameObject::Create("a");
         go->SetActive(false);
         go->AddComponent<Recorder>("A");
         // Awake never ran here, so the teardown calls are left out as well and the journal stays
         // empty.
         Destroy(go);
         Step();
     },
     {}},

    {"an inactive object gets OnDestroy without a second OnDisable",
     [] {
         GameObject* go = GameObject::Create("a");
         go->AddComponent<Recorder>("A");
         go->SetActive(false);
         Destroy(go);
         Step();
     },
     {"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}},

    {"an OnDestroy that destroys another object takes it down in the same frame",
     [] {
         GameObject* b = GameObject::Create("b");
         GameObject* a = GameObject::Create("a");
         // A gets its component first, so it wakes first although b is the older object. Both
         // still Start in the frame that destroys them, because destruction waits for its end.
         a->AddComponent<Chain>("A", b);
         b->AddComponent<Recorder>("B");
         Destroy(a);
         Step();
         Note("next frame");
         Step();
     },
     {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "A.Start", "B.Start", "A.OnDisable", "A.OnDestroy",
      "B.OnDisable", "B.OnDestroy", "next frame"}},

    {"a construction batch defers every call until it closes, then goes in creation order",
     [] {
         {
             ConstructionBatch batch;
             GameObject* root = GameObject::Create("r");
             root->AddComponent<Recorder>("R");
             GameObject::Create("c", &root->transform())->AddComponent<Recorder>("C");
             GameObject* off = GameObject::Create("i");
             off->SetActive(false);
             off->AddComponent<Recorder>("I");
             Note("closing");
         }
         Note("closed");
     },
     {"closing", "R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable", "closed"}},

    {"a batch inside a batch wakes with the outer one",
     [] {
         // Closing `inner` releases nothing while this one is open, so B waits too. Finish then
         // wakes A, B and C in creation order, before the end of the lambda would close the batch.
         ConstructionBatch outer;
         GameObject::Create("a")->AddComponent<Recorder>("A");
         {
             ConstructionBatch inner;
             GameObject::Create("b")->AddComponent<Recorder>("B");
         }
         Note("inner closed");
         GameObject::Create("c")->AddComponent<Recorder>("C");
         outer.Finish();
     },
     {"inner closed", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}},

    {"reparenting inside a batch: the active state comes from the new ancestors",
     [] {
         // Declared outside the block because the parent is activated after the batch has closed.
         GameObject* parent = nullptr;
         {
             ConstructionBatch batch;
             GameObject* child = GameObject::Create("c");
             child->AddComponent<Recorder>("C");
             parent = GameObject::Create("p");
             parent->SetActive(false);
             // C was added to an active root object, but by the time the batch closes its parent
             // is inactive. What counts is the state at closing, so C wakes only after "activate".
             child->transform().SetParent(&parent->transform());
         }
         Note("activate");
         parent->SetActive(true);
     },
     {"activate", "C.Awake", "C.OnEnable"}},

    {"a child given to a dying object by its handlers dies with it, and nothing is left of either",
     [] {
         GameObject* p = GameObject::Create("p");
         p->AddComponent<AdoptsInOnDestroy>("P");
         GameObject::Create("other")->AddComponent<Recorder>("O");
         Destroy(p);
         Step();
         // Puts the count in the journal so that the same comparison covers it. Of "p", "late" and
         // "other" only "other" survives.
         Note(std::to_string(SceneManager::GetActiveScene().ObjectCount()) + " left");
     },
     {"P.Awake", "P.OnEnable", "O.Awake", "O.OnEnable", "P.Start", "O.Start", "P.OnDisable", "P.OnDestroy", "L.Awake",
      "L.OnEnable", "L.OnDisable", "L.OnDestroy", "1 left"}},

    {"an object created during Update starts in the next frame, before its first FixedUpdate",
     [] {
         GameObject::Create("s")->AddComponent<Spawner>();
         // In frame 1 the Spawner's Update creates N, which gets Awake and OnEnable but no frame
         // calls. Frame 2 brings the total to 0.033 s, enough for one fixed step, so FixedUpdate
         // appears between Start and Update.
         Step(2);
     },
     {"N.Awake", "N.OnEnable", "N.Start", "N.FixedUpdate", "N.Update", "N.LateUpdate"}},
};

class LifecycleTest : public coretest::CoreTest {};

TEST_F(LifecycleTest, HandlersRunInTheExpectedOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case needs its own reset. Reset sends
        // OnDisable and OnDestroy to objects left by the previous case, which is why the journal
        // is cleared after it and not before.
        Engine::Reset(1);
        Journal().clear();
        c.act();
        EXPECT_EQ(coretest::TakeJournal(), c.expected);
    }
}

// Overrides in every shape the frame-call filter must still see.
class PrivateOverride : public Component {
    // Private by the class default, yet still reached through the public virtual of the base.
    void Update() override { Note("private Update"); }
};
// Declares no handler itself; its frame calls come entirely from Recorder.
class InheritedOverride : public Recorder {
public:
    InheritedOverride() : Recorder("inherited", true) {}
};
class OverloadedUpdate : public Component {
public:
    void Update() override { Note("overloaded Update"); }
    // The second overload makes a bare &OverloadedUpdate::Update ambiguous, so code that looks for
    // overrides cannot rely on that expression alone.
    void Update(int) {}
};
class IntermediateBase : public Component {
public:
    void LateUpdate() override { Note("base LateUpdate"); }
};
// Overrides a method that its direct base already overrides and calls up, so the note must appear
// once per frame, not twice.
class CallsUp : public IntermediateBase {
public:
    void LateUpdate() override { IntermediateBase::LateUpdate(); }
};

TEST_F(LifecycleTest, FrameCallsReachEveryKindOfOverride) {
    GameObject* go = GameObject::Create("g");
    // The components enter by three routes: built by AddComponent, handed over from MakeComponent,
    // and handed over as a plain unique_ptr. All must get their frame calls, in the order added.
    go->AddComponent<PrivateOverride>();
    go->AddComponent(MakeComponent<InheritedOverride>());
    go->AddComponent<OverloadedUpdate>();
    go->AddComponent(std::make_unique<CallsUp>());
    Frames(2);
    const std::vector<std::string> frame = {"private Update", "inherited.Update", "overloaded Update",
                                            "inherited.LateUpdate", "base LateUpdate"};
    // The first frame is too short for a fixed step, so its calls follow Start directly. Only the
    // Recorder notes Awake, OnEnable and Start.
    std::vector<std::string> expected = {"inherited.Awake", "inherited.OnEnable", "inherited.Start"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    expected.push_back("inherited.FixedUpdate");  // frame 2 has the first fixed step
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(coretest::TakeJournal(), expected);
}

class Thrower : public Component {
public:
    void Start() override { throw std::runtime_error("bad start"); }
    void Update() override {
        // Queued before the throw, since nothing after it would run. The pending call must survive
        // the failure of the handler that made it.
        Invoke(&Thrower::Later, 0.f);
        throw std::runtime_error("bad update");
    }
    void Later() { throw std::runtime_error("bad invoke"); }
};

TEST_F(LifecycleTest, AThrowingFrameHandlerIsLoggedAndTheFrameGoesOn) {
    // Created before R, so its failing handlers come up first and R's complete journal shows that
    // the frame carried on past them.
    GameObject::Create("thrower")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>("R", true);
    // Drops R.Awake and R.OnEnable, which ran during creation.
    coretest::TakeJournal();
    Log::BeginCapture();
    Frames(2);
    EXPECT_TRUE(Log::Contains("Start of 'thrower' failed: bad start"));
    EXPECT_TRUE(Log::Contains("Update of 'thrower' failed: bad update"));
    EXPECT_TRUE(Log::Contains("bad invoke"));
    Log::EndCapture();
    EXPECT_EQ(coretest::TakeJournal(), (std::vector<std::string>{"R.Start", "R.Update", "R.LateUpdate", "R.FixedUpdate",
                                                                 "R.Update", "R.LateUpdate"}));
}

// One frame seen from every phase: the order game code relies on.
class Probe : public Component {
public:
    Ref<GameObject> victim;
    // Stays false through the warm-up frames so that the victim is still there for the frame under
    // test.
    bool destroyVictim = false;

    void Awake() override {
        StartRoutine(Loop(0));
        StartRoutine(Loop(1));
        StartRoutine(Loop(2));
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Asked for again on every Update, so each frame has one Tick to deliver.
        Invoke(&Probe::Tick, 0.f);
        if (destroyVictim) Destroy(victim.Get());
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void Tick() { Note("Invoke"); }

    // An endless coroutine that waits before it notes: each resumption writes one entry and goes
    // back to waiting for the same phase.
    Routine Loop(int kind) {
        for (;;) {
            if (kind == 0) {
                co_await NextFixedStep();
                Note("routine NextFixedStep");
            } else if (kind == 1) {
                co_await NextFrame();
                Note("routine NextFrame");
            } else {
                co_await EndOfFrame();
                Note("routine EndOfFrame");
            }
        }
    }
};

TEST_F(LifecycleTest, FramePhasesRunInTheDocumentedOrder) {
    // One marker per hook point. The fixture clears the hooks before and after each test, so these
    // do not reach other tests.
    Engine::AddHook(FrameHook::FrameStart, [] { Note("hook FrameStart"); });
    Engine::AddHook(FrameHook::FixedStep, [] { Note("hook FixedStep"); });
    Engine::AddHook(FrameHook::Input, [] { Note("hook Input"); });
    Engine::AddHook(FrameHook::Tweens, [] { Note("hook Tweens"); });
    Engine::AddHook(FrameHook::Render, [] { Note("hook Render"); });
    Engine::AddHook(FrameHook::EndOfFrame, [] { Note("hook EndOfFrame"); });
    GameObject* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>("V");
    Probe* probe = GameObject::Create("p")->AddComponent<Probe>();
    probe->victim = victim;
    // Two frames make 0.0333 s: one fixed step is taken and 0.0133 s remains. The third frame
    // raises that to 0.03 s, again good for exactly one step.
    Frames(2);  // frame 3 has exactly one fixed step (50 Hz against 60 Hz)
    probe->destroyVictim = true;
    MainThread::Post([] { Note("posted task"); });
    // Removes the wake-up and warm-up entries. The task posted just above is not lost, because it
    // runs only once the next frame begins.
    Journal().clear();
    Frames(1);
    const std::vector<std::string> expected = {
        "posted task", "hook FrameStart", "FixedUpdate",        "hook FixedStep",  "routine NextFixedStep",
        "hook Input",  "Update",          "routine NextFrame",  "Invoke",          "hook Tweens",
        "LateUpdate",  "hook Render",     "routine EndOfFrame", "hook EndOfFrame", "V.OnDisable",
        "V.OnDestroy"};
    EXPECT_EQ(coretest::TakeJournal(), expected);
}

}  // namespace
