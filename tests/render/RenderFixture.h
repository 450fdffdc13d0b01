/*
 * The Make helpers create a GameObject, set it up and return its main component as a raw pointer,
 * so a test can change it further or reach the object through it. AddEffect instead extends a
 * camera that already exists. MakeParticles is the one that needs a file: it first makes sure the
 * particle presets are in the AssetDatabase, then names one of them in the object's look.
 */
#pragma once
// Small scenes for the renderer tests: a camera looking along +Z from z = -10, a light, and
// helpers for meshes, lines and effects.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentProblem.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleLook.h"
#include "engine/render/ParticlePreset.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TerrainRenderer.h"

namespace render_test {

using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::ImageEffect;
using engine::Light;
using engine::LineRenderer;
using engine::Material;
using engine::MeshRenderer;
using engine::ParticleLook;
using engine::ParticleSystem;
using engine::Transform;
using engine::Vec3;

// Zero angles look along +Z, so from the default position an object at the origin is 10 units
// ahead. Give a second camera its own depth and tag to tell the two apart.
inline Camera* MakeCamera(const Vec3& position = {0, 0, -10}, const Vec3& euler = {0, 0, 0}, int depth = 0,
                          const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag(tag);
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    auto* c = go->AddComponent<Camera>();
    c->depth = depth;
    return c;
}

inline Light* MakeLight(const Vec3& euler = {50, 30, 0}) {
    GameObject* go = GameObject::Create("Sun");
    // Only the direction is set; the position keeps its default.
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Light>();
}

inline MeshRenderer* MakeMesh(const char* mesh, const Vec3& position, const Color& color = {1, 1, 1, 1},
                              float heat = 0.f, const Vec3& scale = Vec3(1.f), Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(mesh, parent);
    // These are local values: relative to the parent if one is given, otherwise the same as world
    // values.
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    Material m;
    m.color = color;
    m.heat = heat;
    // Handed over once it is filled in; the local is gone on return, so later changes go through
    // the renderer.
    r->SetMaterial(m);
    return r;
}

inline ImageEffect* AddEffect(Camera* camera, const char* effect, const char* material = "") {
    // Each call adds another component, so two calls give the camera two effects.
    auto* e = camera->gameObject()->AddComponent<ImageEffect>();
    e->SetEffect(effect);
    e->SetMaterial(material);
    return e;
}

inline LineRenderer* MakeLine(const Vec3& a, const Vec3& b, const Color& color = {1, 0, 0, 1}, float width = 0.2f) {
    auto* l = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    l->positions = {a, b};
    l->color = color;
    l->width = width;
    return l;
}

// The particle looks content ships (read once per test run; they outlive world resets).
inline void LoadParticleLooks() {
    // One preset stands for the whole file: if it is found, the others are taken to be loaded too.
    if (engine::AssetDatabase::Get<engine::ParticlePreset>("Explosion")) return;
    engine::RegisterRenderClasses();
    const std::string path = std::string(OVERHAWK_SOURCE_DIR) + "/data/effects/particles.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // A failure here leaves only this helper; MakeParticles still goes on to build its object.
    ASSERT_TRUE(engine::AssetDatabase::AddFile(path, text.str()))
        << engine::ToString(engine::AssetDatabase::Problems());
}

inline ParticleSystem* MakeParticles(const char* preset, const Vec3& position) {
    LoadParticleLooks();
    GameObject* go = GameObject::Create(preset);
    go->transform().SetPosition(position);
    go->AddComponent<ParticleLook>()->preset = preset;
    return go->AddComponent<ParticleSystem>();
}

}  // namespace render_test
