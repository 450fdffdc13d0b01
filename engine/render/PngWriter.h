#pragma once
// A small PNG encoder for screenshots: 8-bit RGB or RGBA, rows top first.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PngImage {
    int width = 0, height = 0;
    int channels = 4;                 // 3 (RGB) or 4 (RGBA)
    const uint8_t* pixels = nullptr;  // width * channels bytes per row
    bool bottomUp = false;            // rows stored bottom first, as GL reads them back
};

// Empty when the image is unusable (no pixels, a size of 0, other channel counts).
std::vector<uint8_t> EncodePng(const PngImage& image);
// Writes through a temporary file renamed into place; false (and logs) when it cannot.
bool WritePng(const std::string& path, const PngImage& image);

}  // namespace engine
