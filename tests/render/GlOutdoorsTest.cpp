// The outdoors through real GL (under xvfb-run, like GlRenderTest): the sun's shadow, the sky
// above the horizon, ground that is not flat and has detail close up, and an explosion's flash.

#include "GlFixture.h"

namespace render_test {
namespace {

int Luma(Rgb c) {
    return c.r + c.g + c.b;
}

class GlOutdoors : public GlRender {
protected:
    // The pixel where a world point shows (rows counted from the top, as the PNG stores them).
    static Rgb Seen(const Decoded& d, const Camera& camera, const Vec3& world) {
        const Vec3 p = RenderSystem::WorldToScreenPoint(camera, world);
        return At(d, int(p.x), d.height - 1 - int(p.y));
    }
    // Mean brightness of a small square of pixels around where a world point shows.
    static double Around(const Decoded& d, const Camera& camera, const Vec3& world) {
        const Vec3 p = RenderSystem::WorldToScreenPoint(camera, world);
        double sum = 0;
        int n = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx, ++n) sum += Luma(At(d, int(p.x) + dx, d.height - 1 - (int(p.y) + dy)));
        return sum / n;
    }
};

MeshRenderer* Ground(const char* shader = "Mobile/Diffuse", float size = 60.f) {
    MeshRenderer* g = MakeMesh("Box", {0, -0.1f, 0}, {0.55f, 0.5f, 0.42f, 1}, 0, {size, 0.2f, size});
    g->material()->shader = shader;
    return g;
}

Camera* LookingDown(float height = 30.f) {
    return MakeCamera({0, height, 0}, {90, 0, 0});
}

TEST_F(GlOutdoors, TheSunsShadowFallsOnTheSideAwayFromIt) {
    struct Case {
        float yaw;  // the sun shines towards +X (yaw 90) or towards -X (yaw -90)
        float away;
    };
    for (const Case c : {Case{90, 1}, Case{-90, -1}}) {
        SCOPED_TRACE(c.yaw);
        Engine::Reset(3);
        Camera* cam = LookingDown();
        Light* sun = MakeLight({50, c.yaw, 0});
        Ground();
        MakeMesh("Box", {0, 3, 0}, {0.6f, 0.6f, 0.6f, 1}, 0, {1.5f, 6, 1.5f});  // a tower
        Decoded d = Shoot();
        const double shaded = Around(d, *cam, {3.f * c.away, 0, 0}), lit = Around(d, *cam, {-3.f * c.away, 0, 0});
        EXPECT_LT(shaded, lit * 0.75) << "the ground behind the tower, seen from the sun, is in its shadow";
        EXPECT_NEAR(Around(d, *cam, {0, 0, 4}), lit, lit * 0.05) << "beside it the ground is lit";
        EXPECT_GT(RenderSystem::stats().shadowDraws, 0);

        sun->shadows = false;
        d = Shoot();
        EXPECT_NEAR(Around(d, *cam, {3.f * c.away, 0, 0}), Around(d, *cam, {-3.f * c.away, 0, 0}), 3.0)
            << "a sun without shadows lights both sides alike";
        EXPECT_EQ(RenderSystem::stats().shadowDraws, 0);
    }
}

TEST_F(GlOutdoors, TheSkyFillsWhatTheGroundLeavesAboveAHillyHorizon) {
    Camera* cam = MakeCamera({0, 3, 0});  // level, looking north
    cam->farClipPlane = 1000;
    MakeLight({40, 0, 0});  // shining the way the camera looks: the sun is behind it
    // Flat ground, with a hill on the left half of the view.
    constexpr int n = 41;
    std::vector<float> heights(n * n, 0.f);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float dx = float(x - 14), dz = float(z - 15);
            heights[size_t(z * n + x)] = std::max(0.f, 60.f - 1.5f * (dx * dx + dz * dz));
        }
    auto* terrain = GameObject::Create("Terrain")->AddComponent<engine::TerrainRenderer>();
    terrain->transform().SetPosition({-400, 0, -100});
    terrain->SetHeights(n, n, {20, 20}, heights);
    engine::Material soil;
    soil.shader = "Nature/Terrain";
    soil.color = {0.5f, 0.45f, 0.35f, 1};
    terrain->SetMaterial(soil);
    const Decoded d = Shoot();

    const int plain = kW - 20, horizon = kH / 2;
    const Rgb zenith = At(d, plain, 2), low = At(d, plain, horizon - 12), ground = At(d, plain, horizon + 40);
    EXPECT_GT(zenith.b, zenith.r + 30) << "blue overhead";
    EXPECT_GT(Luma(low), Luma(zenith) + 40) << "paler towards the horizon (haze)";
    EXPECT_GT(low.b, ground.b + 30) << "the ground below the horizon is not sky";
    // Down the column over the hill's top, the first row that stops matching the sky in the
    // mirrored column over the plain.
    const int hill = int(RenderSystem::WorldToScreenPoint(*cam, {-120, 60, 200}).x);
    ASSERT_LT(hill, kW / 2);
    int y = 0;
    while (y < horizon && std::abs(Luma(At(d, hill, y)) - Luma(At(d, kW - 1 - hill, y))) < 15) ++y;
    EXPECT_LT(y, horizon - 15) << "the hill stands up into the sky";
    EXPECT_GT(y, 10) << "with sky above it";
    EXPECT_EQ(RenderSystem::lastFrame().drawSky, true);
}

TEST_F(GlOutdoors, GroundDetailShowsCloseUpAndUnderZoomWhereAPlainSurfaceIsFlat) {
    // The spread of brightness over the middle of the view.
    auto spread = [&](const Decoded& d) {
        int lo = 1000, hi = 0;
        for (int y = kH / 2 - 30; y < kH / 2 + 30; y += 3)
            for (int x = kW / 2 - 40; x < kW / 2 + 40; x += 3) {
                lo = std::min(lo, Luma(At(d, x, y)));
                hi = std::max(hi, Luma(At(d, x, y)));
            }
        return hi - lo;
    };
    struct Case {
        const char* shader;
        float fieldOfView;
        bool detailed;
    };
    for (const Case c : {Case{"Mobile/Diffuse", 60, false}, Case{"Nature/Terrain", 60, true},
                         Case{"Nature/Terrain", 4, true}, Case{"Nature/Road", 4, true}}) {
        SCOPED_TRACE(std::string(c.shader) + " at " + std::to_string(int(c.fieldOfView)) + " degrees");
        Engine::Reset(3);
        Camera* cam = LookingDown(20);
        cam->fieldOfView = c.fieldOfView;
        Light* sun = MakeLight();
        sun->shadows = false;
        Ground(c.shader, 400);
        const int s = spread(Shoot());
        if (c.detailed)
            EXPECT_GT(s, 30);
        else
            EXPECT_LT(s, 6);
    }
}

TEST_F(GlOutdoors, AGrayScaleFramesDetailOnlyInsideItsFrameAndCountsThePlainGroundsDraw) {
    // The spread of brightness over a band of rows (counted from the top) across the middle.
    auto spread = [&](const Decoded& d, int top, int bottom) {
        int lo = 1000, hi = 0;
        for (int y = top; y < bottom; y += 2)
            for (int x = kW / 2 - 60; x < kW / 2 + 60; x += 3) {
                lo = std::min(lo, Luma(At(d, x, y)));
                hi = std::max(hi, Luma(At(d, x, y)));
            }
        return std::pair(lo, hi - lo);
    };
    auto shoot = [&](const char* shader) {
        Engine::Reset(3);
        Camera* cam = LookingDown(20);
        AddEffect(cam, "GrayScale");  // its frame: the middle 80 % of the screen's height
        MakeLight()->shadows = false;
        Ground(shader, 400);
        return Shoot();
    };
    const Decoded plain = shoot("Mobile/Diffuse");
    const int plainDraws = RenderSystem::stats().drawCalls;
    const Decoded d = shoot("Nature/Terrain");
    EXPECT_EQ(RenderSystem::stats().drawCalls, plainDraws + 1) << "the ground outside the frame: one draw more";
    EXPECT_GT(spread(d, kH / 2 - 30, kH / 2 + 30).second, 30) << "inside the frame the ground has its detail";
    const auto [outsideLow, outsideSpread] = spread(d, 2, kH / 10 - 4);
    EXPECT_LT(outsideSpread, 4) << "outside it (dimmed) the ground is plain";
    EXPECT_GT(outsideLow, spread(plain, 2, kH / 10 - 4).first / 2) << "but drawn";
}

TEST_F(GlOutdoors, AnExplosionsFlashLightsTheGroundAroundItForAMoment) {
    Camera* cam = LookingDown();
    MakeLight()->intensity = 0.3f;  // dusk, so the flash shows
    Ground();
    Decoded d = Shoot();
    const double before = Around(d, *cam, {0, 0, 0}), beforeFar = Around(d, *cam, {20, 0, 0});

    GameObject* blast = GameObject::Create("Blast");
    blast->transform().SetPosition({0, 1.5f, 0});
    Light* flash = blast->AddComponent<Light>();
    flash->color = {1, 0.7f, 0.4f, 1};
    flash->intensity = 3;
    flash->range = 12;
    flash->flashSeconds = 0.5f;
    d = Shoot();
    EXPECT_GT(Around(d, *cam, {0, 0, 0}), before + 60) << "the ground under the blast lights up";
    EXPECT_NEAR(Around(d, *cam, {20, 0, 0}), beforeFar, 1) << "beyond its reach nothing changes";
    const Rgb warm = Seen(d, *cam, {0, 0, 0});
    EXPECT_GT(warm.r, warm.b + 40) << "in the flash's own colour";

    for (int i = 0; i < 36; ++i) Engine::Step(1.f / 60.f);
    EXPECT_NEAR(Around(Shoot(), *cam, {0, 0, 0}), before, 3) << "the flash is over";
    blast->SetActive(false);
    blast->SetActive(true);  // a pooled explosion used again flashes again
    EXPECT_GT(Around(Shoot(), *cam, {0, 0, 0}), before + 60);
}

}  // namespace
}  // namespace render_test
