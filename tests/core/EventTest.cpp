// Event<>: subscription order, snapshot raise under removal/addition/clear, identity removal,
// destroyed owners, nested raises.

#include <functional>

#include "CoreFixture.h"

using namespace engine;

namespace {

// Adds nothing to the base fixture, but the world reset matters here because several tests create
// objects or step frames.
class EventTest : public coretest::CoreTest {};

// Writes to a log owned by the test. The pointer starts null and OnHit uses it unchecked, so it
// has to be set before the event is raised.
struct Listener : Component {
    std::string name;
    std::vector<std::string>* out = nullptr;
    void OnHit(int v) { out->push_back(name + std::to_string(v)); }
};

// Exists so that a handler can be given as a derived object together with a member pointer of its
// base class.
struct DerivedListener : Listener {};

TEST_F(EventTest, ARaiseCallsTheListAsItStoodWhenTheRaiseBegan) {
    // Handler 1 of three does `during` while the first raise runs; both raises are recorded.
    struct Case {
        const char* name;
        // Receives the event and the tokens in order of subscription, so t[1] is the handler that
        // is running, t[0] the one before it and t[2] the one after.
        std::function<void(Event<int>&, std::vector<EventToken>&)> during;
        std::vector<std::string> first, second;
    };
    // The first list is the same in each case, since the change comes too late for the raise in
    // progress. The second list shows what the change left behind.
    const Case cases[] = {
        {"removing itself", [](Event<int>& e, auto& t) { e.Remove(t[1]); }, {"a1", "b1", "c1"}, {"a2", "c2"}},
        {"removing a later handler", [](Event<int>& e, auto& t) { e.Remove(t[2]); }, {"a1", "b1", "c1"}, {"a2", "b2"}},
        {"removing an earlier handler",
         [](Event<int>& e, auto& t) { e.Remove(t[0]); },
         {"a1", "b1", "c1"},
         {"b2", "c2"}},
        {"clearing the list", [](Event<int>& e, auto&) { e.Clear(); }, {"a1", "b1", "c1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<int> ev;
        std::vector<std::string> log;
        std::vector<EventToken> tokens;
        // Limits the change to the first raise. The second raise then only records which handlers
        // remain.
        bool once = true;
        tokens.push_back(ev.Add([&](int v) { log.push_back("a" + std::to_string(v)); }));
        tokens.push_back(ev.Add([&](int v) {
            log.push_back("b" + std::to_string(v));
            if (!once) return;
            once = false;
            // Runs after b1 is logged and before c is called, so c1 in the first list proves that
            // the raise works from a snapshot.
            c.during(ev, tokens);
        }));
        tokens.push_back(ev.Add([&](int v) { log.push_back("c" + std::to_string(v)); }));
        ev.Raise(1);
        EXPECT_EQ(log, c.first);
        log.clear();
        ev.Raise(2);
        EXPECT_EQ(log, c.second);
    }
}

TEST_F(EventTest, AHandlerAddedDuringARaiseWaitsForTheNextOne) {
    Event<> ev;
    std::vector<std::string> log;
    ev.Add([&] {
        log.push_back("first");
        // The size is 1 only in the very first call, so a single late handler is added however
        // often the event is raised.
        if (log.size() == 1) ev.Add([&] { log.push_back("late"); });
    });
    ev.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    ev.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(EventTest, MemberRemovalByIdentityTakesTheLastMatchOnly) {
    std::vector<std::string> log;
    GameObject* go = GameObject::Create("g");
    Listener* a = go->AddComponent<Listener>();
    Listener* b = go->AddComponent<Listener>();
    a->name = "a";
    b->name = "b";
    a->out = b->out = &log;
    Event<int> ev;
    ev.Add(a, &Listener::OnHit);
    ev.Add(b, &Listener::OnHit);
    ev.Add(a, &Listener::OnHit);
    // The list is a, b, a. Taking the last match leaves a, b, which the log confirms as a0 then
    // b0; taking the first would have given b0, a0.
    EXPECT_TRUE(ev.Remove(a, &Listener::OnHit));
    ev.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    EXPECT_TRUE(ev.Remove(a, &Listener::OnHit));
    EXPECT_FALSE(ev.Remove(a, &Listener::OnHit)) << "nothing left to remove";
    // Only b is left: removals for a do not touch another object's handler, even one with the same
    // method.
    EXPECT_EQ(ev.Count(), 1u);
}

TEST_F(EventTest, ABaseClassMemberSubscribesAndUnsubscribesFromADerivedObject) {
    std::vector<std::string> log;
    DerivedListener* d = GameObject::Create("g")->AddComponent<DerivedListener>();
    d->name = "d";
    d->out = &log;
    Event<int> ev;
    ev.Add(d, &Listener::OnHit);
    ev.Raise(1);
    EXPECT_TRUE(ev.Remove(d, &Listener::OnHit));
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"d1"}));
}

TEST_F(EventTest, HandlersOfDestroyedOwnersAreSkipped) {
    std::vector<std::string> log;
    Listener* gone = GameObject::Create("gone")->AddComponent<Listener>();
    Listener* kept = GameObject::Create("kept")->AddComponent<Listener>();
    gone->name = "gone";
    kept->name = "kept";
    gone->out = kept->out = &log;
    Event<int> ev;
    ev.Add(gone, &Listener::OnHit);
    // Passing an owner ties the lambda to that object's lifetime, although the lambda itself does
    // not use it.
    ev.Add([&](int) { log.push_back("owned lambda"); }, gone);
    ev.Add(kept, &Listener::OnHit);
    Destroy(gone->gameObject());
    ev.Raise(1);  // still exists this frame
    // Destruction is deferred, and this frame carries it out. From here on both handlers of gone
    // are passed over, leaving kept2 as the only new entry.
    Frames(1);
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"gone1", "owned lambda", "kept1", "kept2"}));
    // Handlers whose owner is gone are not counted either, although nobody removed them.
    EXPECT_EQ(ev.Count(), 1u);
    EXPECT_TRUE(ev.HasSubscribers());
}

TEST_F(EventTest, ANestedRaiseSeesRemovalsMadeBeforeItWhileTheOuterKeepsItsSnapshot) {
    Event<int> ev;
    std::vector<std::string> log;
    // Captured by reference and filled in after the first handler is added, because that handler
    // needs the token of one subscribed later.
    EventToken last = 0;
    ev.Add([&](int depth) {
        log.push_back("a" + std::to_string(depth));
        // Only the outer call removes and raises again, which ends the recursion. The order is a0,
        // then the nested raise without b gives a1, then the outer snapshot still calls b with 0.
        if (depth == 0) {
            ev.Remove(last);
            ev.Raise(1);
        }
    });
    last = ev.Add([&](int depth) { log.push_back("b" + std::to_string(depth)); });
    ev.Raise(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b0"}));
}

TEST_F(EventTest, AnEventWithoutLiveSubscribersDoesNothing) {
    Event<> ev;
    EXPECT_FALSE(ev.HasSubscribers());
    ev.Raise();
    int calls = 0;
    const EventToken t = ev.Add([&] { ++calls; });
    EXPECT_TRUE(ev.HasSubscribers());
    EXPECT_TRUE(ev.Remove(t));
    // A token works once: after its handler has been removed, using it again reports false.
    EXPECT_FALSE(ev.Remove(t));
    ev.Raise();
    EXPECT_EQ(calls, 0);
}

TEST_F(EventTest, ClearOutsideARaiseDropsEveryHandler) {
    Event<> ev;
    int calls = 0;
    for (int i = 0; i < 4; ++i) ev.Add([&] { ++calls; });
    // With no raise in progress there is no snapshot to finish, so none of the four handlers is
    // called again.
    ev.Clear();
    EXPECT_FALSE(ev.HasSubscribers());
    ev.Raise();
    EXPECT_EQ(calls, 0);
}

}  // namespace
