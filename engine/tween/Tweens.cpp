/*
 * Forwards the static tween calls to the shared Runner, which holds the tween state, and hooks its
 * Update into the engine's frame loop.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

using tween_detail::Runner;

void Tweens::Install() {
    // Installs again only when Engine::ClearHooks (or RemoveHook) dropped ours.
    static int hook = 0;
    // Zero means no hook was added yet; a hook still registered is kept, so repeated calls don't
    // step tweens twice a frame.
    if (hook && Engine::HasHook(hook)) return;
    hook = Engine::AddHook(FrameHook::Tweens, [] { Runner::Get().Update(); });
}

void Tweens::Update() {
    Runner::Get().Update();
}

int Tweens::Kill(const TweenKey& key, bool complete) {
    return Runner::Get().KillMatching(key, complete);
}

void Tweens::KillAll(bool complete) {
    Runner::Get().KillAll(complete);
}

bool Tweens::IsTweening(const TweenKey& key) {
    return Runner::Get().IsTweening(key);
}

int Tweens::ActiveCount() {
    return Runner::Get().ActiveCount();
}

int Tweens::NodeCount() {
    return Runner::Get().NodeCount();
}

}  // namespace engine
