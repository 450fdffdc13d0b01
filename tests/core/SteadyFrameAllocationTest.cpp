// A frame in steady state (nothing created or destroyed) must not touch the heap: counted
// through the global allocation functions of this test program.

#include <atomic>
#include <cstdlib>
#include <new>

#include "CoreFixture.h"

namespace {
// Replaces the global operator new with a version that counts calls while a switch is on. The test
// fills a world with 200 units that exercise updates, events, routines, repeating invokes and
// activation, lets it run until its containers have grown, then counts during two more seconds.
// The switch must be on only around the measured stretch, because setup and warm-up are expected
// to allocate.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be mistaken for exhausted memory, so at least one
    // byte is requested. The default array and nothrow forms of new end up here too and are
    // counted.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form must be replaced along with the plain one, since the compiler may call either and
// the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

class Spinner : public Component {
public:
    Event<int>* ticked = nullptr;
    void Update() override {
        transform().Rotate(math::Up, 90.f * Time::deltaTime);
        if (ticked) ticked->Raise(Time::frameCount);
    }
};

class Listener : public Component {
public:
    long heard = 0;
    void OnTick(int) { ++heard; }
};

class Patroller : public Component {
public:
    void Start() override { StartRoutine(Patrol()); }
    Routine Patrol() {
        for (;;) {
            // A pause of 0.05 to 0.3 s makes every Patroller go round its loop several times
            // within the two measured seconds, each round passing through three different waits.
            const float pause = Random::Range(0.05f, 0.3f);
            co_await Wait(pause);
            transform().SetPosition(Random::insideUnitSphere());
            co_await NextFixedStep();
            co_await EndOfFrame();
        }
    }
};

class Watcher : public Component {
public:
    int frames = 0;
    void Start() override { StartRoutine(Watch()); }
    Routine Watch() {
        for (;;) {
            // The counter advances per check, not per frame. From 0, Until ends at 3, While holds
            // at 4 and ends at 5, the next Until ends at 6 and the next While at 7, so both kinds
            // keep being set up anew.
            co_await Until([this] { return ++frames % 3 == 0; });
            co_await While([this] { return ++frames % 2 == 0; });
        }
    }
};

class Shooter : public Component {
public:
    int shots = 0;
    // The random first delay spreads the shots over different frames; after it Fire comes every
    // 0.1 s.
    void Start() override { InvokeRepeating(&Shooter::Fire, Random::Range(0.f, 0.2f), 0.1f); }
    void Fire() { ++shots; }
};

// Pool-style: switches a child (with components) off and on every frame.
class Blinker : public Component {
public:
    GameObject* child = nullptr;
    // Blinker sits on the parent, which stays active. On the child it would switch itself off and
    // never run again.
    void LateUpdate() override { child->SetActive(!child->activeSelf()); }
};

class SteadyFrameAllocationTest : public coretest::CoreTest {};

TEST_F(SteadyFrameAllocationTest, ASteadyFrameAllocatesNothing) {
    Event<int> ticked;
    // Gives 40 units of each of the five kinds. The 40 Spinners each raise the shared event once a
    // frame, and it reaches the 200 Listeners added below.
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("unit");
        switch (i % 5) {
            case 0:
                go->AddComponent<Spinner>()->ticked = &ticked;
                break;
            case 1:
                go->AddComponent<Patroller>();
                break;
            case 2:
                go->AddComponent<Watcher>();
                break;
            case 3:
                go->AddComponent<Shooter>();
                break;
            default: {
                GameObject* child = GameObject::Create("blink", &go->transform());
                GameObject::Create("grandchild", &child->transform())->AddComponent<Listener>();
                go->AddComponent<Blinker>()->child = child;
                break;
            }
        }
        Listener* l = go->AddComponent<Listener>();
        ticked.Add(l, &Listener::OnTick);
    }
    Engine::RunFor(2.f);  // every Start done, every list at its working size

    g_allocations = 0;
    g_counting = true;
    Engine::RunFor(2.f);
    // Counting stops before the check, so that nothing the test framework allocates is included.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

}  // namespace
