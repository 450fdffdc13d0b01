/*
 * Gives physics tests an engine and physics settings that are reset around each test, plus
 * shortcuts for building and stepping a scene. The Box and Sphere helpers return the collider,
 * from which a test reaches the object to add a body or a ContactRecorder. Stepping the engine
 * then delivers contacts to the recorder, whose lists the test compares.
 */
#pragma once
// A fresh world per test, and helpers to place colliders and bodies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace physics_test {

using engine::Vec3;

// Counts the contacts its object is told about, and with whom.
class ContactRecorder : public engine::Component {
public:
    // Stores the name rather than the collider, so the log stays readable after the other object
    // is destroyed.
    void OnTriggerEnter(engine::Collider& other) override { triggers.push_back(other.gameObject()->Name()); }
    void OnCollisionEnter(engine::Collider& other) override { collisions.push_back(other.gameObject()->Name()); }
    // One entry per call, in order of delivery, and not cleared here, so comparisons cover the
    // whole history.
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset(7);
        engine::Physics::ResetSettings();
    }
    // Resets again so that objects and settings do not reach a later test, including one that does
    // not use this fixture.
    void TearDown() override {
        engine::Engine::Reset(0);
        engine::Physics::ResetSettings();
    }

    static engine::GameObject* Object(const std::string& name, const Vec3& at, int layer = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        return go;
    }
    // No Rigidbody is added, so the box is static until the caller gives its object one.
    static engine::BoxCollider* Box(const std::string& name, const Vec3& at, const Vec3& size = Vec3(1.f),
                                    int layer = 0) {
        auto* box = Object(name, at, layer)->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    static engine::SphereCollider* Sphere(const std::string& name, const Vec3& at, float radius = 0.5f, int layer = 0) {
        auto* s = Object(name, at, layer)->AddComponent<engine::SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
    // A wide static floor whose top is at y = 0.
    static engine::BoxCollider* Ground() {
        // The centre at -0.5 plus half the height of 1 puts the top at 0.
        return Box("Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100), engine::Layers::Terrain);
    }

    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }
    static void Seconds(float s) { engine::Engine::RunFor(s, 1.f / 60.f); }
};

}  // namespace physics_test
