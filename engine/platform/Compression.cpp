/*
 * Packs bytes into a single gzip member with zlib and unpacks them again, and turns bytes into
 * Base64 text and back. The functions share nothing but the constants below, so calls are
 * independent of each other. The gzip pair reports failure through a bool and an error text, while
 * the Base64 decoder returns an empty optional.
 */
#include "engine/platform/Compression.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kGzipWindow = 15 + 16;  // zlib's way of asking for a gzip wrapper

}  // namespace

bool GzipCompress(std::string_view in, std::string& out, std::string& error) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        error = "the compressor cannot start";
        return false;
    }
    // deflateBound gives the worst-case size for this stream, so a single deflate call with
    // Z_FINISH can complete. That is why there is no loop and any result but Z_STREAM_END is a
    // failure.
    out.resize(deflateBound(&z, uLong(in.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const size_t produced = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END) {
        error = std::string("compression failed: ") + (z.msg ? z.msg : "no room");
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}

bool GzipDecompress(std::string_view in, std::string& out, size_t maxOut, std::string& error) {
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK) {
        error = "the decompressor cannot start";
        return false;
    }
    out.clear();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    std::array<char, 16384> buf;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buf.data());
        z.avail_out = uInt(buf.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            error = std::string("not gzip data: ") + (z.msg ? z.msg : (rc == Z_BUF_ERROR ? "cut short" : "damaged"));
            inflateEnd(&z);
            return false;
        }
        // avail_out is what inflate left unused, so the difference is what this round produced.
        out.append(buf.data(), buf.size() - z.avail_out);
        // Checked after each append, so out passes the limit by at most one buffer before the call
        // fails. Exactly maxOut bytes are accepted. On failure out keeps what was unpacked so far.
        if (out.size() > maxOut) {
            error = "the content grows beyond " + std::to_string(maxOut) + " bytes";
            inflateEnd(&z);
            return false;
        }
        // All input is used and inflate still had room, so it has nothing more to give and the end
        // marker never came. A full buffer instead means output may be pending, so the loop goes
        // on.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            error = "not gzip data: cut short";
            inflateEnd(&z);
            return false;
        }
    }
    // inflate stops at the end of the first member, so a second member appended to it also counts
    // as trailing bytes.
    const bool trailing = z.avail_in != 0;
    inflateEnd(&z);
    if (trailing) {
        error = "bytes after the gzip member";
        return false;
    }
    return true;
}

std::string Base64Encode(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        // The uint8_t casts stop a negative char from sign-extending over the neighbouring bytes.
        const uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 | uint8_t(in[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes remain. For "M" (77), v >> 18 is 19 and the next six bits are 16, giving
    // "TQ==".
    if (i < in.size()) {
        uint32_t v = uint32_t(uint8_t(in[i])) << 16;
        if (i + 1 < in.size()) v |= uint32_t(uint8_t(in[i + 1])) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < in.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view in) {
    if (in.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(in.size() / 4 * 3);
    for (size_t i = 0; i < in.size(); i += 4) {
        const bool last = i + 4 == in.size();
        // Padding counts only in the last group; elsewhere '=' fails in value().
        const int pad = last ? (in[i + 3] == '=') + (in[i + 2] == '=') : 0;
        // Rejects '=' followed by another character, as in "TQ=A".
        if (pad == 1 && in[i + 2] == '=') return std::nullopt;
        int v[4];
        for (int k = 0; k < 4 - pad; ++k)
            if ((v[k] = value(in[i + size_t(k)])) < 0) return std::nullopt;
        for (int k = 4 - pad; k < 4; ++k) v[k] = 0;
        // "TQ==" gives 19, 16, 0, 0, and n >> 16 is 77 again.
        const uint32_t n = uint32_t(v[0]) << 18 | uint32_t(v[1]) << 12 | uint32_t(v[2]) << 6 | uint32_t(v[3]);
        out += char(n >> 16);
        if (pad < 2) out += char((n >> 8) & 0xff);
        if (pad < 1) out += char(n & 0xff);
    }
    return out;
}

}  // namespace engine
