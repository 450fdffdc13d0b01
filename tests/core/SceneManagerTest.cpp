// Scene travel: deferred loads by name or index, survivors, static instances of the old scene,
// asynchronous loads with deferred activation, failures.

#include "CoreFixture.h"

using namespace engine;
using coretest::Note;
using coretest::Recorder;

namespace {

// A per-scene manager holding its static instance the way the game's managers do.
class Manager : public Recorder {
public:
    using Recorder::Recorder;
    // A Ref reads as empty once its target is destroyed, so this needs no clearing in OnDestroy.
    static inline Ref<Manager> Instance;
    void Awake() override {
        Recorder::Awake();
        // The latest Manager to awake wins. On a scene change the old one is already destroyed by
        // then, so the new scene's manager takes the place over.
        Instance = this;
    }
};

// Creates an object in the dying scene from its OnDestroy.
class Littering : public Component {
public:
    // Runs while the scene is being torn down, so the new object appears after the teardown has
    // begun and must still be caught by it.
    void OnDestroy() override { GameObject::Create("litter")->AddComponent<Recorder>("Litter"); }
};

// A scene whose content is a single root object with a Manager labelled with the scene's name, so
// journal lines such as "MainMenu.Awake" tell which scene was built.
class TestScene : public PreparedScene {
public:
    explicit TestScene(std::string name) : name_(std::move(name)) {}
    bool Build(std::string&) override {
        GameObject::Create(name_ + " root")->AddComponent<Manager>(name_);
        return true;
    }

private:
    std::string name_;
};

class SceneManagerTest : public coretest::CoreTest {
protected:
    std::vector<std::string> changes;

    void SetUp() override {
        CoreTest::SetUp();
        // Position in this list is the build index: MainMenu is 1, Loader is 2 and "Level 1" is 3.
        SceneManager::SetBuildList({"Boot", "MainMenu", "Loader", "Level 1"});
        SceneManager::SetSceneSource([](const std::string& name, std::string& error) -> std::unique_ptr<PreparedScene> {
            // Loader is in the build list, so a request for it is accepted, and the failure
            // appears only when the scene is fetched. A null result with the error text filled in
            // is how a source reports that.
            if (name == "Loader") {
                error = "file missing";
                return nullptr;
            }
            return std::make_unique<TestScene>(name);
        });
        SceneManager::activeSceneChanged.Add(
            [this](const std::string& previous, Scene& now) { changes.push_back(previous + "->" + now.name()); });
    }
    // The source and build list are static state of SceneManager, so they are emptied here to keep
    // them from reaching later tests.
    void TearDown() override {
        SceneManager::SetSceneSource(nullptr);
        SceneManager::SetBuildList({});
        CoreTest::TearDown();
    }
};

TEST_F(SceneManagerTest, ALoadReplacesTheSceneAtTheEndOfTheFrameKeepingSurvivors) {
    GameObject::Create("old")->AddComponent<Manager>("Old");
    // A separate Ref to the old manager, because the static one will point to the new scene's
    // manager after the load.
    Ref<Manager> oldInstance = Manager::Instance;
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>("Keeper");
    DontDestroyOnLoad(keeper);
    coretest::TakeJournal();

    // The odd casing shows that names are matched without regard to case; the scene still gets the
    // spelling of the build list.
    ASSERT_TRUE(SceneManager::LoadScene("mainMENU"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled") << "nothing changes before the end of the frame";
    EXPECT_TRUE(oldInstance);
    Frames(1);

    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_FALSE(oldInstance) << "the old scene's static instance reads none";
    ASSERT_TRUE(Manager::Instance);
    EXPECT_EQ(Manager::Instance->label, "MainMenu");
    EXPECT_TRUE(IsAlive(keeper));
    EXPECT_EQ(keeper->scene(), World::Get().PersistentScene());
    // Frame 1 first runs the pending Starts, then the old scene is torn down, and only then is the
    // new one built. The new manager's Start is absent because it waits for the next frame, and
    // the keeper shows no OnDisable because it was never touched.
    EXPECT_EQ(coretest::TakeJournal(),
              (std::vector<std::string>{"Old.Start", "Keeper.Start", "Old.OnDisable", "Old.OnDestroy", "MainMenu.Awake",
                                        "MainMenu.OnEnable"}));
    EXPECT_EQ(changes, std::vector<std::string>{"Untitled->MainMenu"});

    ASSERT_TRUE(SceneManager::LoadScene(3));
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level 1");
    EXPECT_TRUE(IsAlive(keeper));
}

TEST_F(SceneManagerTest, UnknownScenesAndBrokenFilesLeaveTheCurrentSceneInPlace) {
    Log::BeginCapture();
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Valid indices run from 0 to 3 here.
    EXPECT_FALSE(SceneManager::LoadScene(9));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    std::vector<std::string> failures;
    SceneManager::loadFailed.Add([&](const std::string& why) { failures.push_back(why); });
    Ref<GameObject> current = GameObject::Create("current");
    // True means only that the request was accepted. The broken scene is found out at the end of
    // the frame, before the current one is given up.
    ASSERT_TRUE(SceneManager::LoadScene("Loader"));
    Frames(1);
    EXPECT_TRUE(Log::Contains("Nowhere"));
    Log::EndCapture();
    EXPECT_EQ(failures, std::vector<std::string>{"file missing"});
    EXPECT_TRUE(current);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(SceneManagerTest, AnAsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("Level 1");
    ASSERT_NE(op, nullptr);
    // Holding activation back parks the operation at 0.9 for as long as this stays false, here for
    // eleven frames.
    op->allowSceneActivation = false;
    int completed = 0;
    op->completed.Add([&](AsyncOperation&) { ++completed; });
    EXPECT_EQ(op->progress, 0.f);
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    Frames(10);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    op->allowSceneActivation = true;
    // One frame after permission the scene is switched, progress goes from 0.9 to 1 and completed
    // is raised exactly once.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(op->progress, 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level 1");
    EXPECT_EQ(changes, std::vector<std::string>{"Untitled->Level 1"});
}

TEST_F(SceneManagerTest, AnAsyncLoadShowsNinetyPercentForAFrameEvenWhenAllowedFromTheStart) {
    auto op = SceneManager::LoadSceneAsync("MainMenu");
    Frames(1);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    // Loading and activation take separate frames, so a progress display can rely on seeing 0.9
    // before the scene changes.
    Frames(1);
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneManagerTest, ObjectsMadeByTheDyingSceneDoNotOutliveIt) {
    GameObject::Create("litterbug")->AddComponent<Littering>();
    SceneManager::LoadScene("MainMenu");
    Frames(1);
    // The litter goes through its whole life within the teardown, before MainMenu.Awake. It has no
    // Start, since it was made after the frame's Starts had run.
    EXPECT_EQ(coretest::TakeJournal(),
              (std::vector<std::string>{"Litter.Awake", "Litter.OnEnable", "Litter.OnDisable", "Litter.OnDestroy",
                                        "MainMenu.Awake", "MainMenu.OnEnable"}));
    EXPECT_EQ(GameObject::Find("litter"), nullptr);
    Frames(2);  // the litter's components must be gone from the update list
    EXPECT_EQ(coretest::TakeJournal(), std::vector<std::string>{"MainMenu.Start"});
    EXPECT_EQ(World::Get().LiveComponentCount(), 1u);  // the new scene's manager
}

}  // namespace
