#pragma once
// Per-install tokens: random, shown to the client once, kept only as a hash.

#include <string>
#include <string_view>

namespace server {

std::string NewToken();                                 // 32 random bytes, hex
std::string HashToken(std::string_view token);          // SHA-256, hex
bool SameHash(std::string_view a, std::string_view b);  // constant time for equal lengths

}  // namespace server
