/*
 * Checks the render system without pixels: a case builds a small scene from game objects, advances
 * the engine, then reads the frame description, the statistics and what the null backend recorded.
 * The engine, renderer and viewport are static state shared by the cases, so the fixture resets
 * them around each one and installs the renderer, which is what makes an engine step produce a
 * frame. Projection cases skip the step and query the camera directly. The last case counts heap
 * allocations while a warmed-up scene is rendered again and again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/NullRenderBackend.h"
#include "support/AllocationCounter.h"

namespace render_test {
namespace {

using engine::Engine;
using engine::RenderSystem;

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset(11);
        // With no backend given the system uses the null one, which the unchecked cast in Null()
        // relies on; a case that swaps in another must not call it.
        RenderSystem::SetBackend(nullptr);
        RenderSystem::Reset();
        RenderSystem::SetViewport(1280, 720);
        RenderSystem::Install();
    }
    void TearDown() override {
        RenderSystem::Uninstall();
        Engine::Reset(0);
    }
    static engine::NullRenderBackend& Null() {
        return static_cast<engine::NullRenderBackend&>(RenderSystem::backend());
    }
    // A reference to the renderer's own last frame, not a snapshot: the next Step changes what it
    // shows. Copy a value that has to be compared across frames.
    static const engine::RenderFrame& Frame() { return RenderSystem::lastFrame(); }
    static void Step(float seconds = 1.f / 60.f) { Engine::Step(seconds); }
};

// The main camera is the first in creation order that is enabled, active and tagged as main. The
// answer is asked again after each kind of change, since an answer remembered between calls would
// go stale if one of them failed to drop it.
TEST_F(RenderSystemTest, TheMainCameraIsKeptUntilACameraOrATagChanges) {
    Camera* first = MakeCamera();
    Camera* second = MakeCamera({0, 0, -20});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first) << "the first in creation order again";
    first->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* third = MakeCamera();
    EXPECT_EQ(Camera::main(), third);
    engine::Destroy(third->gameObject());
    Step();
    EXPECT_EQ(Camera::main(), nullptr);
}

// Just the parent moves and turns here, so the camera's local position and rotation stay the same;
// a view matrix cached on those alone would return the old answer.
TEST_F(RenderSystemTest, ScreenPointsFollowTheCameraWhenOnlyItsParentMoves) {
    Camera* cam = MakeCamera({0, 0, 0});
    GameObject* rig = GameObject::Create("Rig");
    cam->transform().SetParent(&rig->transform());
    const engine::Vec3 ahead(0, 0, 10);
    const engine::Vec3 centre = RenderSystem::WorldToScreenPoint(*cam, ahead);
    EXPECT_NEAR(centre.x, 640.f, 0.01f);
    EXPECT_NEAR(centre.y, 360.f, 0.01f);
    // At depth 10 a 60 degree view is 2 * tan(30°) * 10 = 11.5 units tall, so 720 pixels give
    // about 62 per unit: the point, now 5 units left of the camera, lands near x = 640 - 312 =
    // 328.
    rig->transform().SetPosition({5, 0, 0});
    EXPECT_LT(RenderSystem::WorldToScreenPoint(*cam, ahead).x, 600.f) << "the point is now to the left";
    rig->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(RenderSystem::WorldToScreenPoint(*cam, ahead).x, 640.f, 0.01f);
    rig->transform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_LT(RenderSystem::WorldToScreenPoint(*cam, ahead).z, 0.f) << "turned away, the point is behind";
    rig->transform().SetLocalEulerAngles({0, 0, 0});
    const float wide = RenderSystem::WorldToScreenPoint(*cam, {1, 0, 10}).x - 640.f;
    // One unit at depth 10 is about 62 pixels off centre at 60 degrees and 134 at 30, a ratio of
    // 2.15, just over the 2 asked for.
    cam->fieldOfView = 30.f;
    const float narrow = RenderSystem::WorldToScreenPoint(*cam, {1, 0, 10}).x - 640.f;
    EXPECT_GT(narrow, 2.f * wide) << "a narrower lens spreads the point further from the centre";
}

TEST_F(RenderSystemTest, SeeThroughNeighboursOfOneMeshShareADrawAndKeepTheirOrder) {
    MakeCamera();
    // Far to near: two boxes, a sphere, a box.
    for (float z : {6.f, 5.f, 3.f}) MakeMesh("Box", {0, 0, z}, {1, 1, 1, 0.5f});
    MakeMesh("Sphere", {0, 0, 4}, {1, 1, 1, 0.5f});
    Step();
    std::vector<std::pair<uint32_t, uint32_t>> seen;  // first instance, count
    for (const auto& b : Frame().batches)
        if (b.transparent) seen.emplace_back(b.first, b.count);
    // Sorted far to near, z is 6, 5, 4, 3. The boxes at 6 and 5 merge; the sphere at 4 ends that
    // run, and the box at 3 cannot join the first draw, or it would be blended before the sphere
    // behind it.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].second, 2u) << "the two far boxes in one draw";
    EXPECT_EQ(seen[1].second, 1u) << "the sphere between them and the near box";
    EXPECT_EQ(seen[2].second, 1u);
    EXPECT_EQ(Frame().meshes[seen[2].first].model[3].z, 3.f) << "the nearest last";
}

TEST_F(RenderSystemTest, BatchesMeshesByKindAndCountsDrawCalls) {
    MakeCamera();
    MakeLight();
    for (float x : {-2.f, 0.f, 2.f}) MakeMesh("Box", {x, 0, 0});
    MakeMesh("Sphere", {0, 2, 0});
    MakeMesh("Sphere", {0, -2, 0});
    MakeMesh("Box", {0, 0, 3}, {1, 1, 1, 0.5f});  // see-through: its own draw, after the opaque ones
    auto* ground = GameObject::Create("Ground")->AddComponent<engine::TerrainRenderer>();
    ground->transform().SetPosition({-5, -3, 0});
    // A 3 x 3 grid of heights spans 2 x 2 cells of two triangles: the 8 in the triangle count.
    ground->SetHeights(3, 3, {5, 5}, std::vector<float>(9, 0.f));
    MakeLine({0, 0, 0}, {0, 0, 20});
    Step();

    const engine::RenderStats& s = RenderSystem::stats();
    EXPECT_EQ(s.meshInstances, 7);
    EXPECT_EQ(s.batches, 4);  // boxes, spheres, terrain, the see-through box
    // The opaque batches again into the sun's shadow map, and the sky.
    EXPECT_EQ(s.shadowDraws, 3);
    EXPECT_EQ(s.drawCalls, 4 + 1 + 3 + 1);  // + the line
    // 36 for the opaque boxes, 1056 for the spheres, 8 for the terrain and 12 for the see-through
    // box: 1112. The shadow pass does not count its triangles a second time.
    EXPECT_EQ(s.triangles, 3 * 12 + 2 * 528 + 8 + 12);
    EXPECT_EQ(s.lines, 1);
    ASSERT_EQ(Frame().batches.size(), 4u);
    EXPECT_TRUE(Frame().batches.back().transparent);
    EXPECT_FALSE(Frame().batches.back().castsShadow);
    EXPECT_EQ(Null().framesRendered(), 1);

    // The next frame keeps the map and the matrix it was drawn with; the one after draws it again.
    const engine::Mat4 drawnWith = Frame().shadow.viewProjection;
    // The camera has to move, or a matrix recomputed in the next frame would equal the old one and
    // the check would prove nothing.
    Camera::main()->transform().SetPosition({3, 1, -10});
    Step();
    EXPECT_EQ(RenderSystem::stats().shadowDraws, 0);
    EXPECT_FALSE(Frame().shadow.redraw);
    // A map that is kept must be sampled with the matrix it was drawn with; a fresh matrix over
    // old depths would shift the shadows.
    EXPECT_EQ(Frame().shadow.viewProjection, drawnWith);
    Step();
    EXPECT_EQ(RenderSystem::stats().shadowDraws, 3);
    EXPECT_NE(Frame().shadow.viewProjection, drawnWith) << "the camera moved: the map follows";
}

TEST_F(RenderSystemTest, DrawsOnlyWhatIsShownAndInView) {
    struct Case {
        const char* what;
        void (*make)();
        int drawn;
    };
    const Case cases[] = {
        {"in front",
         [] {
             MakeMesh("Box", {0, 0, 0});
         },
         1},
        {"behind the camera",
         [] {
             MakeMesh("Box", {0, 0, -30});
         },
         0},
        {"far off to the side",
         [] {
             MakeMesh("Box", {200, 0, 0});
         },
         0},
        {"beyond the far plane",
         [] {
             MakeMesh("Box", {0, 0, 2000});
         },
         0},
        {"big enough to reach into view",
         [] {
             // The centre is well to the side, so a test of the centre alone would drop it; the
             // bounds have to grow with the object's scale.
             MakeMesh("Box", {40, 0, 0}, {1, 1, 1, 1}, 0, Vec3(100.f));
         },
         1},
        {"inactive object",
         [] {
             MakeMesh("Box", {0, 0, 0})->gameObject()->SetActive(false);
         },
         0},
        {"disabled renderer",
         [] {
             MakeMesh("Box", {0, 0, 0})->SetEnabled(false);
         },
         0},
        {"child of an inactive parent",
         [] {
             GameObject* parent = GameObject::Create("Parent");
             MakeMesh("Box", {0, 0, 0}, {1, 1, 1, 1}, 0, Vec3(1.f), &parent->transform());
             parent->SetActive(false);
         },
         0},
        {"unknown mesh name",
         [] {
             MakeMesh("Teapot", {0, 0, 0});
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the camera and mesh of the previous row, which would otherwise add to the count.
        // The renderer stays installed through this reset, so Step still produces a frame.
        Engine::Reset(11);
        MakeCamera();
        c.make();
        Step();
        EXPECT_EQ(RenderSystem::stats().meshInstances, c.drawn);
    }
}

TEST_F(RenderSystemTest, ChildrenAreDrawnWhereTheirTransformSaysAndWithoutACameraNothingIs) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({3, 1, 2});
    parent->transform().SetEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale(Vec3(2.f));
    MeshRenderer* child = MakeMesh("Box", {1, 0, 0}, {1, 1, 1, 1}, 0, Vec3(1.f), &parent->transform());
    Step();
    EXPECT_FALSE(Frame().hasCamera);
    EXPECT_EQ(RenderSystem::stats().drawCalls, 0);

    MakeCamera();
    Step();
    ASSERT_EQ(Frame().meshes.size(), 1u);
    const engine::Mat4& m = Frame().meshes[0].model;
    const Vec3 expected = child->transform().Position();
    EXPECT_NEAR(m[3].x, expected.x, 1e-4f);
    EXPECT_NEAR(m[3].y, expected.y, 1e-4f);
    EXPECT_NEAR(m[3].z, expected.z, 1e-4f);
    // Column 0 is the x axis of the box after rotation and scale. Rotation keeps lengths, so its
    // length is the scale alone: the child's 1 times the parent's 2.
    EXPECT_NEAR(glm::length(Vec3(m[0])), 2.f, 1e-4f) << "the parent's scale carries down";
}

// The effects are added in a different order from the one expected, so the pass order has to come
// from the kind of effect, not from when it was added.
TEST_F(RenderSystemTest, EnabledImageEffectsBecomePassesVisionThenMaterialThenGlitch) {
    Camera* cam = MakeCamera();
    AddEffect(cam, "Glitch");
    AddEffect(cam, "NightVision");
    AddEffect(cam, "GrayScale")->SetEnabled(false);
    engine::ImageEffect* monitor = AddEffect(cam, "ScreenMaterial", "Screen/Monitor");
    Step();
    ASSERT_EQ(Null().lastPassCount(), 3);
    EXPECT_EQ(Null().lastPass(0), engine::ScreenPassKind::NightVision);
    EXPECT_EQ(Null().lastPass(1), engine::ScreenPassKind::Custom);
    EXPECT_EQ(Null().lastPass(2), engine::ScreenPassKind::Glitch);
    EXPECT_EQ(Frame().passes[1].shader, engine::ScreenShaderId("Screen/Monitor"));
    EXPECT_EQ(RenderSystem::stats().screenPasses, 3);
    EXPECT_EQ(RenderSystem::stats().drawCalls, 3);
    monitor->SetMaterial("Screen/Scanlines");
    Step();
    EXPECT_EQ(Frame().passes[1].shader, engine::ScreenShaderId("Screen/Scanlines")) << "a new material, the next frame";

    engine::Log::BeginCapture();
    // Two frames run with the bad name, since a report made per frame would show up twice; the
    // capture is already open, so a report made at once is caught too.
    AddEffect(cam, "ScreenMaterial", "Screen/Missing");
    Step();
    Step();
    const auto lines = engine::Log::EndCapture();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const engine::LogLine& l) { return l.text.find("Screen/Missing") != std::string::npos; }),
        1)
        << "an unknown screen material is reported once";
}

TEST_F(RenderSystemTest, TheOverlayCameraAloneDrawsTheUiLayerAndTheSceneCameraHasTheLowestDepth) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, 1, "Untagged");  // created first, drawn second
    // The camera with depth 1 was created before this one with depth 0, so picking the scene
    // camera by creation order would fail here.
    MakeCamera({0, 0, -10}, {0, 0, 0}, 0);
    MakeMesh("Box", {0, 0, 0});
    MakeMesh("Sphere", {1, 0, 0})->gameObject()->SetLayer(5);  // UI
    Step();
    ASSERT_TRUE(Frame().hasOverlay);
    // Each mesh is in exactly one of the two lists: the sphere would be drawn twice if the scene
    // camera kept it too.
    ASSERT_EQ(Frame().meshes.size(), 1u);
    EXPECT_EQ(Frame().meshes[0].mesh, engine::MeshLibrary::Primitive(engine::PrimitiveMesh::Box));
    ASSERT_EQ(Frame().overlayMeshes.size(), 1u);
    EXPECT_EQ(Frame().overlayMeshes[0].mesh, engine::MeshLibrary::Primitive(engine::PrimitiveMesh::Sphere));
}

TEST_F(RenderSystemTest, MainLightAndMaterialsReachTheFrame) {
    MakeCamera();
    Light* light = MakeLight({90, 0, 0});  // straight down
    light->intensity = 1.7f;
    light->color = {1, 0.2f, 0.1f, 1};
    MeshRenderer* hot = MakeMesh("Box", {0, 0, 0}, {0.2f, 0.3f, 0.4f, 1}, 0.8f);
    hot->material()->shader = "Mobile/Diffuse_Emissive";
    MakeMesh("Box", {2, 0, 0})->material()->shader = "Unlit/Color";
    Step();
    EXPECT_FLOAT_EQ(Frame().light.intensity, 1.7f);
    EXPECT_EQ(Frame().light.color, (Color{1, 0.2f, 0.1f, 1}));
    EXPECT_NEAR(Frame().light.direction.y, -1.f, 1e-5f);
    ASSERT_EQ(Frame().meshes.size(), 2u);
    int emissive = 0, unlit = 0;
    // Batching decides the order of the list, so the meshes are told apart by shading, which
    // follows from the material's shader name, and counted instead of indexed.
    for (const auto& d : Frame().meshes) {
        if (d.shading == engine::Shading::LitEmissive) {
            ++emissive;
            EXPECT_FLOAT_EQ(d.heat, 0.8f);
            EXPECT_FLOAT_EQ(d.color.z, 0.4f);
        }
        unlit += d.shading == engine::Shading::Unlit;
    }
    EXPECT_EQ(emissive, 1);
    EXPECT_EQ(unlit, 1);
}

TEST_F(RenderSystemTest, LineStripsBecomeSegmentsWhileEnabled) {
    MakeCamera();
    LineRenderer* line = MakeLine({0, 0, 0}, {0, 0, 5});
    line->positions.push_back({3, 0, 5});
    Step();
    ASSERT_EQ(Frame().lines.size(), 2u);
    EXPECT_EQ(Frame().lines[1].start, Vec3(0, 0, 5));
    EXPECT_EQ(Frame().lines[1].end, Vec3(3, 0, 5));
    line->SetEnabled(false);
    Step();
    EXPECT_TRUE(Frame().lines.empty());
    EXPECT_EQ(RenderSystem::stats().drawCalls, 0);
}

TEST_F(RenderSystemTest, ALinesTextureRunsOverTheWholeStripAndCarriesItsOffset) {
    MakeCamera();
    LineRenderer* line = MakeLine({0, 0, 0}, {0, 0, 1});
    line->positions.push_back({0, 0, 4});  // segments of 1 and 3: a quarter and three quarters
    line->texture = engine::LineTexture::Smoke;
    line->textureOffset = {-0.3f, 0.1f};
    Step();
    ASSERT_EQ(Frame().lines.size(), 2u);
    const engine::LineDraw &first = Frame().lines[0], &second = Frame().lines[1];
    EXPECT_FLOAT_EQ(first.startU, 0.f);
    EXPECT_FLOAT_EQ(first.endU, 0.25f);
    EXPECT_FLOAT_EQ(second.startU, 0.25f);
    EXPECT_FLOAT_EQ(second.endU, 1.f);
    for (const engine::LineDraw& d : Frame().lines) {
        EXPECT_EQ(d.uvOffset, engine::Vec2(-0.3f, 0.1f));
        EXPECT_EQ(d.texture, engine::LineTexture::Smoke);
    }
    line->positions = {Vec3(1, 1, 1), Vec3(1, 1, 1)};  // no length: no division by it
    Step();
    // Two equal points still give one segment, with the full 0 to 1 range in place of 0 / 0.
    ASSERT_EQ(Frame().lines.size(), 1u);
    EXPECT_FLOAT_EQ(Frame().lines[0].startU, 0.f);
    EXPECT_FLOAT_EQ(Frame().lines[0].endU, 1.f);
}

TEST_F(RenderSystemTest, ABurstLivesItsLifetimeAndALoopKeepsEmittingUntilStopped) {
    MakeCamera({0, 0, -30});
    ParticleSystem* boom = MakeParticles("Explosion", {0, 0, 0});
    ParticleSystem* smoke = MakeParticles("Smoke", {5, 0, 0});
    smoke->loop = true;
    Step();
    EXPECT_TRUE(Frame().billboards.empty()) << "nothing before a play";

    boom->Play();
    smoke->Play();
    for (int i = 0; i < 12; ++i) Step();
    const auto& b = Frame().billboards;
    ASSERT_FALSE(b.empty());
    // The list holds the blended billboards first and the additive ones as its tail, so size minus
    // the additive count is where the tail starts. Adding gives the same sum in any order, so just
    // the first part needs sorting.
    const size_t blended = b.size() - size_t(Frame().additiveBillboards);
    EXPECT_GT(Frame().additiveBillboards, 0) << "the fire ball";
    EXPECT_GT(blended, 0u) << "smoke";
    for (size_t i = blended; i < b.size(); ++i) EXPECT_EQ(b[i].blend, engine::BillboardBlend::Additive);
    // Starts at 1 to compare neighbours. The camera stands at z = -30 looking along +z, so the dot
    // product is the depth, which may not grow along the list.
    for (size_t i = 1; i < blended; ++i)
        EXPECT_GE(glm::dot(b[i - 1].position - Vec3(0, 0, -30), Vec3(0, 0, 1)),
                  glm::dot(b[i].position - Vec3(0, 0, -30), Vec3(0, 0, 1)))
            << "see-through particles go far to near";
    EXPECT_EQ(RenderSystem::stats().drawCalls, 1) << "blended and added billboards in one draw";

    // Another 240 steps, 4 s: the burst at x = 0 has run out, while the looping smoke around x = 5
    // passes the test for x > 3.
    for (int i = 0; i < 60 * 4; ++i) Step();
    ASSERT_FALSE(Frame().billboards.empty());
    for (const auto& p : Frame().billboards) EXPECT_GT(p.position.x, 3.f) << "only the smoke is left after 4 s";

    smoke->Stop();
    // Stop ends the emission but leaves living particles to finish; 3 s is enough for the last of
    // them.
    for (int i = 0; i < 60 * 3; ++i) Step();
    EXPECT_TRUE(Frame().billboards.empty()) << "stopped smoke fades out";

    boom->Play();
    Step();
    EXPECT_FALSE(Frame().billboards.empty()) << "a pooled effect plays again";
}

TEST_F(RenderSystemTest, ParticlesAreTheSameEveryRunAndLeaveTheGameRandomAlone) {
    // Both the engine and the renderer are reset so that each run starts from the same seed and
    // the same particle state. The number drawn at the end tells whether rendering took any from
    // the game's sequence: one extra draw would shift it.
    auto run = [](bool render) {
        Engine::Reset(5);
        RenderSystem::Reset();
        if (render) {
            RenderSystem::Install();
        } else {
            RenderSystem::Uninstall();
        }
        MakeCamera();
        MakeParticles("Explosion", {0, 0, 0})->Play();
        for (int i = 0; i < 10; ++i) Engine::Step(1.f / 60.f);
        std::vector<Vec3> positions;
        for (const auto& p : RenderSystem::lastFrame().billboards) positions.push_back(p.position);
        return std::make_pair(positions, engine::Random::value());
    };
    const auto a = run(true), b = run(true), quiet = run(false);
    EXPECT_FALSE(a.first.empty());
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, quiet.second) << "drawing must not draw from the game's random sequence";
}

TEST_F(RenderSystemTest, WorldToScreenPointUsesTheViewport) {
    Camera* cam = MakeCamera({0, 0, -10});
    RenderSystem::SetViewport(800, 600);
    const Vec3 centre = RenderSystem::WorldToScreenPoint(*cam, {0, 0, 0});
    EXPECT_NEAR(centre.x, 400.f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    const Vec3 upRight = RenderSystem::WorldToScreenPoint(*cam, {1, 1, 0});
    EXPECT_GT(upRight.x, 400.f);
    EXPECT_GT(upRight.y, 300.f) << "screen y grows upward";
    // At 60 degrees, a point on the top edge of the view at distance 10 sits tan(30°) * 10 up.
    EXPECT_NEAR(RenderSystem::WorldToViewportPoint(*cam, {0, std::tan(glm::radians(30.f)) * 10.f, 0}).y, 1.f, 1e-4f);
    EXPECT_LT(RenderSystem::WorldToScreenPoint(*cam, {0, 0, -20}).z, 0.f) << "behind";
}

TEST_F(RenderSystemTest, AnOrthographicCameraKeepsSizesWhateverTheDistance) {
    Camera* cam = MakeCamera({0, 0, -10});
    // Twice as wide as tall: a half height of 4 gives a half width of 8, the x tested below.
    RenderSystem::SetViewport(800, 400);
    cam->orthographic = true;
    cam->orthographicSize = 4.f;
    for (float z : {0.f, 40.f}) {  // the view's top edge is 4 m up, near or far; its right edge 8 m across
        EXPECT_NEAR(RenderSystem::WorldToViewportPoint(*cam, {0, 4, z}).y, 1.f, 1e-4f) << z;
        EXPECT_NEAR(RenderSystem::WorldToViewportPoint(*cam, {8, 0, z}).x, 1.f, 1e-4f) << z;
    }
    cam->orthographicSize = 2.f;  // a change of size is seen at once, the pose unchanged
    EXPECT_NEAR(RenderSystem::WorldToViewportPoint(*cam, {0, 2, 0}).y, 1.f, 1e-4f);
    cam->orthographic = false;
    EXPECT_NEAR(RenderSystem::WorldToViewportPoint(*cam, {0, std::tan(glm::radians(30.f)) * 10.f, 0}).y, 1.f, 1e-4f);
}

TEST_F(RenderSystemTest, ScreenshotsNeedPixelsSoTheNullRendererDeclines) {
    MakeCamera();
    const auto path =
        std::filesystem::temp_directory_path() / ("overhawk_null_shot_" + std::to_string(::getpid()) + ".png");
    engine::Log::BeginCapture();
    RenderSystem::RequestScreenshot(path.string());
    Step();
    EXPECT_TRUE(engine::Log::Contains("no pixels"));
    engine::Log::EndCapture();
    // A declined request is dropped, so it is not tried again, and logged again, in the next
    // frame.
    EXPECT_FALSE(RenderSystem::HasPendingScreenshot());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RenderSystemTest, ASteadySceneAllocatesNothingPerFrame) {
    if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting needs glibc without sanitizers";
    Camera* cam = MakeCamera();
    AddEffect(cam, "NightVision");
    AddEffect(cam, "ScreenMaterial", "Screen/Scanlines");
    AddEffect(cam, "Glitch");
    MakeLight();
    for (int i = 0; i < 50; ++i) MakeMesh(i % 2 ? "Box" : "Cylinder", {float(i % 10) - 5.f, float(i / 10), 5.f});
    MakeMesh("Box", {0, 0, 2}, {1, 1, 1, 0.4f});
    MakeLine({0, 0, 0}, {0, 0, 10});
    ParticleSystem* smoke = MakeParticles("Smoke", {0, 0, 0});
    smoke->loop = true;
    smoke->Play();
    for (int i = 0; i < 200; ++i) Step();  // warm up: scratch buffers reach their size
    alloc_count::Arm();
    // RenderNow instead of Step: just drawing is measured, and whatever the game update allocates
    // stays out of the count.
    for (int i = 0; i < 60; ++i) RenderSystem::RenderNow();
    EXPECT_EQ(alloc_count::Disarm(), 0);
    // Guards against a pass for the wrong reason: a scene in which nothing was drawn might
    // allocate nothing as well.
    EXPECT_GT(RenderSystem::stats().meshInstances, 40);
}

}  // namespace
}  // namespace render_test
