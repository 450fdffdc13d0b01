/*
 * Feeds known pixels to the encoder and reads the result back through the tests' own decoder, so
 * the two must agree on every byte. Pattern makes the input, DecodePng checks the structure, and
 * the rows are then compared one at a time. The second case covers refused images and writing to
 * disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "PngDecode.h"
#include "engine/render/PngWriter.h"

namespace {

// Smooth ramps, flat runs and noise, so every filter gets chosen somewhere.
std::vector<uint8_t> Pattern(int w, int h, int channels) {
    std::vector<uint8_t> p(size_t(w * h * channels));
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                noise = noise * 1664525u + 1013904223u;
                // Three bands: with h = 9, rows 0-2 ramp, 3-5 are flat and 6-8 are noise. With h =
                // 1 both limits are 0, so the lone pixel is noise.
                uint8_t v = y < h / 3       ? uint8_t(x * 7 + c * 50)
                            : y < 2 * h / 3 ? uint8_t(200 + c)
                                            : uint8_t(noise >> 24);
                p[size_t((y * w + x) * channels + c)] = v;
            }
    return p;
}

TEST(PngWriter, RoundTripsThroughInflateForRgbRgbaAndBottomUpRows) {
    struct Case {
        int w, h, channels;
        bool bottomUp;
    };
    for (const Case& c : {Case{13, 9, 4, false}, Case{7, 5, 3, false}, Case{1, 1, 4, false}, Case{16, 6, 4, true}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " channels " << c.channels << " bottomUp "
                                        << c.bottomUp);
        const std::vector<uint8_t> pixels = Pattern(c.w, c.h, c.channels);
        const auto png = engine::EncodePng({c.w, c.h, c.channels, pixels.data(), c.bottomUp});
        const render_test::Decoded d = render_test::DecodePng(png);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.width, c.w);
        EXPECT_EQ(d.height, c.h);
        EXPECT_EQ(d.channels, c.channels);
        const size_t row = size_t(c.w * c.channels);
        for (int y = 0; y < c.h; ++y) {
            // Decoded rows are top first, so with bottomUp and h = 6 decoded row 0 must equal
            // source row 5.
            const int source = c.bottomUp ? c.h - 1 - y : y;
            ASSERT_TRUE(std::equal(d.pixels.begin() + std::ptrdiff_t(size_t(y) * row),
                                   d.pixels.begin() + std::ptrdiff_t(size_t(y + 1) * row),
                                   pixels.begin() + std::ptrdiff_t(size_t(source) * row)))
                << "row " << y;
        }
    }
}

TEST(PngWriter, RefusesUnusableImagesAndWritesFilesWhole) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    // Zero width, two channels and null pixels must each give an empty result.
    EXPECT_TRUE(engine::EncodePng({0, 1, 4, pixel}).empty());
    EXPECT_TRUE(engine::EncodePng({1, 1, 2, pixel}).empty());
    EXPECT_TRUE(engine::EncodePng({1, 1, 4, nullptr}).empty());

    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("overhawk_png_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "one.png").string();
    ASSERT_TRUE(engine::WritePng(path, {1, 1, 4, pixel}));
    const render_test::Decoded d = render_test::DecodePngFile(path);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.At(0, 0)[2], 3);
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // A missing parent directory is reported as a failure, not created.
    EXPECT_FALSE(engine::WritePng((dir / "missing" / "x.png").string(), {1, 1, 4, pixel}));
    std::filesystem::remove_all(dir);
}

}  // namespace
