// The game's reading of a back-end answer (the response envelope with its player record).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/BackendRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto e = protocol::DecodeBoolEnvelope(std::string_view(reinterpret_cast<const char*>(data), size), error);
    // Either an envelope or a reason, never both, never neither.
    if (e.has_value() == !error.empty()) std::abort();
    if (e && e->CurrentPlayer && e->CurrentPlayer->levelMultipliers.size() > size) std::abort();
    return 0;
}
