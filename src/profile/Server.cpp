/*
 * Sends requests to the back end and applies its answers to the profile. SendServerRequest adds
 * the ids to the address and wraps the caller's handlers; SendRequest completes a relative address
 * and picks GET or POST; both end in WaitForRequest, which sets options and token and sends. On
 * the way back the envelope is decoded, a player record from our own API is stored, and then the
 * caller's handler runs. The handlers capture values and not the component, so an answer can still
 * be processed after the component is gone. Address checks decide whether a real request or a
 * refused one is made.
 */
#include "profile/Server.h"

#include <cmath>
#include <limits>

#include "engine/platform/Device.h"
#include "engine/platform/Network.h"
#include "profile/Player.h"
#include "profile/PlayerHelpers.h"
#include "protocol/BackendRecords.h"

namespace game {

namespace {

// Persian for "Error sending the request to the server!! Inform support." Shown when an answer
// arrived but is no valid envelope.
constexpr const char* kUndecodable = "خطا در ارسال درخواست به سرور!! به پشتیبانی اطلاع دهید.";
// Persian for "Error connecting to the server!! Try again." Shown when the request itself did not
// succeed.
constexpr const char* kNoConnection = "خطا در ارتباط با سرور!! مجددا تلاش کنید.";

#ifdef NDEBUG
// Without the development flag IsLocal has no effect, and form fields and response bodies stay out
// of the log.
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

bool Contains(const Server::StringMap* map, const char* key) {
    // No map counts as not holding the key, so requests without form fields get their ids in the
    // query.
    if (!map) return false;
    for (const auto& [k, v] : *map)
        if (k == key) return true;
    return false;
}

void AppendQuery(std::string& url, const std::string& key, const std::string& value) {
    // The first parameter opens the query and later ones extend it: "Player/SaveToServer" becomes
    // "Player/SaveToServer?playerid=7" and then gains "&duid=...".
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += engine::WebRequest::EscapeURL(key);
    url += '=';
    url += engine::WebRequest::EscapeURL(value);
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Multipliers drive enemies' hit points: a list is taken only when every value is sane.
bool AcceptableMultipliers(const std::vector<double>& list) {
    // Bounds the length before looking at the values; 0 and 100 themselves are accepted, while NaN
    // and infinities are not.
    if (list.empty() || list.size() > protocol::kMaxListEntries) return false;
    for (double m : list)
        if (!std::isfinite(m) || m < 0.0 || m > 100.0) return false;
    return true;
}

bool AcceptableToken(const std::string& token) {
    // The token ends up in a request header, so only 1 to 128 hexadecimal digits pass; spaces and
    // line breaks cannot get in.
    if (token.empty() || token.size() > 128) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

void ApplyPlayerRecord(const protocol::PlayerRecord& record) {
    Player* player = Player::CurrentPlayer;
    // The id must fit the profile's int32_t, that is 1 to 2147483647. Outside that range the whole
    // record is ignored, token and multipliers included.
    if (!player || record.Id <= 0 || record.Id > std::numeric_limits<int32_t>::max()) return;
    player->Id = int32_t(record.Id);
    // An empty list means nothing to change and gives no warning.
    if (!record.levelMultipliers.empty()) {
        if (AcceptableMultipliers(record.levelMultipliers))
            player->levelMultipliers.assign(record.levelMultipliers.begin(), record.levelMultipliers.end());
        else
            Log::Warning("Server sent level multipliers out of range; keeping the profile's");
    }
    // A missing or malformed token leaves the stored one in place.
    if (AcceptableToken(record.Token)) player->ServerToken = record.Token;
    Player::SavePlayer();
}

}  // namespace

std::string Server::ServerUrl() const {
    return kDevelopmentBuild && IsLocal ? LocalServerUrl : RemoteServerUrl;
}

void Server::Awake() {
    // A second Server, such as one from a newly loaded scene, removes itself, and the first stays
    // registered.
    if (THIS && THIS.Get() != this) {
        Destroy(gameObject());
        return;
    }
    THIS = this;
    DontDestroyOnLoad(gameObject());
}

void Server::Start() {
    // A duplicate that still reaches Start must not send, and the flag limits this component to
    // one start-up sync.
    if (THIS.Get() != this || playerSent) return;
    playerSent = true;
    PlayerHelpers::SendPlayerToServer(GameResult::None);
}

void Server::OnDestroy() {
    // Compares first, because a duplicate being destroyed must not unregister the live client.
    if (THIS.Get() == this) THIS = nullptr;
}

void Server::Reflect(Fields& f) {
    f("IsLocal", IsLocal);
    f("RemoteServerUrl", RemoteServerUrl);
    f("LocalServerUrl", LocalServerUrl);
}

void Server::SendServerRequest(std::string url, SuccessHandler onSuccess, const StringMap* postVars, bool hidden,
                               std::optional<std::string> json, const StringMap* getVars, FailureHandler onFailure) {
    // Both ids travel in the query even for a POST, unless the caller already supplies them as
    // form fields. With no current player the player id is left out.
    if (Player::CurrentPlayer && !Contains(postVars, PlayerIdKey))
        AppendQuery(url, PlayerIdKey, std::to_string(Player::CurrentPlayer->Id));
    if (!Contains(postVars, DuidKey)) AppendQuery(url, DuidKey, engine::Device::UniqueIdentifier());
    if (getVars)
        for (const auto& [k, v] : *getVars) AppendQuery(url, k, v);

    // Taken at send time, so the answer is compared with the base address in use when the request
    // was made.
    const std::string api = ApiUrl();
    SendRequest(
        std::move(url), postVars,
        [hidden, onSuccess, onFailure, api](engine::WebRequest& r) {
            // Only our own back end may change the profile.
            const bool fromApi = StartsWith(r.url(), api);
            std::string error;
            auto envelope = protocol::DecodeBoolEnvelope(r.text(), error);
            // The transport succeeded but the body is no envelope; nullopt lets the caller tell
            // this from a connection error, which gives "".
            if (!envelope) {
                Log::Warning("Undecodable answer from {}: {}", Redacted(r.url()), error);
                if (!hidden) Show(kUndecodable);
                if (onFailure) onFailure(std::nullopt);
                return;
            }
            // The record is applied before the handlers run, so they already see the new id and
            // token.
            if (fromApi && envelope->CurrentPlayer) ApplyPlayerRecord(*envelope->CurrentPlayer);
            if (!hidden && !envelope->Message.empty()) Show(envelope->Message);
            // Success and Content are separate: a successful answer may carry Content = false,
            // which still goes to onSuccess.
            if (envelope->Success) {
                if (onSuccess) onSuccess(envelope->Content);
            } else if (onFailure) {
                onFailure(envelope->Message);
            }
        },
        [hidden, onFailure](engine::WebRequest&) {
            if (onFailure) onFailure(std::string());
            if (!hidden) Show(kNoConnection);
        },
        std::move(json), hidden);
}

std::shared_ptr<engine::WebRequest> Server::SendRequest(std::string url, const StringMap* postVars,
                                                        RequestHandler onDone, RequestHandler onError,
                                                        std::optional<std::string> json, bool /*hidden*/) {
    // A complete address is kept; anything else is appended to the base, which already ends in
    // "/api/" and so needs no leading slash.
    if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) url = ApiUrl() + url;
    if (postVars || json) return POSTAsync(url, std::move(onDone), std::move(onError), postVars, std::move(json));
    return GETAsync(url, std::move(onDone), std::move(onError));
}

std::shared_ptr<engine::WebRequest> Server::GETAsync(const std::string& url, RequestHandler onDone,
                                                     RequestHandler onError) {
    auto request =
        IsAllowedAddress(url) ? engine::WebRequest::Get(url) : engine::WebRequest::Refused(url, "not an https address");
    WaitForRequest(request, std::move(onDone), std::move(onError));
    return request;
}

// JSON wins over form fields when both are given. With neither, an empty form is posted.
std::shared_ptr<engine::WebRequest> Server::POSTAsync(const std::string& url, RequestHandler onDone,
                                                      RequestHandler onError, const StringMap* postVars,
                                                      std::optional<std::string> json) {
    std::shared_ptr<engine::WebRequest> request;
    if (!IsAllowedAddress(url)) {
        request = engine::WebRequest::Refused(url, "not an https address");
    } else if (json) {
        request = engine::WebRequest::Post(url, std::move(*json), "application/json");
    } else {
        const StringMap none;
        const StringMap& fields = postVars ? *postVars : none;
        if (kDevelopmentBuild)
            for (const auto& [k, v] : fields) Log::Debug("Post:  {} = {}", k, v);
        request = engine::WebRequest::PostForm(url, fields);
    }
    WaitForRequest(request, std::move(onDone), std::move(onError));
    return request;
}

void Server::WaitForRequest(std::shared_ptr<engine::WebRequest> request, RequestHandler onDone,
                            RequestHandler onError) {
    // Options and headers have to be set before Send.
    request->SetOptions(RequestOptions);
    // The install's token goes to our own back end only.
    Player* player = Player::CurrentPlayer;
    // The compared prefix ends in "/api/", so a host name that merely begins like ours does not
    // match and gets no token.
    if (player && !player->ServerToken.empty() && StartsWith(request->url(), ApiUrl()))
        request->SetRequestHeader("Authorization", "Bearer " + player->ServerToken);
    Log::Info("Start Requesting Url: {}", Redacted(request->url()));
    request->Send([onDone = std::move(onDone), onError = std::move(onError)](engine::WebRequest& r) {
        if (r.result() != engine::WebRequest::Result::Success) {
            if (onError) onError(r);
            Log::Info("WWW Error url: {} ResponseCode: {} {}", Redacted(r.url()), r.responseCode(), r.error());
            return;
        }
        if (onDone) onDone(r);
        Log::Info("WWW Ok! url: {} ResponseCode: {}", Redacted(r.url()), r.responseCode());
        // Bodies carry the player's record: development builds only.
        if (kDevelopmentBuild) Log::Debug("Response Body: {}", r.text());
    });
}

bool Server::IsAllowedAddress(const std::string& url) {
    if (StartsWith(url, "https://")) return url.size() > 8;
    return StartsWith(url, "http://") && IsLoopbackAddress(url);
}

bool Server::IsLoopbackAddress(const std::string& url) {
    const size_t from = StartsWith(url, "https://") ? 8 : StartsWith(url, "http://") ? 7 : std::string::npos;
    if (from == std::string::npos) return false;
    // The host part ends at the first '/', '?' or '#'. If there is none, the count is very large
    // and substr stops at the end of the string.
    std::string host = url.substr(from, url.find_first_of("/?#", from) - from);
    if (const size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    if (!host.empty() && host.front() == '[') {
        // After "[::1]" only the end or a port may follow, so "[::1]:8080" passes and "[::1]x"
        // does not.
        return host.rfind("[::1]", 0) == 0 && (host.size() == 5 || host[5] == ':');
    }
    host = host.substr(0, host.find(':'));
    if (host == "localhost") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (!StartsWith(host, "127.")) return false;
    int parts = 0;
    size_t i = 0;
    // "<=" gives a trailing dot one more round: "127.0.0." yields an empty fourth part and is
    // refused.
    while (i <= host.size()) {
        const size_t end = std::min(host.find('.', i), host.size());
        const std::string part = host.substr(i, end - i);
        // The length and digit checks come before stoi, which would otherwise throw on text or on
        // a number too large.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        i = end + 1;
    }
    // Short forms are refused: "127.1" has two parts.
    return parts == 4;
}

std::string Server::Redacted(const std::string& url) {
    return engine::Network::Redacted(url);
}

void Server::Show(const std::string& message) {
    if (ShowFloatingMessage)
        ShowFloatingMessage(message);
    else
        Log::Info("Floating message: {}", message);
}

}  // namespace game
