#pragma once
// The plain records the game and the reference back end exchange, with their JSON form. Both
// sides link this and nothing else of each other. Decoders are strict about types and sizes and
// name the field that is wrong, because their input comes from the other side of a network.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// Upper bounds both sides hold the other to.
inline constexpr size_t kMaxSaveDataChars = 1u << 20;  // Base64 of the compressed profile
inline constexpr size_t kMaxTextChars = 256;           // e-mail, card ids, event names
inline constexpr size_t kMaxListEntries = 64;          // cards per list, multipliers
inline constexpr size_t kMaxEventsPerBatch = 500;

struct CardDTO {
    std::string ID;
    int32_t Level = 0;
};

struct WeaponDataDTO {
    int32_t Level = 0;
    std::vector<CardDTO> EquipedCards;
};

// The body of a player sync, fields in wire order.
struct PlayerServerDTO {
    int32_t Id = 0;
    std::string Email;
    int32_t CurrentLevel = 0;
    int32_t Gold = 0;
    int32_t Cash = 0;
    int32_t ConsecutiveLoginDays = 0;
    int32_t LoginDaysCount = 0;
    std::string SaveData;
    int32_t GameResult = 0;
    WeaponDataDTO gunData;
    WeaponDataDTO hydraData;
    WeaponDataDTO hellFireData;
    std::vector<CardDTO> droneCards;
    std::vector<CardDTO> usedSupports;
};

// The player record a response may carry ("CurrentPlayer"). Token is sent once, with the id
// the back end has just assigned.
struct PlayerRecord {
    int64_t Id = 0;
    std::vector<double> levelMultipliers;
    std::string Token;
};

// The response envelope with a bool "Content", as every game request reads it.
struct BoolEnvelope {
    bool Success = false;
    std::string Message;
    bool Content = false;
    std::optional<PlayerRecord> CurrentPlayer;
};

// One analytics event. Kind is "design", "progression" or "resource"; the other fields are
// filled as the kind needs.
struct AnalyticsEventDTO {
    std::string Time;  // ISO 8601 UTC
    std::string Kind;
    std::string Name;
    std::string Status;    // progression: Start, Complete, Fail
    int32_t Level = 0;     // progression
    std::string Flow;      // resource: Source, Sink
    std::string Currency;  // resource
    int64_t Amount = 0;    // resource
    std::string ItemType;  // resource: the reason
    std::string ItemId;    // resource
    std::map<std::string, std::string> Attributes;
};

std::string EncodePlayerServerDTO(const PlayerServerDTO& dto);
// Strict: every field present with its type; integers in the 32-bit range; sizes bounded.
std::optional<PlayerServerDTO> DecodePlayerServerDTO(std::string_view body, std::string& error);

// Lenient about what the game ignores ("PlayerUpdatedValues", absent "Message" or "Content"),
// strict about the shape of what it uses.
std::optional<BoolEnvelope> DecodeBoolEnvelope(std::string_view body, std::string& error);

std::string EncodeEvent(const AnalyticsEventDTO& e);  // one JSON line, no newline
std::string EncodeEventBatch(const std::vector<AnalyticsEventDTO>& events);
std::optional<AnalyticsEventDTO> DecodeEvent(std::string_view line, std::string& error);
std::optional<std::vector<AnalyticsEventDTO>> DecodeEventBatch(std::string_view body, std::string& error);

bool IsBase64(std::string_view text);

}  // namespace protocol
