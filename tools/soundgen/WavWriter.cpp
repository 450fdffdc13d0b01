/*
 * Writes a 44-byte header and then the samples, shifting out each number low byte first so the
 * file does not depend on the host's byte order.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace soundgen {
namespace {

void U32(std::ofstream& o, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    o.write(b, 4);
}
void U16(std::ofstream& o, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    o.write(b, 2);
}

}  // namespace

bool WriteWav(const std::string& path, const Buffer& samples, int rate) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    const auto bytes = uint32_t(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file.
    U32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    U32(o, 16);
    U16(o, 1);  // PCM
    U16(o, 1);  // mono
    U32(o, uint32_t(rate));
    U32(o, uint32_t(rate) * 2);
    U16(o, 2);
    U16(o, 16);
    o.write("data", 4);
    U32(o, bytes);
    for (float s : samples) {
        // Clamping comes first because a louder sample would overflow 16 bits.
        const auto v = int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        U16(o, uint16_t(v));
    }
    return bool(o);
}

}  // namespace soundgen
