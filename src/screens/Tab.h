#pragma once
// One tab: its button's image and text, the page objects it shows (the first is its page), its
// lock, its group and the objects that animate in when it opens.

#include <string>
#include <string_view>
#include <vector>

#include "Common.h"
#include "services/AudioManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Tab : public Component {
public:
    struct AnimatableObject {
        Ref<GameObject> object;
        std::string InAnim;
        std::string OutAnim;
        void Reflect(Fields& f);
    };

    Ref<engine::Image> MMBImg;
    Ref<engine::Text> MMBTxt;
    std::vector<Ref<GameObject>> Contents;
    Ref<GameObject> LockIcone;
    bool isDefault = false;
    TabGroup Group = TabGroup::MainMenu;
    std::vector<AnimatableObject> AnimatableObjects;
    AudioClipRef TabEnterSFX;

    GameObject* Page() const { return Contents.empty() ? nullptr : Contents.front().Get(); }
    // The tab's button was pressed.
    void Press();

    void Awake() override;

    std::string_view ClassName() const override { return "Tab"; }
    void Reflect(Fields& f) override;

private:
    bool wired_ = false;
};

// A store shortcut: opens the store page at its section.
class ScrollTabButton : public Component {
public:
    Ref<GameObject> highlight;
    Ref<GameObject> button;
    Ref<GameObject> storePage;

    void Awake() override;

    std::string_view ClassName() const override { return "ScrollTabButton"; }
    void Reflect(Fields& f) override;
};

}  // namespace game
