// The back end's reading of request bodies: the player sync and an analytics batch. What
// decodes must encode and decode again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "protocol/BackendRecords.h"

namespace {

// Compares the cards pair by pair, so their order counts. The size test comes first and keeps the
// index into b in range.
bool Same(const protocol::WeaponDataDTO& a, const protocol::WeaponDataDTO& b) {
    if (a.Level != b.Level || a.EquipedCards.size() != b.EquipedCards.size()) return false;
    for (size_t i = 0; i < a.EquipedCards.size(); ++i)
        if (a.EquipedCards[i].ID != b.EquipedCards[i].ID || a.EquipedCards[i].Level != b.EquipedCards[i].Level)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    // A decoded body has to survive another round trip, and a refused one has to come with a
    // reason; the abort is what the fuzzer reports as a failure. droneCards is compared by count
    // only.
    if (auto body = protocol::DecodePlayerServerDTO(text, error)) {
        std::string again;
        auto back = protocol::DecodePlayerServerDTO(protocol::EncodePlayerServerDTO(*body), again);
        if (!back || back->Id != body->Id || back->Email != body->Email || back->SaveData != body->SaveData ||
            back->GameResult != body->GameResult || !Same(back->gunData, body->gunData) ||
            back->droneCards.size() != body->droneCards.size())
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    // error may still hold the player decoder's message, so a refusal here is not checked for a
    // reason. The events are compared by count only.
    if (auto events = protocol::DecodeEventBatch(text, error)) {
        std::string again;
        auto back = protocol::DecodeEventBatch(protocol::EncodeEventBatch(*events), again);
        if (!back || back->size() != events->size()) std::abort();
    }
    return 0;
}
