/*
 * Encodes an image as PNG in memory, then writes it to disk. EncodePng filters the rows from top
 * to bottom into one buffer, deflates that with zlib and wraps the result in chunks. WritePng puts
 * the bytes in a temporary file beside the target and renames it, so a failed write leaves an
 * earlier file at that path as it was.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Most significant byte first, as PNG wants its integers: 0x01020304 goes out as 01 02 03 04.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutU32(out, uint32_t(size));
    // The CRC covers the type and the data but not the length, so the start is taken after the
    // length and 4 is added to the size.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutU32(out, uint32_t(crc32(0L, out.data() + start, uInt(size + 4))));
}

// Picks whichever of a, b and c lies nearest to a + b - c. Ties go to a, then b, an order decoders
// repeat. With 10, 20 and 12, p is 18, the distances are 8, 2 and 6, and b wins.
uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Each row gets the filter with the smallest sum of magnitudes, the usual cheap choice.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes, int bpp, std::vector<uint8_t>& out,
               std::vector<uint8_t>& scratch) {
    uint64_t bestCost = UINT64_MAX;
    uint8_t bestType = 0;
    // One slot per filter type, so the winner is copied without filtering again.
    scratch.resize(bytes * 5);
    for (uint8_t type = 0; type < 5; ++type) {
        if (type == 3) continue;  // Average rarely wins on rendered images
        uint8_t* f = scratch.data() + bytes * type;
        uint64_t cost = 0;
        for (size_t i = 0; i < bytes; ++i) {
            // Neighbours outside the image count as 0; stepping back bpp bytes compares like
            // channels.
            const int a = i >= size_t(bpp) ? row[i - size_t(bpp)] : 0;
            const int b = above ? above[i] : 0;
            const int c = (above && i >= size_t(bpp)) ? above[i - size_t(bpp)] : 0;
            uint8_t v = row[i];
            if (type == 1) v = uint8_t(v - a);
            if (type == 2) v = uint8_t(v - b);
            if (type == 4) v = uint8_t(v - Paeth(a, b, c));
            f[i] = v;
            // Read as signed, 255 is -1 and costs 1, so small differences either way are cheap.
            cost += uint64_t(std::abs(int(int8_t(v))));
        }
        if (cost < bestCost) {
            bestCost = cost;
            bestType = type;
        }
    }
    out.push_back(bestType);
    const uint8_t* f = scratch.data() + bytes * bestType;
    out.insert(out.end(), f, f + bytes);
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngImage& image) {
    if (!image.pixels || image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4))
        return {};
    const size_t rowBytes = size_t(image.width) * size_t(image.channels);
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * size_t(image.height));
    std::vector<uint8_t> scratch;
    const uint8_t* previous = nullptr;
    for (int y = 0; y < image.height; ++y) {
        const int source = image.bottomUp ? image.height - 1 - y : y;
        const uint8_t* row = image.pixels + size_t(source) * rowBytes;
        FilterRow(row, previous, rowBytes, image.channels, raw, scratch);
        // The next row is predicted from these unfiltered bytes, in output order.
        previous = row;
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6) != Z_OK) return {};

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, uint32_t(image.width));
    PutU32(header, uint32_t(image.height));
    header.insert(header.end(), {8, uint8_t(image.channels == 4 ? 6 : 2), 0, 0, 0});
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", packed.data(), packedSize);
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

bool WritePng(const std::string& path, const PngImage& image) {
    const std::vector<uint8_t> png = EncodePng(image);
    if (png.empty()) {
        Log::Error("Screenshot {}: nothing to write ({} x {})", path, image.width, image.height);
        return false;
    }
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        if (!out.good()) {
            Log::Error("Screenshot {}: cannot write the file", path);
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("Screenshot {}: {}", path, ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
