#pragma once
// The game's one back-end client. Builds each request's address (the base address, "/api/",
// the player's and the device's ids), sends it through the engine's web requests, decodes the
// back end's envelope on the main thread in a later frame and calls the caller's handlers.
// Lives across scenes; the first live one sends the start-up sync.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common.h"
#include "engine/platform/WebRequest.h"

namespace game {

class Server : public Component {
public:
    using StringMap = std::vector<std::pair<std::string, std::string>>;  // kept in insertion order
    using SuccessHandler = std::function<void(bool content)>;
    // The envelope's message, "" after a transport or HTTP error, none for an undecodable body.
    using FailureHandler = std::function<void(const std::optional<std::string>& message)>;
    using RequestHandler = std::function<void(engine::WebRequest&)>;

    static inline Ref<Server> THIS;
    static constexpr const char* PlayerIdKey = "playerid";
    static constexpr const char* DuidKey = "duid";

    // What the player sees of a visible request: a floating message without sound. The screens
    // set this; until then the message goes to the log.
    static inline std::function<void(const std::string&)> ShowFloatingMessage;

    bool IsLocal = false;  // honoured only in development builds
    std::string RemoteServerUrl;
    std::string LocalServerUrl;
    engine::WebRequestOptions RequestOptions;  // timeouts, size cap, CA file

    std::string ServerUrl() const;
    std::string ApiUrl() const { return ServerUrl() + "/api/"; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string_view ClassName() const override { return "Server"; }
    void Reflect(Fields& f) override;

    // Content is bool for every request of the game. Any handler may be empty. Returns at once.
    void SendServerRequest(std::string url, SuccessHandler onSuccess = {}, const StringMap* postVars = nullptr,
                           bool hidden = false, std::optional<std::string> json = std::nullopt,
                           const StringMap* getVars = nullptr, FailureHandler onFailure = {});
    std::shared_ptr<engine::WebRequest> SendRequest(std::string url, const StringMap* postVars, RequestHandler onDone,
                                                    RequestHandler onError, std::optional<std::string> json,
                                                    bool hidden);
    std::shared_ptr<engine::WebRequest> GETAsync(const std::string& url, RequestHandler onDone, RequestHandler onError);
    std::shared_ptr<engine::WebRequest> POSTAsync(const std::string& url, RequestHandler onDone, RequestHandler onError,
                                                  const StringMap* postVars, std::optional<std::string> json);
    void WaitForRequest(std::shared_ptr<engine::WebRequest> request, RequestHandler onDone, RequestHandler onError);

    // A base address the client may talk to: https, or plain http to this machine only.
    static bool IsAllowedAddress(const std::string& url);
    // Plain http or https to 127.0.0.0/8, ::1 or localhost.
    static bool IsLoopbackAddress(const std::string& url);
    // The address with every query value replaced, for the log.
    static std::string Redacted(const std::string& url);

    bool playerSentForTests() const { return playerSent; }

private:
    void OnResponse(const engine::WebRequest& request, bool hidden, const SuccessHandler& onSuccess,
                    const FailureHandler& onFailure);
    static void Show(const std::string& message);

    bool playerSent = false;
};

}  // namespace game
