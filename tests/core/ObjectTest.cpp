// Existence: deferred destroy, Ref<T> liveness (also across slot reuse), hierarchy teardown,
// component queries.

#include "CoreFixture.h"

using namespace engine;
using coretest::Recorder;

namespace {

class ObjectTest : public coretest::CoreTest {};

class Base : public Component {};
class Derived : public Base {};
// Not a Component, so it can only be found by a cross-cast. Reading `mark` as 42 through the
// result shows that the pointer was moved to the right subobject.
struct Marked {
    virtual ~Marked() = default;
    int mark = 42;
};
// The interface sits after Component in memory: a cast must move the pointer.
class WithInterface : public Derived, public Marked {};

TEST_F(ObjectTest, RefReadsItsTargetUntilTheEndOfTheFrameThenNone) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = go->AddComponent<Recorder>();
    Ref<GameObject> goRef = go;
    Ref<Recorder> compRef = r;
    // A Ref to a derived class converts to one of its base, and this copy must notice the death as
    // well.
    Ref<Component> baseRef = compRef;

    Destroy(go);
    EXPECT_TRUE(go->IsDestroyPending());
    EXPECT_EQ(goRef.Get(), go) << "still exists until the end of the frame";
    EXPECT_EQ(compRef.Get(), r);

    Frames(1);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(goRef == nullptr);
    // operator-> is called by name to see the raw pointer: a dead Ref yields null, not the old
    // address.
    EXPECT_EQ(compRef.operator->(), nullptr);
}

TEST_F(ObjectTest, RefNeverReadsTheObjectThatReusedItsSlot) {
    Ref<GameObject> dead = GameObject::Create("old");
    // Taken while the object is alive, to recognise its slot when a later object receives it.
    const ObjectHandle oldHandle = dead.Handle();
    Destroy(dead.Get());
    Frames(1);
    // Fill the freed slot (and some more) with new objects.
    std::vector<Ref<GameObject>> fresh;
    bool slotReused = false;
    for (int i = 0; i < 8; ++i) {
        fresh.emplace_back(GameObject::Create("new"));
        slotReused |= fresh.back().Handle().slot == oldHandle.slot;
    }
    // Stops the test here, because without reuse the checks below would pass without proving
    // anything.
    ASSERT_TRUE(slotReused) << "the test needs the slot to be taken again";
    EXPECT_FALSE(dead);
    for (const auto& f : fresh) {
        EXPECT_TRUE(f);
        // Sharing a slot must not make a live Ref equal to the dead one.
        EXPECT_FALSE(f == dead);
    }
}

TEST_F(ObjectTest, DestroyingAParentTakesTheWholeTreeAndDetachesIt) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* parent = GameObject::Create("parent", &holder->transform());
    GameObject* child = GameObject::Create("child", &parent->transform());
    Ref<GameObject> grandchild = GameObject::Create("grandchild", &child->transform());
    Ref<GameObject> childRef = child;

    Destroy(parent);
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(holder->transform().ChildCount(), 0);
    // Only "holder" remains: parent, child and grandchild went together although only the parent
    // was named.
    EXPECT_EQ(SceneManager::GetActiveScene().ObjectCount(), 1u);
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObjectAndSiblings) {
    GameObject* go = GameObject::Create("a");
    Recorder* first = go->AddComponent<Recorder>("first");
    go->AddComponent<Recorder>("second");
    Destroy(first);
    // The query returns the first match in the order added, so `first` hides `second` until the
    // frame ends.
    EXPECT_EQ(go->GetComponent<Recorder>(), first) << "a pending destroy is still found";
    Frames(1);
    ASSERT_NE(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>()->label, "second");
    EXPECT_EQ(go->Components().size(), 1u);
}

TEST_F(ObjectTest, DelayedDestroyFollowsScaledTime) {
    Ref<GameObject> go = GameObject::Create("a");
    // The delay lies between two frames: 27 frames make 0.45 s, 28 make 0.4667 s.
    Destroy(go.Get(), 0.46f);
    Frames(27);  // 0.45 s
    EXPECT_TRUE(go);
    Time::timeScale = 0.f;
    // Thirty unscaled frames would add 0.5 s, far past the delay, so surviving them shows that the
    // countdown uses scaled time.
    Frames(30);
    EXPECT_TRUE(go) << "paused time holds the destroy back";
    Time::timeScale = 1.f;
    Frames(1);  // 0.4667 s
    EXPECT_FALSE(go);
}

// Attaches a new child (with a live component) to its own dying object.
class ChildInOnDestroy : public Component {
public:
    // Static, so that the test can read it after the component that set it is gone, and a Ref, so
    // that it reports the child's death.
    static inline Ref<GameObject> made;
    void OnDestroy() override {
        GameObject* c = GameObject::Create("late child", &transform());
        // Frame notes are on, so a child that stayed alive by mistake would show up in the two
        // extra frames of the test.
        c->AddComponent<Recorder>("L", true);
        made = c;
    }
};

TEST_F(ObjectTest, AChildAttachedByOnDestroyGoesWithItsParent) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<ChildInOnDestroy>();
    Destroy(go);
    Frames(1);
    EXPECT_FALSE(ChildInOnDestroy::made);
    EXPECT_EQ(coretest::TakeJournal(),
              (std::vector<std::string>{"L.Awake", "L.OnEnable", "L.OnDisable", "L.OnDestroy"}));
    Frames(2);  // nothing of it may run again
    EXPECT_TRUE(coretest::TakeJournal().empty());
    EXPECT_EQ(World::Get().LiveComponentCount(), 0u);
    EXPECT_EQ(SceneManager::GetActiveScene().ObjectCount(), 0u);
}

TEST_F(ObjectTest, ComponentQueriesFindDerivedClassesAndRespectActivity) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    Derived* d = child->AddComponent<Derived>();
    // Asking for Base must also find a Derived, whichever direction the search takes through the
    // tree.
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    EXPECT_EQ(child->GetComponentInParent<Derived>(), d);
    EXPECT_EQ(FindObjectOfType<Base>(), d);

    // From here on the plain queries skip the component, and only those passed `true` still find
    // it.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), d);
    EXPECT_EQ(FindObjectOfType<Base>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Base>(true), d);
    EXPECT_EQ(FindObjectsOfType<Base>(true).size(), 1u);
    EXPECT_EQ(GameObject::Find("child"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::Find("root"), root);
}

TEST_F(ObjectTest, ClassIdCastsAnswerAsDynamicCastForBasesInterfacesAndStrangers) {
    GameObject* go = GameObject::Create("a");
    Base* base = go->AddComponent<Base>();
    WithInterface* both = go->AddComponent<WithInterface>();
    Recorder* other = go->AddComponent<Recorder>();
    for (int round = 0; round < 2; ++round) {  // the second round answers from the table
        SCOPED_TRACE(round);
        // Each object is cast to four types with dynamic_cast as the reference. Comparing pointers
        // covers both the refusals, where both sides are null, and the address shift for Marked.
        for (const Component* c : {static_cast<const Component*>(base), static_cast<const Component*>(both),
                                   static_cast<const Component*>(other)}) {
            EXPECT_EQ(ObjectCast<const Base>(c), dynamic_cast<const Base*>(c));
            EXPECT_EQ(ObjectCast<const Derived>(c), dynamic_cast<const Derived*>(c));
            EXPECT_EQ(ObjectCast<const Marked>(c), dynamic_cast<const Marked*>(c));
            EXPECT_EQ(ObjectCast<const Recorder>(c), dynamic_cast<const Recorder*>(c));
        }
    }
    // Must hold before the next line dereferences the same cast.
    ASSERT_NE(ObjectCast<Marked>(both), nullptr);
    EXPECT_EQ(ObjectCast<Marked>(both)->mark, 42);
    EXPECT_EQ(go->GetComponent<Marked>(), static_cast<Marked*>(both));
    EXPECT_EQ(base->ClassId(), GameObject::Create("b")->AddComponent<Base>()->ClassId()) << "one id per class";
    EXPECT_NE(base->ClassId(), both->ClassId());
    // The null pointer is given a type so that the cast has a source class; null in must give null
    // out.
    EXPECT_EQ(ObjectCast<const Base>(static_cast<const Object*>(nullptr)), nullptr);
}

TEST_F(ObjectTest, ResetRunsTheHandlersAndLeavesAnEmptyWorld) {
    GameObject::Create("a")->AddComponent<Recorder>("A");
    coretest::Journal().clear();
    // No frame is stepped: Reset itself delivers OnDisable and OnDestroy before it empties the
    // world.
    Engine::Reset(1);
    EXPECT_EQ(coretest::TakeJournal(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(World::Get().LiveComponentCount(), 0u);
    EXPECT_EQ(SceneManager::GetActiveScene().ObjectCount(), 0u);
}

}  // namespace
