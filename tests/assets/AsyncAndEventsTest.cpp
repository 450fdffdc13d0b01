/*
 * Exercises asynchronous asset loads, events stored in scene JSON, and creating classes by name.
 * Loads are followed over several engine steps: one step makes the request, the next completes it,
 * and the test compares recorded frame numbers. The fixture resets the engine and refills the
 * asset database before each test, but the static fields of Waiter are outside its reach and the
 * load test resets them itself.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"

namespace engine::test {
namespace {

// One data asset and one template are enough for a load that succeeds, one that asks for the wrong
// type, and one that yields a TemplateRef.
constexpr const char* kContent = R"({
  "assets": [{"address": "Grunt", "type": "UnitData", "fields": {"Health": 40}}],
  "templates": [{"address": "Tank", "object": {"name": "Tank"}}]
})";

// Asks for a load in its first Update and notes when it sees the result.
class Waiter : public Component {
public:
    std::shared_ptr<AssetLoad<UnitData>> load;
    // -1 means no request has been made yet, which keeps LateUpdate from matching a frame before
    // the first Update.
    int requestFrame = -1;
    int handlerCalls = 0;
    bool doneInRequestFrame = false;
    int firstUpdateSeeingIt = -1;
    int routineFrame = -1;
    UnitData* routineResult = nullptr;
    bool dieAfterRequest = false;
    // Static, because the count must still be readable after one of the waiters is destroyed.
    static inline int allHandlerCalls = 0;
    // Holds the doomed waiter's load so its status can be read once the waiter is gone. Being
    // static it would outlive the test, which is why the test resets it.
    static inline std::shared_ptr<AssetLoad<UnitData>> orphan;

    // The first call makes the request and later calls poll it. The test for a negative
    // firstUpdateSeeingIt keeps the first frame that saw the result from being overwritten.
    void Update() override {
        if (!load) {
            requestFrame = Time::frameCount;
            load = AssetDatabase::LoadAsync<UnitData>("Grunt");
            // Adding the handler after LoadAsync returns is early enough only because a load does
            // not complete inside that call. The handler is bound to this component, so it can be
            // skipped once the component is dead.
            load->completed.Add(this, &Waiter::OnLoaded);
            doneInRequestFrame = load->isDone();
            if (dieAfterRequest) {
                orphan = load;
                Destroy(gameObject());  // gone before its load completes
            }
        } else if (load->isDone() && firstUpdateSeeingIt < 0) {
            firstUpdateSeeingIt = Time::frameCount;
        }
    }
    void LateUpdate() override {
        // Looks again later in the requesting frame, so a completion between Update and LateUpdate
        // is caught as well. The leading operand keeps a true that Update already stored.
        if (Time::frameCount == requestFrame) doneInRequestFrame = doneInRequestFrame || load->isDone() || handlerCalls;
    }
    void OnLoaded(AssetLoad<UnitData>& l) {
        EXPECT_EQ(l.status, LoadStatus::Succeeded);
        ++handlerCalls;
        ++allHandlerCalls;
    }
    // The address is taken by value because a coroutine copies its parameters into its frame,
    // whereas a reference could dangle after the first suspension. The lambda likewise holds its
    // own shared_ptr to the load.
    Routine AwaitLoad(std::string address) {
        auto pending = AssetDatabase::LoadAsync<UnitData>(address);
        co_await Until([pending] { return pending->isDone(); });
        routineFrame = Time::frameCount;
        routineResult = pending->result;
    }
};

class AsyncAndEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset(1);
        RegisterTestClasses();
        AssetDatabase::Clear();
        AssetDatabase::AddFile("data/units.json", kContent);
        // A fatal failure in SetUp skips the test body, so faulty shared content is reported here
        // and not as a puzzling failure later.
        ASSERT_TRUE(AssetDatabase::Problems().empty()) << ToString(AssetDatabase::Problems());
    }
};

TEST_F(AsyncAndEventsTest, LoadsCompleteInALaterFrameNeverInsideTheCall) {
    Waiter* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    // Held through a Ref, which tests false once the component is destroyed; a raw pointer could
    // not be checked that way.
    Ref<Waiter> doomed = GameObject::Create("Doomed")->AddComponent<Waiter>();
    doomed->dieAfterRequest = true;
    Waiter::allHandlerCalls = 0;
    Engine::Step(1.f / 60);
    ASSERT_TRUE(waiter->load);
    EXPECT_FALSE(waiter->doneInRequestFrame);
    EXPECT_EQ(waiter->load->status, LoadStatus::Pending);
    EXPECT_EQ(waiter->load->result, nullptr);
    EXPECT_FALSE(doomed);

    // A wrong type and an unknown address still hand back a load object. The failure arrives
    // through its status after the next step, just as a success does.
    auto wrongType = AssetDatabase::LoadAsync<OtherData>("Grunt");
    auto missing = AssetDatabase::LoadAsync<UnitData>("Nobody");
    auto tpl = AssetDatabase::LoadAsync<TemplateRef>("Tank");
    waiter->StartRoutine(waiter->AwaitLoad("Grunt"));
    EXPECT_EQ(tpl->status, LoadStatus::Pending);

    Engine::Step(1.f / 60);
    EXPECT_EQ(waiter->load->status, LoadStatus::Succeeded);
    EXPECT_EQ(waiter->load->result, AssetDatabase::Get<UnitData>("Grunt"));
    EXPECT_EQ(waiter->handlerCalls, 1);
    EXPECT_EQ(Waiter::orphan->status, LoadStatus::Succeeded);
    EXPECT_EQ(Waiter::allHandlerCalls, 1);  // the dead waiter's handler was skipped
    Waiter::orphan.reset();
    EXPECT_EQ(waiter->firstUpdateSeeingIt, waiter->requestFrame + 1);  // ready before the next Update
    EXPECT_EQ(wrongType->status, LoadStatus::Failed);
    EXPECT_EQ(wrongType->result, nullptr);
    EXPECT_EQ(missing->status, LoadStatus::Failed);
    EXPECT_NE(missing->error.find("Nobody"), std::string::npos);
    EXPECT_EQ(tpl->status, LoadStatus::Succeeded);
    EXPECT_EQ(tpl->result.address, "Tank");

    Engine::Step(1.f / 60);
    // The routine started after the first step and its load completed in the second, so it resumed
    // in frame requestFrame + 1, although this is checked only after a third step.
    EXPECT_EQ(waiter->routineFrame, waiter->requestFrame + 1);
    EXPECT_EQ(waiter->routineResult, AssetDatabase::Get<UnitData>("Grunt"));
}

TEST_F(AsyncAndEventsTest, SceneEventsCallRegisteredMethodsWithTheirArguments) {
    AssetDatabase::AddFile("data/s.scene.json", R"({"scene": "S", "objects": [
      {"id": "heli", "name": "Heli", "components": [{"type": "Mover", "fields": {"OnArrive": [
        {"target": "@heli", "component": "Mover", "method": "Fly"},
        {"target": "@heli", "method": "Move", "argument": 2},
        {"target": "@fast", "component": "Mover", "method": "Say", "argument": "hi"},
        {"target": "@heli", "method": "Speed", "argument": 1.5},
        {"target": "@fast", "method": "Move", "argument": 3}
      ]}}]},
      {"id": "fast", "name": "Fast", "components": [{"type": "FastMover"}]}
    ]})");
    ASSERT_TRUE(AssetDatabase::Problems().empty()) << ToString(AssetDatabase::Problems());
    AssetDatabase::InstallSceneSource();
    SceneManager::SetBuildList({"S"});
    SceneManager::LoadScene("S");
    Engine::Step(1.f / 60);

    Mover* heli = GameObject::Find("Heli")->GetComponent<Mover>();
    Mover* fast = GameObject::Find("Fast")->GetComponent<FastMover>();
    ASSERT_TRUE(heli && fast);
    ASSERT_TRUE(heli->OnArrive);
    heli->OnArrive.Invoke();
    // The five events run in list order, but each target keeps its own log: the first, second and
    // fourth land on Heli, the third and fifth on Fast.
    EXPECT_EQ(heli->calls, (std::vector<std::string>{"Fly", "Move 2", "Speed 15"}));
    EXPECT_EQ(fast->calls, (std::vector<std::string>{"Say hi", "Move 3"}));  // base-class method and name

    // A target that is gone, or an argument that does not fit, is logged; the rest still run.
    Destroy(fast->gameObject());
    // The step lets the destruction take effect, so `fast` must not be read from here on.
    Engine::Step(1.f / 60);
    // Index 1 is the Move event that held the int 2. The string is refused when the event is
    // invoked, and the log shows "?" for the component because this event names none.
    heli->OnArrive.events[1].argument = Scalar::Of(std::string("two"));
    Log::BeginCapture();
    heli->OnArrive.Invoke();
    EXPECT_TRUE(Log::Contains("Scene event Mover.Say not run: its target no longer exists"));
    EXPECT_TRUE(Log::Contains("Scene event ?.Move not run: method 'Move' takes an int, the event gives a string"));
    Log::EndCapture();
    // The second Invoke adds only "Fly" and "Speed 15": Move now has a misfit argument, and both
    // events aimed at Fast have lost their target.
    EXPECT_EQ(heli->calls, (std::vector<std::string>{"Fly", "Move 2", "Speed 15", "Fly", "Speed 15"}));
}

// A small hierarchy unrelated to components, used to show that ClassFactory works for a base class
// of its own. The virtual destructor allows deletion through a Behavior pointer.
struct Behavior {
    virtual ~Behavior() = default;
    virtual int Power() const = 0;
};
struct DoublePower : Behavior {
    int Power() const override { return 2; }
};

TEST_F(AsyncAndEventsTest, ClassesAreFoundByNameAndByTheirRuntimeType) {
    FastMover fast;
    Health health;
    EXPECT_EQ(ClassRegistry::NameOf(&fast), "FastMover");  // from the dynamic type
    EXPECT_TRUE(ClassRegistry::IsA(&fast, "Mover"));
    EXPECT_FALSE(ClassRegistry::IsA(&health, "Mover"));
    EXPECT_TRUE(ClassRegistry::IsA(&health, "IDamageable"));
    EXPECT_EQ(ClassRegistry::CreateComponent("IDamageable"), nullptr);  // an interface is not made
    // Health is registered, but as a component, so asking for it as a data asset gives null.
    EXPECT_EQ(ClassRegistry::CreateAsset("Health"), nullptr);
    auto made = ClassRegistry::CreateComponent("ArmoredHealth");
    EXPECT_NE(dynamic_cast<ArmoredHealth*>(made.get()), nullptr);

    Log::BeginCapture();
    ClassRegistry::Register<Probe>("Health");  // a name cannot change hands
    EXPECT_TRUE(Log::Contains("'Health' is already registered for another class"));
    Log::EndCapture();
    // The refused registration left the first one in place: "Health" still makes a Health and not
    // a Probe.
    EXPECT_NE(dynamic_cast<Health*>(ClassRegistry::CreateComponent("Health").get()), nullptr);

    ClassFactory<Behavior>::Register<DoublePower>("DoublePower");
    EXPECT_EQ(ClassFactory<Behavior>::Create("DoublePower")->Power(), 2);
    // An unregistered name gives null, so callers must test the result before using it.
    EXPECT_EQ(ClassFactory<Behavior>::Create("Buff_Drone_Large Link Less Mag"), nullptr);
}

}  // namespace
}  // namespace engine::test
