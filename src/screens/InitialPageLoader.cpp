/*
 * Runs the loading page as one coroutine, LoadAsync, which moves the bar in timed steps and holds
 * the loaded scene back until the end. Its version check meets it through state: the routine
 * sleeps while state is 0, and the network answer or the player's choice sets it to 1 or 2. Update
 * only copies the bar's value into the percentage text.
 */
#include "screens/InitialPageLoader.h"

#include <charconv>
#include <cmath>

#include "engine/platform/Network.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "screens/MessagePanel.h"
#include "screens/SceneHelpers.h"

namespace game {

namespace {

// A decimal integer, optionally signed, with surrounding white space allowed.
bool ParseInt(std::string_view s, int32_t& out) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so the plus is dropped by hand. A lone "+" is
    // then empty and refused.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The second test demands that the whole text was used: "12abc" reads 12 but stops at the "a"
    // and fails. out may have been written even then, so it counts only when the result is true.
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

void InitialPageLoader::Start() {
    if (const EasyBuilder* b = SO.Get()) {
        // Set before the load starts, because the server's number is compared with it. Without a
        // build asset the default stays.
        compareValue = b->versionCode;
        if (engine::Text* t = versionText.Get()) t->text = b->VersionCodeString();
    }
    LoadScene(sceneName);
}

void InitialPageLoader::Update() {
    // The text follows the bar: rebuilt only when the shown percentage changes.
    engine::Slider* bar = progressBar.Get();
    engine::Text* text = percentText.Get();
    if (!bar || !text) return;
    // Rounded to the nearest whole number: 0.304 shows 30%, and the last step's target of 0.999999
    // already shows 100%.
    const int percent = int(std::lround(bar->value() * 100.f));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    text->text = std::to_string(percent) + "%";
}

void InitialPageLoader::LoadScene(std::string name) {
    // The coroutine takes the name by value, so it keeps its own copy after the caller has
    // returned.
    StartRoutine(LoadAsync(std::move(name)));
}

void InitialPageLoader::Bar(float to, float seconds) {
    if (engine::Slider* bar = progressBar.Get()) engine::UiTweens::Value(*bar, to, seconds);
}

// The fixed waits add up to 0.4 + 1 + 1.4 + 0.6 = 3.4 seconds before the load is even looked at,
// and a finished load is held one second more. Time spent on the version check comes on top.
Routine InitialPageLoader::LoadAsync(std::string name) {
    if (engine::Slider* bar = progressBar.Get()) bar->SetValueWithoutNotify(0.f);
    if (engine::Text* t = percentText.Get()) t->text = "0%";
    shownPercent_ = 0;
    operation_ = SceneManager::LoadSceneAsync(name);
    // Keeps the new scene from replacing this page as soon as it is loaded; the loop below lifts
    // the hold.
    if (operation_) operation_->allowSceneActivation = false;
    co_await engine::Wait(0.4f);
    Bar(0.3f, 1.f);
    co_await engine::Wait(1.f);
    if (SceneHelpers::IsNetworkAvailable()) {
        GetNumber();
        // There is no time limit on this wait, so every path that starts in GetNumber has to end
        // by setting state. Offline the check is skipped and state stays 0.
        co_await Until([this] { return state != 0; });
        if (state == 1) co_await engine::Wait(2.f);
    }
    Bar(0.6f, 1.2f);
    co_await engine::Wait(1.4f);
    Bar(0.999999f, 1.5f);
    co_await engine::Wait(0.6f);
    if (!operation_) co_return;
    while (!operation_->isDone && !operation_->failed) {
        // While activation is held, a progress of 0.9 counts as fully loaded: 0.45 gives 0.5 and
        // waits on, 0.9 gives 1.
        if (operation_->progress / 0.9f >= 1.f) {
            co_await engine::Wait(1.f);
            if (engine::Slider* bar = progressBar.Get()) {
                // A tween still running on the bar would write its own value over the final 1.
                engine::Tweens::Kill(bar);
                bar->SetValueWithoutNotify(1.f);
            }
            if (engine::Text* t = percentText.Get()) t->text = "100%";
            // Kept in step with the text, so Update sees no change and does not rebuild it.
            shownPercent_ = 100;
            operation_->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

void InitialPageLoader::GetNumber() {
    const std::string& endpoint = url.empty() ? urlOverride : url;
    if (endpoint.empty()) {
        // No endpoint in this build: nothing to compare with.
        state = 2;
        return;
    }
    // The answer may arrive after the page is gone. The callback holds a Ref instead of this and
    // drops the answer when the Ref is empty.
    Ref<InitialPageLoader> self = this;
    engine::Network::Get(endpoint, [self](const engine::WebResult& r) {
        if (InitialPageLoader* page = self.Get()) page->OnVersionAnswer(r);
    });
}

// Only a valid, larger number asks the player: with compareValue 12, a 13 prompts, while 12, 11,
// unreadable text or a failed request set state to 2. During the prompt state remains 0, which
// keeps LoadAsync waiting.
void InitialPageLoader::OnVersionAnswer(const engine::WebResult& r) {
    bool show = false;
    if (r.ok) {
        int32_t n = 0;
        if (ParseInt(r.body, n)) {
            Log::Info("Server Number: {}", n);
            if (n == compareValue) {
                Log::Info("Numbers are equal");
            } else if (n > compareValue) {
                Log::Info("Server number is bigger");
                show = true;
            } else {
                Log::Info("Server number is smaller");
            }
        } else {
            // A body may carry anything; release logs keep it out.
            Log::Error("Response is not a valid integer: ({} bytes)", r.body.size());
#ifndef NDEBUG
            Log::Debug("Response is not a valid integer: {}", r.body);
#endif
        }
    } else {
        Log::Error("Request Error: {}", r.error);
    }
    if (show)
        ShowUpdate();
    else
        state = 2;
}

void InitialPageLoader::ShowUpdate() {
    Ref<InitialPageLoader> self = this;
    auto accept = [self] {
        if (InitialPageLoader* p = self.Get()) p->ok();
    };
    auto dismiss = [self] {
        if (InitialPageLoader* p = self.Get()) p->Cancel();
    };
    // The retry slot serves as the "yes" button and cancel as "not now". Closing the box shares
    // the cancel action, since otherwise the routine would go on waiting.
    prompt_ = SceneHelpers::ShowMessage("نسخه جدید در دسترس است، آیا میخواهید بروزرسانی کنید؟",
                                        MessageBoxButtons::RetryCancel,
                                        {.RetryAction = accept,
                                         .HasCloseButton = true,
                                         .Title = "توجه!",
                                         .retryNameTxt = "بله",
                                         .cancelNameTxt = "الان نه",
                                         .CancelAction = dismiss,
                                         .CloseAction = dismiss});
    // Without a pop-up host there is nobody to ask: the page goes on.
    if (!prompt_) state = 2;
}

void InitialPageLoader::ok() {
    if (const EasyBuilder* b = SO.Get(); b && !b->PublisherURL().empty()) engine::Network::OpenURL(b->PublisherURL());
    // Set even when there is no address to open, so accepting always releases the waiting routine.
    state = 1;
}

void InitialPageLoader::Cancel() {
    state = 2;
}

void InitialPageLoader::Reflect(Fields& f) {
    f("SO", SO);
    f("progressBar", progressBar);
    f("percentText", percentText);
    f("versionText", versionText);
    f("url", url);
    f("sceneName", sceneName);
}

}  // namespace game
