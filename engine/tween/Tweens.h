#pragma once
// The tween runner: installs itself in the frame loop and acts on many tweens at once.
//
// Install() once at start-up (idempotent; calling it again after Engine::ClearHooks re-installs). Tweens of
// an earlier world die with it: the runner kills all tweens when it sees the frame counter go
// back (Engine::Reset); fixtures that reset without stepping can call KillAll() themselves.

#include "engine/tween/Tween.h"

namespace engine {

class Tweens {
public:
    static void Install();
    // One pass over every running tween; the frame loop calls it in its Tweens phase.
    static void Update();

    // Kills top-level tweens and sequences whose id equals key or, for an object key, whose
    // target is that object. complete = true runs them to their end first. Returns how many.
    static int Kill(const TweenKey& key, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const TweenKey& key);

    static int ActiveCount();  // top-level tweens and sequences still running
    static int NodeCount();    // every live tween node, children of sequences included
};

}  // namespace engine
