#pragma once
// How every screen shows its panels, message boxes and toasts, and formats money. Panels go
// under the pop-up host's panel parent with its click blocker behind them; all their motion
// runs on real time, so a paused battle can still show and close dialogs.

#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class RectTransform;
}

namespace game {

class MessagePanel;

// The message box's optional parts, named as its callers name them.
struct MessageOptions {
    std::function<void()> RetryAction;
    std::function<void(const std::string&)> OkAction;
    std::string InputPlaceHolder;
    bool HasCloseButton = false;
    std::string Title;
    TemplateRef MessagePanelPrfb;  // a box of its own look, shown without animation
    std::string retryNameTxt;
    std::string OkNameTxt;
    std::string cancelNameTxt;
    std::function<void()> CancelAction;
    std::function<void()> CloseAction;
};

class SceneHelpers {
public:
    using MessageOptions = game::MessageOptions;

    // Shows `PanelPrefab` (a copy of it with `shouldClone`) and returns the shown panel.
    static GameObject* ShowPanel(GameObject* PanelPrefab, bool Animated = true, bool PlaySound = true,
                                 const AudioClipRef& sound = {}, std::function<void()> offerAction = {},
                                 bool shouldClone = true, std::function<void()> closePanelAction = {},
                                 bool setParent = true, bool showClickBlocker = true,
                                 std::function<void()> finishAction = {});
    // A copy of a template.
    static GameObject* ShowPanel(const TemplateRef& PanelPrefab, bool Animated = true, bool PlaySound = true);
    static void ClosePanel(GameObject* Panel, bool Animated = true, bool shouldDestroy = true,
                           std::function<void()> callback = {});

    static MessagePanel* ShowMessage(const std::string& Message, MessageBoxButtons buttons,
                                     MessageOptions options = {});
    static void ShowFloatMessage(const std::string& message, bool PlaySound = true);

    static void ShowWithAnimation(GameObject* object, AnimType type, std::function<void()> OnComplete = {});
    static void HideWithAnimation(GameObject* object, bool IsDropAnimation, std::function<void()> OnComplete = {},
                                  std::function<void()> tweenCallback = {});

    static void SyncPanelsClickBlocker();
    // Visible children of the panel parent.
    static int CheckActivePanelsCount();

    // Digits in groups of three taken from the end, joined in that order by ","; " تومان"
    // after them with `hasTomanText`. Whole and single-precision numbers only; none otherwise.
    template <class T>
    static std::optional<std::string> ToCurrency(T number, bool hasTomanText = false) {
        if constexpr (std::is_same_v<T, bool>) {
            return std::nullopt;
        } else if constexpr (std::is_integral_v<T>) {
            return GroupDigits(std::to_string(number), hasTomanText);
        } else if constexpr (std::is_same_v<T, float>) {
            return GroupDigits(PlainFloat(number), hasTomanText);
        } else {
            return std::nullopt;
        }
    }

    // The device reports some internet reachability.
    static bool IsNetworkAvailable();

    // The first visible descendant (or the object itself) named `name`.
    static GameObject* FindInChildsAll(GameObject* object, std::string_view name);
    static void SetParent(GameObject* object, GameObject* parent);
    static void ExpandToParentSize(engine::RectTransform& rect, bool keepPivot = true);

private:
    static std::string GroupDigits(const std::string& plain, bool hasTomanText);
    static std::string PlainFloat(float number);
};

}  // namespace game
