#pragma once
// Internal to engine/tween: tween nodes, their pool and the per-frame stepping.
//
// Nodes live in fixed chunks so their addresses never move while a callback creates more.
// A killed node stays allocated (and its callbacks alive) until no callback is running, then
// its generation moves on and the slot is reused; that is what keeps handles from dangling.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween_detail {

enum class Kind : uint8_t { Value, Rotation, Punch, Callback, Sequence };

// Where a Value or Rotation tween reads and writes.
enum class Prop : uint8_t {
    Custom,     // get/set functions
    Free,       // start value given, set only
    Position,   // world
    PositionY,  // world y, x and z left alone
    LocalEuler,
    LocalScale,
    LocalScaleY,
    RotateTo,  // world rotation to `qTo` (relative: qFrom * qTo)
    LookAt,    // world rotation to face the point `end.xyz`
    Face,      // world rotation to face the direction `end.xyz`, plus `end.w` degrees of yaw
};

enum class Step : uint8_t { Running, Finished, Dead, Killed };

struct Child {
    uint32_t node;
    float start;
};

struct Node {
    uint32_t generation = 1;
    bool inUse = false;
    bool listed = false;  // has an entry in Runner::roots_
    bool killed = false;
    bool nested = false;   // owned by a sequence
    bool started = false;  // start values captured
    bool delayDone = true;
    bool completed = false;  // as a sequence child: done for this loop of the parent
    bool paused = false;
    bool speedBased = false;
    bool relative = false;
    bool unscaled = false;
    bool yawOnly = false;
    bool clamp01 = false;
    Kind kind = Kind::Value;
    Prop prop = Prop::Custom;
    uint8_t dims = 1;
    Ease ease = Ease::Unset;
    RotateMode rotateMode = RotateMode::Fast;
    LoopType loopType = LoopType::Restart;
    EaseFunction curve = nullptr;
    float overshoot = kDefaultOvershoot;
    int loops = 1;
    int completedLoops = 0;
    int createdFrame = 0;
    int vibrato = 10;
    float elasticity = 1.f;
    float given = 0.f;     // the factory's duration, or speed for speed-based tweens
    float duration = 0.f;  // one loop, fixed at start
    float delay = 0.f;
    float delayElapsed = 0.f;
    float position = 0.f;    // time into the current loop
    float localTotal = 0.f;  // as a sequence child: parent-relative time already played

    Vec4 end{0.f};  // as given
    Vec4 from{0.f}, change{0.f}, from0{0.f};
    Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0}, qFrom0{1, 0, 0, 0}, qTo0{1, 0, 0, 0};
    Vec3 up{0, 1, 0};

    Transform* transform = nullptr;
    ObjectHandle target, link;
    TweenKey id;

    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    std::function<void()> onComplete, onUpdate, onStepComplete;

    std::vector<Child> children;
    float lastInsert = 0.f;
};

class Runner {
public:
    static Runner& Get();

    // New top-level node; its settings are the caller's to fill in.
    uint32_t Create(Kind kind, Node*& out);
    Node* Find(uint32_t index, uint32_t generation);  // live (not killed) nodes only
    Node& At(uint32_t index) { return chunks_[index >> kChunkShift][index & kChunkMask]; }

    void Update();
    void Kill(uint32_t index, bool complete);
    int KillMatching(const TweenKey& key, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const TweenKey& key);
    int ActiveCount();
    int NodeCount() const { return liveNodes_; }

    // Takes a not yet started top-level node into a sequence.
    // Every change of a node's target or id goes through these, so that kills by an object
    // find that object's tweens without looking at the others.
    void SetTarget(uint32_t index, ObjectHandle target);
    void SetId(uint32_t index, const TweenKey& id);

    bool Adopt(Node& seq, uint32_t index, uint32_t generation, float at);
    void AddCallback(Node& seq, float at, std::function<void()> fn);

    static bool Alive(const Node& n);

private:
    Runner() = default;
    static constexpr uint32_t kChunkShift = 8;
    static constexpr uint32_t kChunkMask = (1u << kChunkShift) - 1;

    struct Busy {
        Runner& r;
        explicit Busy(Runner& runner) : r(runner) { ++r.busy_; }
        ~Busy() {
            if (--r.busy_ == 0) r.Flush();
        }
    };

    void CheckReset();
    void Free(uint32_t index);
    void Flush();
    uint32_t Allocate();
    void MarkKilled(uint32_t index);

    Step Advance(Node& root, Node& n, float dt);
    Step AdvanceTweener(Node& root, Node& n, float dt);
    Step AdvanceSequence(Node& root, Node& n, float dt);
    Step PlayChildren(Node& root, Node& seq, float t);
    void Startup(Node& n);
    void Render(Node& n, float normalized);
    void Apply(Node& n, const Vec4& v);
    void Rewind(Node& seq, bool render);
    // Runs fn, keeping it alive even if the callback replaces it; false once root is killed.
    bool Fire(Node& root, std::function<void()>& fn);
    void Finish(uint32_t index, Node& n);

    std::vector<std::unique_ptr<Node[]>> chunks_;
    uint32_t count_ = 1;  // index 0 is never used
    std::vector<uint32_t> free_;
    // Top-level nodes in creation order. Entries of freed or nested nodes stay until they are
    // a good share of the list (the stepping skips them): dropping them on every kill walked
    // all of a big battle's tweens for each hit. A freed node keeps its slot out of reuse
    // while its entry stays, so that no node is ever listed twice.
    std::vector<uint32_t> roots_;
    size_t staleRoots_ = 0;
    std::vector<uint32_t> unlisting_;  // freed, waiting for their entries to go
    void CompactRoots();
    std::vector<uint32_t> pendingFree_;
    // In-use nodes whose target or id is an object, by that object's handle.
    std::unordered_map<uint64_t, std::vector<uint32_t>> users_;
    std::vector<uint32_t> matched_;  // scratch of KillMatching
    void AddUser(ObjectHandle h, uint32_t index);
    void RemoveUser(ObjectHandle h, uint32_t index);
    int busy_ = 0;
    int liveNodes_ = 0;
    int lastFrame_ = 0;
    bool rootsDirty_ = false;
};

}  // namespace engine::tween_detail

namespace engine {
// Lets the tween files build handles from node indices.
struct TweenAccess {
    static Tween Make(uint32_t index, uint32_t generation) { return Tween(index, generation); }
    static uint32_t Index(const Tween& t) { return t.index_; }
    static uint32_t Generation(const Tween& t) { return t.generation_; }
};
}  // namespace engine
