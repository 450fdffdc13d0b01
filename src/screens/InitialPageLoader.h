#pragma once
// The loading page, the game's first scene: a progress bar runs through a timed sequence while
// the main menu loads in the background, and meanwhile the version endpoint is asked for the
// newest version code. A newer version than the build's own offers an update; every answer
// goes on to the main menu.

#include <memory>
#include <string>
#include <string_view>

#include "Common.h"
#include "profile/EasyBuilder.h"

namespace engine {
class AsyncOperation;
class Slider;
class Text;
struct WebResult;
}  // namespace engine

namespace game {

class MessagePanel;

class InitialPageLoader : public Component {
public:
    AssetRef<EasyBuilder> SO;
    Ref<engine::Slider> progressBar;
    Ref<engine::Text> percentText;
    Ref<engine::Text> versionText;
    std::string url;  // the version endpoint; empty: none configured
    std::string sceneName = "MainMenu";
    int32_t compareValue = 1;
    int32_t state = 0;  // 0 waiting, 1 update accepted, 2 go on

    // The version endpoint used when the scene's own is empty (command line, tests).
    static inline std::string urlOverride;

    void LoadScene(std::string sceneName);
    void GetNumber();
    void ShowUpdate();
    void ok();
    void Cancel();
    // Handles the endpoint's answer (the request's completion on the main thread).
    void OnVersionAnswer(const engine::WebResult& answer);
    bool UpdateShown() const { return bool(prompt_); }
    MessagePanel* Prompt() const { return prompt_.Get(); }

    void Start() override;
    void Update() override;

    std::string_view ClassName() const override { return "InitialPageLoader"; }
    void Reflect(Fields& f) override;

private:
    Routine LoadAsync(std::string name);
    void Bar(float to, float seconds);

    std::shared_ptr<engine::AsyncOperation> operation_;
    Ref<MessagePanel> prompt_;
    int shownPercent_ = -1;
};

}  // namespace game
