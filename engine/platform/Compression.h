#pragma once
// gzip (RFC 1952, one member) and Base64 (RFC 4648, standard alphabet, padded, no line breaks),
// for the compressed copy of a save file that travels to and from the back end.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// False with the reason on failure.
bool GzipCompress(std::string_view in, std::string& out, std::string& error);
// Refuses output beyond `maxOut` bytes (a small download must not grow without bound).
bool GzipDecompress(std::string_view in, std::string& out, size_t maxOut, std::string& error);

std::string Base64Encode(std::string_view in);
// Nothing when the text is not padded standard Base64.
std::optional<std::string> Base64Decode(std::string_view in);

}  // namespace engine
