/*
 * Turns PNG bytes into plain rows of pixels that a test can compare with its input. DecodePng
 * walks the chunks, gathers the compressed data, inflates it in one go and rebuilds the rows from
 * the top down, since a row may depend on the one above. It stops at the first problem it finds
 * and returns with ok false and a short reason in error, so callers test ok before they touch
 * pixels.
 */
#pragma once
// A strict little PNG reader for the tests: 8-bit RGB/RGBA, checks every CRC, inflates with
// zlib and undoes the five row filters.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace render_test {

struct Decoded {
    bool ok = false;
    std::string error;
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;  // rows top first

    // Points at the pixel's first channel inside the vector; x and y must lie within the image.
    const uint8_t* At(int x, int y) const {
        return &pixels[(size_t(y) * size_t(width) + size_t(x)) * size_t(channels)];
    }
};

inline uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

inline Decoded DecodePng(const std::vector<uint8_t>& png) {
    Decoded d;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || !std::equal(kSignature, kSignature + 8, png.begin())) return d.error = "signature", d;
    std::vector<uint8_t> idat;
    bool sawEnd = false;
    // A chunk is its data plus 12 bytes: length, type and CRC take 4 each. Types not handled below
    // are CRC-checked and skipped.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = ReadU32(&png[at]);
        if (at + 12 + length > png.size()) return d.error = "chunk overruns the file", d;
        const std::string type(png.begin() + std::ptrdiff_t(at + 4), png.begin() + std::ptrdiff_t(at + 8));
        const uint8_t* data = &png[at + 8];
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes.
        if (uint32_t(crc32(0L, &png[at + 4], uInt(length + 4))) != ReadU32(data + length))
            return d.error = "crc of " + type, d;
        if (type == "IHDR") {
            d.width = int(ReadU32(data));
            d.height = int(ReadU32(data + 4));
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6)) return d.error = "format", d;
            d.channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so the pieces are joined
            // before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (type == "IEND") {
            sawEnd = true;
        }
        at += 12 + length;
    }
    if (!sawEnd || d.width <= 0) return d.error = "structure", d;
    const size_t stride = size_t(d.width) * size_t(d.channels);
    // Each row has one filter byte ahead of its pixels: 13 RGBA pixels take 1 + 52 bytes.
    std::vector<uint8_t> raw((stride + 1) * size_t(d.height));
    uLongf rawSize = uLongf(raw.size());
    if (uncompress(raw.data(), &rawSize, idat.data(), uLong(idat.size())) != Z_OK || rawSize != raw.size())
        return d.error = "inflate", d;
    d.pixels.resize(stride * size_t(d.height));
    const int bpp = d.channels;
    for (int y = 0; y < d.height; ++y) {
        const uint8_t filter = raw[size_t(y) * (stride + 1)];
        const uint8_t* in = &raw[size_t(y) * (stride + 1) + 1];
        uint8_t* out = &d.pixels[size_t(y) * stride];
        const uint8_t* up = y > 0 ? out - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours come from the decoded output, not the filtered input, and count as 0
            // beyond the left or top edge.
            const int a = i >= size_t(bpp) ? out[i - size_t(bpp)] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= size_t(bpp) ? up[i - size_t(bpp)] : 0;
            int predictor = 0;
            switch (filter) {
                case 0:
                    predictor = 0;
                    break;
                case 1:
                    predictor = a;
                    break;
                case 2:
                    predictor = b;
                    break;
                case 3:
                    predictor = (a + b) / 2;
                    break;
                case 4: {
                    // Picks the neighbour nearest to a + b - c, ties going to a, then b. With a =
                    // 10, b = 20, c = 15, p is 15 and c wins.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default:
                    return d.error = "filter type", d;
            }
            // The sum wraps modulo 256, as the format requires: 250 + 10 gives 4.
            out[i] = uint8_t(in[i] + predictor);
        }
    }
    d.ok = true;
    return d;
}

inline Decoded DecodePngFile(const std::string& path) {
    // A file that can't be opened yields no bytes and so fails with "signature".
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

}  // namespace render_test
