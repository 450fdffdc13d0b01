#pragma once
// Routines: C++20 coroutines that wait for time, frames, physics steps or conditions, resumed
// by the frame loop on the main thread. Write them as member functions taking arguments by value:
//
//     Routine Spawn(int count) {
//         co_await Wait(2.f);
//         ...
//     }
//     StartRoutine(Spawn(3));
//
// A routine runs synchronously up to its first co_await when started. It is owned by a
// component and never resumes once that component's object is deactivated or destroyed; a
// routine that deactivates or destroys its own owner runs on to its next co_await and stops
// there. An exception thrown out of a routine is logged and ends it (a parent waiting for it
// goes on).
// Awaitables: Wait(s) (scaled time, frozen at timeScale 0), WaitRealtime(s), NextFrame(),
// EndOfFrame(), NextFixedStep(), Until(pred), While(pred), and another Routine (runs as a child
// and resumes the parent when it finishes). Every wait but EndOfFrame lasts at least until the
// next frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;
namespace detail {
struct RoutineCount;
}

enum class WaitKind : uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Until, While, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Seconds, Realtime
    std::function<bool()> predicate;  // Until, While
    uint64_t child = 0;
    int frame = 0;           // frame of suspension
    uint64_t fixedStep = 0;  // fixed step count at suspension
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        void* entry = nullptr;  // the scheduler's record of this routine (holds its wait)
        uint64_t id = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on a routine runs it as a child of the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

private:
    Handle handle_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);
WaitAwaiter WaitRealtime(float seconds);
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter NextFixedStep();
WaitAwaiter Until(std::function<bool()> predicate);
WaitAwaiter While(std::function<bool()> predicate);

// The scheduler behind Component::StartRoutine. Game code does not call it directly.
class Routines {
public:
    static RoutineHandle Start(Component* owner, Routine routine);
    static void Stop(RoutineHandle h);
    static void StopAll(const Component* owner);
    static bool IsRunning(RoutineHandle h);
    static size_t RunningCount();

    enum class Phase { Update, FixedStep, EndOfFrame };
    static void RunPhase(Phase phase);
    static void BeginFixedStep();  // before each fixed step's FixedUpdate
    static void Reset();           // destroys every routine (tests, shutdown)
};

}  // namespace engine
