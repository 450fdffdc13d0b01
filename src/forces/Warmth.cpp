/*
 * Records the starting heat of matching materials once in Start, then computes later heat from
 * that record rather than from the current value, so repeated writes do not drift. Fired only adds
 * to a stored amount; Update fades it and writes it to the materials. Barrels, engines and
 * whole-wreck cooling are handled in that order, so for a part in several lists the wreck's value
 * is written last.
 */
#include "forces/Warmth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

constexpr float kShownStep = 1.f / 256.f;  // finer than the heat image keeps
bool Named(std::string_view name, const std::vector<std::string>& starts) {
    for (const std::string& s : starts)
        if (name.starts_with(s)) return true;
    return false;
}
}  // namespace

void Warmth::Start() {
    std::vector<engine::MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) {
        const engine::Material* m = r->material();
        if (!m) continue;
        const Part part{Ref<engine::Renderer>(r), m->heat};
        const std::string& name = r->gameObject()->Name();
        if (Named(name, barrels)) barrelParts_.push_back(part);
        if (Named(name, engines)) engineParts_.push_back(part);
        // The same part may also be in the lists above; this one stays empty for a unit that does
        // not cool as a wreck.
        if (coolSeconds > 0.f) allParts_.push_back(part);
    }
    lastPosition_ = transform().Position();
    started_ = true;
}

void Warmth::OnEnable() {
    // A pooled wreck or unit comes back as new: cold barrels, a running engine, fresh fire.
    barrelExtra_ = barrelShown_ = 0.f;
    engineLevel_ = engineShown_ = 1.f;
    age_ = 0.f;
    lastPosition_ = transform().Position();
    // Before Start has run there are no recorded heats to restore.
    if (!started_) return;
    SetHeat(barrelParts_, 1.f, 0.f);
    SetHeat(engineParts_, 1.f, 0.f);
    SetHeat(allParts_, 1.f, 0.f);
}

void Warmth::Fired() {
    barrelExtra_ = std::min(1.f, barrelExtra_ + shotHeat);
}

void Warmth::SetHeat(std::vector<Part>& parts, float scale, float add) {
    for (Part& p : parts)
        if (engine::Renderer* r = p.renderer.Get())
            if (engine::Material* m = r->material()) m->heat = std::min(1.f, p.heat * scale + add);
}

void Warmth::Update() {
    // While this is false all heat stands still: barrels do not cool and a wreck does not age.
    if (!engine::Screen::watched) return;
    const float dt = Time::deltaTime;
    if (dt <= 0.f) return;
    if (!barrelParts_.empty() && barrelExtra_ > 0.f) {
        // Loses a share of what is left: 0.4 per second at 0.02 s takes 0.8 percent. The limit of
        // 1 keeps a long frame from pushing the heat below zero.
        barrelExtra_ -= barrelExtra_ * std::min(1.f, barrelCooling * dt);
        // A shrinking share would take very long to reach zero, so the tail is cut off here.
        if (barrelExtra_ < 1e-3f) barrelExtra_ = 0.f;
        if (barrelExtra_ == 0.f || std::fabs(barrelExtra_ - barrelShown_) >= kShownStep) {
            barrelShown_ = barrelExtra_;
            SetHeat(barrelParts_, 1.f, barrelExtra_);
        }
    }
    if (!engineParts_.empty()) {
        const Vec3 at = transform().Position();
        // Distance is compared with what the threshold speed covers in this frame: 0.5 m/s over
        // 0.02 s is 0.01 m.
        const bool moving = glm::length(at - lastPosition_) > runningSpeed * dt;
        lastPosition_ = at;
        const float target = moving ? 1.f : idleEngine;
        float level = engineLevel_ + (target - engineLevel_) * std::min(1.f, engineChange * dt);
        // The last thousandth of the approach cannot be seen: settle there and stop writing.
        if (std::fabs(target - level) < 1e-3f) level = target;
        engineLevel_ = level;
        if (level != engineShown_ && (level == target || std::fabs(level - engineShown_) >= kShownStep)) {
            engineShown_ = level;
            SetHeat(engineParts_, engineLevel_, 0.f);
        }
    }
    if (!allParts_.empty() && age_ < coolSeconds) {
        // Capped so that the last write happens at exactly k = 1, after which the block is
        // skipped.
        age_ = std::min(coolSeconds, age_ + dt);
        const float k = age_ / coolSeconds;
        // A part at 0.8 cooling to 0.45 stands at 0.625 halfway. The minimum keeps parts that
        // began colder than cooledHeat from warming up.
        for (Part& p : allParts_)
            if (engine::Renderer* r = p.renderer.Get())
                if (engine::Material* m = r->material()) m->heat = p.heat + (std::min(p.heat, cooledHeat) - p.heat) * k;
    }
}

void Warmth::Reflect(Fields& f) {
    f("barrels", barrels);
    f("engines", engines);
    f("shotHeat", shotHeat);
    f("barrelCooling", barrelCooling);
    f("idleEngine", idleEngine);
    f("engineChange", engineChange);
    f("runningSpeed", runningSpeed);
    f("coolSeconds", coolSeconds);
    f("cooledHeat", cooledHeat);
}

}  // namespace game
