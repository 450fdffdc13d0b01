/*
 * Turns player syncs, response envelopes and analytics events into JSON text and back. Each
 * decoder clears the caller's error string, parses the body into an object, then pulls fields
 * through Reader objects that write to that one string. The first fault stays there, turns later
 * reads into no-ops and makes the decoder return nullopt, so a half-filled record never leaves it.
 * Encoders use ordered JSON, so keys go out in the order they are assigned, and their names must
 * match those the decoders ask for.
 */
#include "protocol/BackendRecords.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace protocol {

namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

// Walks one JSON object, remembering the first fault with the path of its field.
class Reader {
public:
    // Keeps references to the object and the error string, so both must outlive the reader. A
    // nested reader gets the same string and a longer path, which is how a fault deep in a card
    // also stops the outer reader.
    Reader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // The gate for the typed reads: once a fault is recorded it returns null, so whatever follows
    // is skipped. JSON null counts as absent, so an optional field may be null while a required
    // one fails as missing.
    const json* Field(const char* name, bool required) {
        if (!error_.empty()) return nullptr;
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) {
            if (required) Fail(name, "is missing");
            return nullptr;
        }
        return &*it;
    }

    // Narrows only after the range check: 2147483648 is refused and does not wrap to a negative
    // number. On failure, or when an optional field is absent, out keeps the caller's default.
    void Int(const char* name, int32_t& out, bool required = true) {
        int64_t wide = 0;
        if (Long(name, wide, required)) {
            if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
                Fail(name, "is out of the 32-bit range");
            else
                out = int32_t(wide);
        }
    }

    bool Long(const char* name, int64_t& out, bool required = true) {
        const json* v = Field(name, required);
        if (!v) return false;
        // The parser stores non-negative integers as unsigned, so this case comes first:
        // 9223372036854775808 fits uint64_t but would turn negative in int64_t. A number written
        // as 5.0 is a float and fails the integer test below.
        if (v->is_number_unsigned()) {
            if (v->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return Fail(name, "is too large");
            out = int64_t(v->get<uint64_t>());
            return true;
        }
        if (!v->is_number_integer()) return Fail(name, "is not an integer");
        out = v->get<int64_t>();
        return true;
    }

    void Text(const char* name, std::string& out, bool required = true, size_t max = kMaxTextChars) {
        const json* v = Field(name, required);
        if (!v) return;
        if (!v->is_string()) {
            Fail(name, "is not a string");
            return;
        }
        const auto& s = v->get_ref<const std::string&>();
        // The limit counts bytes of UTF-8, not visible characters, and is tested before the copy
        // into out.
        if (s.size() > max) {
            Fail(name, "is longer than " + std::to_string(max) + " characters");
            return;
        }
        out = s;
    }

    void Bool(const char* name, bool& out, bool required = true) {
        const json* v = Field(name, required);
        if (!v) return;
        if (!v->is_boolean()) {
            Fail(name, "is not true or false");
            return;
        }
        out = v->get<bool>();
    }

    const json* Array(const char* name, bool required = true) {
        const json* v = Field(name, required);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Fail(name, "is not an array");
            return nullptr;
        }
        // 64 entries pass and 65 fail. The bound is tested here so that callers can loop over the
        // result without counting.
        if (v->size() > kMaxListEntries) {
            Fail(name, "has more than " + std::to_string(kMaxListEntries) + " entries");
            return nullptr;
        }
        return v;
    }

    const json* Object(const char* name, bool required = true) {
        const json* v = Field(name, required);
        if (!v) return nullptr;
        if (!v->is_object()) {
            Fail(name, "is not an object");
            return nullptr;
        }
        return v;
    }

    // At the top level path_ is empty and the bare name is used; a nested reader joins the two, as
    // in CurrentPlayer.Token.
    std::string Path(const std::string& name) const { return path_.empty() ? name : path_ + "." + name; }

    // Later faults are dropped, so the message names the field that failed first. The constant
    // false lets Long report and fail in a single return.
    bool Fail(const std::string& name, const std::string& what) {
        if (error_.empty()) error_ = "\"" + Path(name) + "\" " + what;
        return false;
    }

    bool ok() const { return error_.empty(); }

private:
    const json& object_;
    std::string path_;
    std::string& error_;
};

// error must be the string r was built with: the card readers write to it and the loop watches it
// to stop at the first bad card. Paths carry the index, for example gunData.EquipedCards[2].Level.
// A card that failed may still be appended, so out is usable only while error is empty.
void ReadCards(Reader& r, const char* name, std::vector<CardDTO>& out, std::string& error) {
    const json* list = r.Array(name);
    if (!list) return;
    for (size_t i = 0; i < list->size() && error.empty(); ++i) {
        const json& item = (*list)[i];
        const std::string path = r.Path(name) + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            error = "\"" + path + "\" is not an object";
            return;
        }
        Reader c(item, path, error);
        CardDTO card;
        c.Text("ID", card.ID);
        c.Int("Level", card.Level);
        out.push_back(std::move(card));
    }
}

void ReadWeapon(Reader& r, const char* name, WeaponDataDTO& out, std::string& error) {
    const json* o = r.Object(name);
    // r has already recorded why the object is absent or of the wrong type, so nothing is reported
    // here.
    if (!o) return;
    Reader w(*o, r.Path(name), error);
    w.Int("Level", out.Level);
    ReadCards(w, "EquipedCards", out.EquipedCards, error);
}

ordered Cards(const std::vector<CardDTO>& cards) {
    // Starts as an array so that a player without cards gives [] and not null, which ReadCards
    // would refuse as missing.
    ordered list = ordered::array();
    for (const CardDTO& c : cards) list.push_back(ordered{{"ID", c.ID}, {"Level", c.Level}});
    return list;
}

ordered Weapon(const WeaponDataDTO& w) {
    return ordered{{"Level", w.Level}, {"EquipedCards", Cards(w.EquipedCards)}};
}

std::optional<json> ParseObject(std::string_view body, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, so bad input ends as
    // nullopt with a message and not as a throw.
    json doc = json::parse(body.begin(), body.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "the body is not JSON";
        return std::nullopt;
    }
    // Valid JSON such as [] or 5 stops here, because Reader looks its fields up by name.
    if (!doc.is_object()) {
        error = "the body is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::string EncodePlayerServerDTO(const PlayerServerDTO& d) {
    ordered o;
    o["Id"] = d.Id;
    o["Email"] = d.Email;
    o["CurrentLevel"] = d.CurrentLevel;
    o["Gold"] = d.Gold;
    o["Cash"] = d.Cash;
    o["ConsecutiveLoginDays"] = d.ConsecutiveLoginDays;
    o["LoginDaysCount"] = d.LoginDaysCount;
    o["SaveData"] = d.SaveData;
    o["GameResult"] = d.GameResult;
    o["gunData"] = Weapon(d.gunData);
    o["hydraData"] = Weapon(d.hydraData);
    o["hellFireData"] = Weapon(d.hellFireData);
    o["droneCards"] = Cards(d.droneCards);
    o["usedSupports"] = Cards(d.usedSupports);
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw on it.
    return o.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<PlayerServerDTO> DecodePlayerServerDTO(std::string_view body, std::string& error) {
    error.clear();
    auto doc = ParseObject(body, error);
    if (!doc) return std::nullopt;
    PlayerServerDTO d;
    // r and the nested readers point into doc, so doc has to stay alive and unchanged until the
    // last field is read.
    Reader r(*doc, "", error);
    r.Int("Id", d.Id);
    // The one top-level field here that may be absent or null; it then stays empty.
    r.Text("Email", d.Email, false);
    r.Int("CurrentLevel", d.CurrentLevel);
    r.Int("Gold", d.Gold);
    r.Int("Cash", d.Cash);
    r.Int("ConsecutiveLoginDays", d.ConsecutiveLoginDays);
    r.Int("LoginDaysCount", d.LoginDaysCount);
    // Passes its own limit, as the default of 256 is far below the 1048576 characters allowed for
    // a save. Empty text passes this and the Base64 test.
    r.Text("SaveData", d.SaveData, true, kMaxSaveDataChars);
    if (r.ok() && !IsBase64(d.SaveData)) r.Fail("SaveData", "is not Base64");
    r.Int("GameResult", d.GameResult);
    if (r.ok() && (d.GameResult < 0 || d.GameResult > 3)) r.Fail("GameResult", "is not 0 to 3");
    ReadWeapon(r, "gunData", d.gunData, error);
    ReadWeapon(r, "hydraData", d.hydraData, error);
    ReadWeapon(r, "hellFireData", d.hellFireData, error);
    ReadCards(r, "droneCards", d.droneCards, error);
    ReadCards(r, "usedSupports", d.usedSupports, error);
    // One check covers all the reads above, since every reader shares error.
    if (!error.empty()) return std::nullopt;
    return d;
}

std::optional<BoolEnvelope> DecodeBoolEnvelope(std::string_view body, std::string& error) {
    error.clear();
    auto doc = ParseObject(body, error);
    if (!doc) return std::nullopt;
    BoolEnvelope e;
    Reader r(*doc, "", error);
    r.Bool("Success", e.Success);
    r.Text("Message", e.Message, false, 4096);
    // Only a bool, null or nothing is accepted: an answer whose Content is an object or a list
    // fails here.
    r.Bool("Content", e.Content, false);
    // An absent or null player leaves CurrentPlayer empty, so the caller can tell no record from a
    // record whose Id is 0.
    if (const json* p = r.Object("CurrentPlayer", false)) {
        PlayerRecord rec;
        Reader pr(*p, "CurrentPlayer", error);
        pr.Long("Id", rec.Id, false);
        pr.Text("Token", rec.Token, false);
        // The list is read whole here; whether its values are acceptable is the game's call.
        if (const json* list = pr.Field("levelMultipliers", false)) {
            // Fetched with Field and not Array, so the limit of 64 entries does not refuse the
            // list.
            if (!list->is_array()) {
                pr.Fail("levelMultipliers", "is not an array");
            } else {
                // Only the first allocation is capped, at 65 values; a list of 1000 is still read
                // in full as the vector grows.
                rec.levelMultipliers.reserve(std::min(list->size(), kMaxListEntries + 1));
                for (const json& v : *list) {
                    if (!v.is_number()) {
                        pr.Fail("levelMultipliers", "holds something that is not a number");
                        break;
                    }
                    rec.levelMultipliers.push_back(v.get<double>());
                }
            }
        }
        e.CurrentPlayer = std::move(rec);
    }
    if (!error.empty()) return std::nullopt;
    return e;
}

// Empty text fields are left out, and DecodeEvent reads their absence back as empty for the
// optional ones. Level and Amount go by Kind and not by value: a resource event with amount 0
// still writes it, while a Level set on a design event is dropped.
std::string EncodeEvent(const AnalyticsEventDTO& e) {
    ordered o;
    o["Time"] = e.Time;
    o["Kind"] = e.Kind;
    o["Name"] = e.Name;
    if (!e.Status.empty()) o["Status"] = e.Status;
    if (e.Kind == "progression") o["Level"] = e.Level;
    if (!e.Flow.empty()) o["Flow"] = e.Flow;
    if (!e.Currency.empty()) o["Currency"] = e.Currency;
    if (e.Kind == "resource") o["Amount"] = e.Amount;
    if (!e.ItemType.empty()) o["ItemType"] = e.ItemType;
    if (!e.ItemId.empty()) o["ItemId"] = e.ItemId;
    if (!e.Attributes.empty()) {
        ordered a = ordered::object();
        for (const auto& [k, v] : e.Attributes) a[k] = v;
        o["Attributes"] = std::move(a);
    }
    return o.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Joins events that are already encoded, with a comma before each one but the first. No events
// give {"events":[]}, which DecodeEventBatch accepts.
std::string EncodeEventBatch(const std::vector<AnalyticsEventDTO>& events) {
    std::string out = "{\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) out += ',';
        out += EncodeEvent(events[i]);
    }
    out += "]}";
    return out;
}

namespace {

std::optional<AnalyticsEventDTO> ReadEvent(const json& o, const std::string& path, std::string& error) {
    if (!o.is_object()) {
        error = "\"" + (path.empty() ? std::string("event") : path) + "\" is not an object";
        return std::nullopt;
    }
    AnalyticsEventDTO e;
    Reader r(o, path, error);
    r.Text("Time", e.Time);
    r.Text("Kind", e.Kind);
    r.Text("Name", e.Name);
    r.Text("Status", e.Status, false);
    r.Int("Level", e.Level, false);
    r.Text("Flow", e.Flow, false);
    r.Text("Currency", e.Currency, false);
    r.Long("Amount", e.Amount, false);
    r.Text("ItemType", e.ItemType, false);
    r.Text("ItemId", e.ItemId, false);
    if (r.ok() && e.Kind != "design" && e.Kind != "progression" && e.Kind != "resource")
        r.Fail("Kind", "is not design, progression or resource");
    // An absent Flow gets past the optional read above, so this is where a resource event without
    // one is refused. The other kinds may carry any Flow text.
    if (r.ok() && e.Kind == "resource" && e.Flow != "Source" && e.Flow != "Sink")
        r.Fail("Flow", "is not Source or Sink");
    if (const json* a = r.Object("Attributes", false)) {
        if (a->size() > kMaxListEntries) r.Fail("Attributes", "has too many entries");
        // Testing r.ok() before each entry means that a map with too many entries copies nothing.
        for (auto it = a->begin(); r.ok() && it != a->end(); ++it) {
            if (!it.value().is_string() || it.key().size() > kMaxTextChars ||
                it.value().get_ref<const std::string&>().size() > kMaxTextChars) {
                r.Fail("Attributes." + it.key(), "is not a short string");
                break;
            }
            e.Attributes[it.key()] = it.value().get<std::string>();
        }
    }
    if (!error.empty()) return std::nullopt;
    return e;
}

}  // namespace

std::optional<AnalyticsEventDTO> DecodeEvent(std::string_view line, std::string& error) {
    error.clear();
    auto doc = ParseObject(line, error);
    if (!doc) return std::nullopt;
    return ReadEvent(*doc, "", error);
}

std::optional<std::vector<AnalyticsEventDTO>> DecodeEventBatch(std::string_view body, std::string& error) {
    error.clear();
    auto doc = ParseObject(body, error);
    if (!doc) return std::nullopt;
    auto it = doc->find("events");
    if (it == doc->end() || !it->is_array()) {
        error = "\"events\" is not an array";
        return std::nullopt;
    }
    // Tested before the reserve below, so the sender's list cannot set the size of that allocation
    // beyond 500 events.
    if (it->size() > kMaxEventsPerBatch) {
        error = "\"events\" has more than " + std::to_string(kMaxEventsPerBatch) + " entries";
        return std::nullopt;
    }
    std::vector<AnalyticsEventDTO> out;
    out.reserve(it->size());
    // One bad event rejects the whole batch, and its index is in the message, as in
    // "events[2].Kind" is missing.
    for (size_t i = 0; i < it->size(); ++i) {
        auto e = ReadEvent((*it)[i], "events[" + std::to_string(i) + "]", error);
        if (!e) return std::nullopt;
        out.push_back(std::move(*e));
    }
    return out;
}

// Checks the shape only: a length divisible by four, the standard alphabet, then at most two
// padding signs. Nothing is decoded, and empty text passes.
bool IsBase64(std::string_view s) {
    if (s.size() % 4 != 0) return false;
    size_t pad = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (c == '=') {
            // Padding may stand only in the last two places. In QQ== the signs are at 2 and 3 and
            // pass; in Q=== the first is at 1, and 3 < 4 fails it. Once pad is set any other
            // character fails too, so QQ=A is refused.
            if (i + 2 < s.size()) return false;
            ++pad;
        } else if (pad || !(alnum || c == '+' || c == '/')) {
            return false;
        }
    }
    return true;
}

}  // namespace protocol
