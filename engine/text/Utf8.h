#pragma once
// UTF-8 <-> UTF-32 for the text pipeline. Malformed input never stops decoding: each bad
// sequence becomes U+FFFD, so strings from files or the network cannot break layout.

#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Appends the code points of `utf8` to `out`.
void AppendUtf32(std::string_view utf8, std::u32string& out);
std::u32string ToUtf32(std::string_view utf8);

void AppendUtf8(char32_t cp, std::string& out);
std::string ToUtf8(std::u32string_view text);

}  // namespace engine
