// Real drawing through GL. Needs a display: run under `xvfb-run -a` (CTest's render_gl_on_xvfb
// does); without one, or without a usable GL context, the tests skip. OVERHAWK_KEEP_SHOTS=DIR
// keeps each test's last screenshot there, named after the test.

#include "GlFixture.h"

namespace render_test {
namespace {

// The box is lit by a sun, so its exact shade is not fixed. The checks therefore compare channels
// within a pixel rather than expecting set values.
TEST_F(GlRender, ARedBoxShowsInTheScreenshotOverTheSky) {
    MakeCamera({0, 0, -4});
    MakeLight({40, 20, 0});
    MakeMesh("Box", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 0, Vec3(1.5f));
    const Decoded d = Shoot();
    // These two stop the test on a wrong size, because the samples below are placed by kW and kH
    // and would land on other parts of the picture.
    ASSERT_EQ(d.width, kW);
    ASSERT_EQ(d.height, kH);
    const Rgb centre = At(d, kW / 2, kH / 2);
    // The added 20 keeps a black or nearly black pixel from passing: with green at 0, red must
    // still be over 20.
    EXPECT_GT(centre.r, 2 * centre.g + 20) << "the box is red";
    EXPECT_GT(centre.r, 2 * centre.b + 20);
    const Rgb corner = At(d, 2, 2);
    EXPECT_GT(corner.b, corner.r) << "the sky is blue-grey";
    EXPECT_GE(DistinctColours(d), 2);
    EXPECT_EQ(RenderSystem::stats().drawCalls, 3);  // the box, the box into the sun's shadow map, the sky
}

TEST_F(GlRender, ASingleSidedQuadShowsFromTheFrontOnly) {
    MakeCamera({0, 0, -4});
    MeshRenderer* quad = MakeMesh("Quad", {0, 0, 0}, {0.1f, 0.9f, 0.1f, 1}, 0, Vec3(3.f));
    // No light is made here. The unlit shader gives the quad's own colour, 0.9 * 255 or about 229
    // in green, which clears the 200 limit below.
    quad->material()->shader = "Unlit/Color";
    Rgb front = At(Shoot(), kW / 2, kH / 2);
    EXPECT_GT(front.g, 200) << "the quad faces -Z, toward the camera";
    // A half turn about the vertical axis leaves the quad covering the same pixels, so only its
    // facing differs between the two shots.
    quad->transform().SetEulerAngles({0, 180, 0});
    Rgb back = At(Shoot(), kW / 2, kH / 2);
    EXPECT_LT(back.g, 200) << "its back is culled";
}

TEST_F(GlRender, NightVisionShowsHeatInsideACircularScope) {
    Camera* cam = MakeCamera({0, 0, -8});
    MakeLight();
    MakeMesh("Box", {-1.2f, 0, 0}, {0.3f, 0.3f, 0.3f, 1}, 1.f);  // a hot engine
    MakeMesh("Box", {1.2f, 0, 0}, {0.3f, 0.3f, 0.3f, 1}, 0.f);   // a cold rock, same colour
    AddEffect(cam, "NightVision");
    const Decoded d = Shoot();
    auto luma = [](Rgb c) { return c.r + c.g + c.b; };
    // Columns 122 and 198 lie equally far from the centre, so darkening towards the scope's rim
    // weighs on both boxes alike and the difference comes from heat.
    const int hot = luma(At(d, kW / 2 - 38, kH / 2)), cold = luma(At(d, kW / 2 + 38, kH / 2));
    EXPECT_GT(hot, cold + 150) << "hot reads bright, cold dark, whatever their colour";
    const Rgb corner = At(d, 3, 3);
    EXPECT_LT(luma(corner), 10) << "outside the scope is black";
    const Rgb mid = At(d, kW / 2, kH / 2 + 40);
    EXPECT_GE(mid.g, mid.r) << "a green cast";
}

TEST_F(GlRender, AGlitchOverNightVisionDrawsInOnePassAndKeepsTheThermalLook) {
    Camera* cam = MakeCamera({0, 0, -8});
    MakeMesh("Box", {-1.2f, 0, 0}, {0.3f, 0.3f, 0.3f, 1}, 1.f);
    MakeMesh("Box", {1.2f, 0, 0}, {0.3f, 0.3f, 0.3f, 1}, 0.f);
    AddEffect(cam, "NightVision");
    AddEffect(cam, "Glitch");
    const Decoded d = Shoot();
    // The two counters together show the merge: both effects are counted as passes, yet only one
    // full-screen draw was made for them.
    EXPECT_EQ(RenderSystem::stats().screenPasses, 2);
    EXPECT_EQ(RenderSystem::stats().screenDraws, 1);
    auto luma = [](Rgb c) { return c.r + c.g + c.b; };
    EXPECT_GT(luma(At(d, kW / 2 - 38, kH / 2)), luma(At(d, kW / 2 + 38, kH / 2)) + 100) << "hot still reads bright";
    EXPECT_LT(luma(At(d, 3, kH / 2)), 40) << "the scope's outside stays dark";
}

TEST_F(GlRender, TheDronesVignetteIsDrawnByTheVisionPassBeforeIt) {
    auto shoot = [this](bool vignette) {
        // Each shot starts from an empty world; otherwise the second would also hold the first
        // one's camera, box and effect.
        Engine::Reset(3);
        Camera* cam = MakeCamera({0, 0, -4});
        MakeMesh("Box", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 0, Vec3(1.5f))->material()->shader = "Unlit/Color";
        AddEffect(cam, "GrayScale");
        if (vignette) AddEffect(cam, "ScreenMaterial", "Screen/Vignette");
        return Shoot();
    };
    // The vignetted shot has to come last, since the counters checked below describe the latest
    // frame.
    const Decoded plain = shoot(false);
    const Decoded d = shoot(true);
    EXPECT_EQ(RenderSystem::stats().screenPasses, 2);
    EXPECT_EQ(RenderSystem::stats().screenDraws, 1);
    // Multiplying before dividing matters in whole numbers: 320 * 15 / 100 is column 48, while 15
    // / 100 taken first would be 0.
    const Rgb centre = At(d, kW / 2, kH / 2), side = At(d, kW * 15 / 100, kH / 2);
    EXPECT_TRUE(centre.r == centre.g && centre.g == centre.b) << "still gray";
    EXPECT_NEAR(centre.r, At(plain, kW / 2, kH / 2).r, 1) << "the middle keeps its brightness";
    EXPECT_LT(side.r + 30, At(plain, kW * 15 / 100, kH / 2).r) << "the sides darken";
}

TEST_F(GlRender, TheOverlayCameraDrawsItsLayerOverTheProcessedImage) {
    Camera* cam = MakeCamera({0, 0, -8});
    AddEffect(cam, "NightVision");
    // This second camera stands where the first does but carries no effect, so the marker is seen
    // in place and unprocessed.
    MakeCamera({0, 0, -8}, {0, 0, 0}, 1, "Untagged");
    MeshRenderer* marker = MakeMesh("Quad", {0, 0, 0}, {1, 0, 0, 1}, 0, Vec3(2.f));
    marker->material()->shader = "Unlit/Color";
    marker->gameObject()->SetLayer(5);  // UI
    const Decoded d = Shoot();
    const Rgb centre = At(d, kW / 2, kH / 2);
    EXPECT_GT(centre.r, 200) << "the marker keeps its own colour";
    EXPECT_LT(centre.g, 40) << "night vision does not touch the overlay";
}

TEST_F(GlRender, EveryScreenPassDraws) {
    struct Case {
        const char* effect;
        const char* material;
        // A plain function pointer, so the lambdas in the table can't capture anything; all they
        // judge by is the two sampled pixels.
        bool (*check)(Rgb centre, Rgb corner);
    };
    // The unprocessed box is about (230, 26, 26). Monitor's limit of 150 on red minus green
    // therefore fails on the raw 204 and passes only if the effect has toned the colour down.
    // Glitch and Scanlines ask only that the box still shows, and the pass count in the loop
    // covers the rest.
    const Case cases[] = {
        {"GrayScale", "", [](Rgb c, Rgb k) { return c.r == c.g && c.g == c.b && k.r == k.b; }},
        {"Glitch", "", [](Rgb c, Rgb) { return c.r > c.g; }},
        {"ScreenMaterial", "Screen/Monitor", [](Rgb c, Rgb k) { return c.r > c.g && c.r - c.g < 150 && k.b < 150; }},
        {"ScreenMaterial", "Screen/Vignette", [](Rgb c, Rgb k) { return c.r > 100 && k.b < 120; }},
        {"ScreenMaterial", "Screen/Scanlines", [](Rgb c, Rgb) { return c.r > 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.effect) + " " + c.material);
        Engine::Reset(3);
        Camera* cam = MakeCamera({0, 0, -4});
        MakeMesh("Box", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 0, Vec3(1.5f))->material()->shader = "Unlit/Color";
        AddEffect(cam, c.effect, c.material);
        const Decoded d = Shoot();
        EXPECT_EQ(RenderSystem::stats().screenPasses, 1);
        const Rgb centre = At(d, kW / 2, kH / 2), corner = At(d, 2, 2);
        EXPECT_TRUE(c.check(centre, corner)) << centre.r << "," << centre.g << "," << centre.b;
    }
}

TEST_F(GlRender, TheLaserLineAndAnExplosionAreDrawn) {
    MakeCamera({0, 0, -10});
    MakeLine({-20, 0, 0}, {20, 0, 0}, {1, 0, 0, 1}, 0.3f);
    ParticleSystem* boom = MakeParticles("Explosion", {0, 3, 0});
    boom->Play();
    const Decoded d = Shoot();
    const Rgb beam = At(d, kW / 4, kH / 2);
    EXPECT_GT(beam.r, beam.b + 60) << "the beam crosses the view";
    int fiery = 0;
    // Here y counts up from the bottom and is flipped for At: 130 becomes row 109, ten or so above
    // the beam at row 120, so the red beam itself isn't counted as fire.
    for (int y = kH / 2 + 10; y < kH; y += 2)
        for (int x = kW / 3; x < 2 * kW / 3; x += 2) {
            const Rgb p = At(d, x, d.height - 1 - y);
            // The comparison adds 0 or 1. The last condition turns away neutral white: (255, 255,
            // 255) fails, (255, 240, 200) counts.
            fiery += p.r > 200 && p.r >= p.g && p.g >= p.b && p.r > p.b;  // warm to white-hot
        }
    EXPECT_GT(fiery, 20) << "the fire ball above the line";
    EXPECT_EQ(RenderSystem::stats().drawCalls, 1);  // the lines and the fire in one draw
}

TEST_F(GlRender, ASmokeLinesTextureScrollsWithItsOffsetAndAPlainBeamIgnoresIt) {
    MakeCamera({0, 0, -10});
    // The whole strip, one unit of texture, in view.
    LineRenderer* line = MakeLine({-6, 0, 0}, {6, 0, 0}, {1, 1, 1, 1}, 2.f);
    // The red channel along the line's middle row.
    auto row = [&] {
        // Every call draws a new frame with the line's current settings, so a change to the line
        // shows in the next row().
        const Decoded d = Shoot();
        std::vector<int> r;
        for (int x = kW / 8; x < kW - kW / 8; x += 2) r.push_back(At(d, x, kH / 2).r);
        return r;
    };
    auto difference = [](const std::vector<int>& a, const std::vector<int>& b) {
        int most = 0;
        // Indexing b by a's length is sound because row() always takes the same 120 columns, 40 to
        // 278 in steps of two.
        for (size_t i = 0; i < a.size(); ++i) most = std::max(most, std::abs(a[i] - b[i]));
        return most;
    };
    const std::vector<int> plain = row();
    line->textureOffset = {-0.37f, 0.f};
    EXPECT_EQ(row(), plain) << "a plain beam has no texture to move";

    line->texture = engine::LineTexture::Smoke;
    // The offset goes back to zero first, so that this row is the unshifted reference for both
    // comparisons below.
    line->textureOffset = {0.f, 0.f};
    const std::vector<int> smoke = row();
    EXPECT_GT(*std::max_element(smoke.begin(), smoke.end()) - *std::min_element(smoke.begin(), smoke.end()), 40)
        << "puffs along the line";
    line->textureOffset = {-0.37f, 0.f};
    EXPECT_GT(difference(row(), smoke), 40) << "the offset moves them";
    // The texture repeats every whole unit, so -1 must look like 0. The tolerance of 3 leaves room
    // for rounding.
    line->textureOffset = {-1.f, 0.f};
    EXPECT_LE(difference(row(), smoke), 3) << "a whole unit brings the same picture back";
}

TEST_F(GlRender, AScreenOverThePixelBudgetGetsTheSceneScaledUpAndItsOwnSize) {
    Camera* cam = MakeCamera({0, 0, -4});
    MakeMesh("Box", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 0, Vec3(1.5f))->material()->shader = "Unlit/Color";
    AddEffect(cam, "GrayScale");
    RenderSystem::SetViewport(400, 300);
    // The budget is 30,000 pixels against the viewport's 120,000, a quarter of the area, so the
    // scene can't be drawn at full size.
    RenderSystem::SetScenePixelBudget(200 * 150);
    const Decoded d = Shoot();
    // Put back before the checks, as the budget belongs to the shared RenderSystem and not to this
    // test's world.
    RenderSystem::SetScenePixelBudget(0);
    EXPECT_EQ(d.width, 400);
    EXPECT_EQ(d.height, 300);
    const Rgb centre = At(d, 200, 150), corner = At(d, 2, 2);
    EXPECT_EQ(centre.r, centre.g) << "the gray scale pass ran";
    EXPECT_NE(centre.r, corner.r) << "the box fills the middle of the whole image";
}

TEST_F(GlRender, ResizingTheViewportResizesTheImage) {
    MakeCamera();
    // Nothing needs restoring afterwards: SetUp sets the viewport to kW by kH before each test.
    RenderSystem::SetViewport(200, 100);
    const Decoded d = Shoot();
    EXPECT_EQ(d.width, 200);
    EXPECT_EQ(d.height, 100);
}

}  // namespace
}  // namespace render_test
