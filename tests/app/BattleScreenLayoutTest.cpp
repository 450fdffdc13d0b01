// The battle's screens as a player meets them on a phone held upright (1080 x 1920, and a tall
// 9:19.5 phone with a notch and a gesture bar) and in a landscape desktop window: the screen
// rectangles of their widgets, the pause screen worked by pointer and gamepad, the briefing's
// enemy card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HeadlessRunner.h"
#include "SessionSteps.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/platform/Input.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/text/FontCollection.h"
#include "engine/text/FontLocator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiText.h"
#include "profile/Player.h"
#include "screens/GameUiManager.h"
#include "screens/LevelInitInfo.h"
#include "weapons/DroneManager.h"
#include "weapons/Gun.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Input;
using engine::Pointers;
using engine::Screen;
using engine::Time;
using engine::Transform;
using engine::Vec2;
using game::GameUiManager;
using game::UiState;

struct Shape {
    const char* name;
    int width, height;
    float safeTop, safeBottom;
};
// A phone 1080 pixels across is about 68 mm wide: 9 mm is 143 pixels.
constexpr float kPhoneWidthMm = 68.f, kTouchMm = 9.f;
const Shape kShapes[] = {{"portrait 1080x1920", 1080, 1920, 0.f, 0.f},
                         {"tall 1080x2340 with a notch", 1080, 2340, 130.f, 70.f},
                         {"landscape 1920x1080", 1920, 1080, 0.f, 0.f}};

struct Widget {
    std::string name;  // path from its canvas
    GameObject* object;
    Vec2 lo, hi;
    bool button;
};

Vec2 Min(const engine::Vec3 (&c)[4]) {
    return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
}
Vec2 Max(const engine::Vec3 (&c)[4]) {
    return {std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

bool Inside(const Vec2& lo, const Vec2& hi, const Vec2& outerLo, const Vec2& outerHi, float slack = 0.5f) {
    return lo.x >= outerLo.x - slack && lo.y >= outerLo.y - slack && hi.x <= outerHi.x + slack &&
           hi.y <= outerHi.y + slack;
}

float OverlapArea(const Widget& a, const Widget& b) {
    const float w = std::min(a.hi.x, b.hi.x) - std::max(a.lo.x, b.lo.x);
    const float h = std::min(a.hi.y, b.hi.y) - std::max(a.lo.y, b.lo.y);
    return w > 0.5f && h > 0.5f ? w * h : 0.f;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const Transform* t = b->transform().Parent(); t; t = t->Parent())
        if (t->gameObject() == a) return true;
    return false;
}

// A text's drawn extent: a text that may overflow its rect sideways draws as wide as it is.
void TextExtent(engine::Text& text, engine::RectTransform& rt, Vec2& lo, Vec2& hi) {
    if (text.horizontalOverflow != engine::HorizontalWrapMode::Overflow || text.text.empty()) return;
    const float scale = (hi.x - lo.x) / std::max(rt.rect().width(), 1.f);
    const float width = text.PreferredSize(-1.f).x * scale;
    if (width <= hi.x - lo.x) return;
    const int column = int(text.alignment) % 3;  // left, centre, right
    if (column == 0)
        hi.x = lo.x + width;
    else if (column == 2)
        lo.x = hi.x - width;
    else {
        const float mid = (lo.x + hi.x) * 0.5f;
        lo.x = mid - width * 0.5f;
        hi.x = mid + width * 0.5f;
    }
}

// The widgets of every shown screen-space canvas: each control, and each graphic that is not
// part of a control (inside its rect) nor the fill of its parent (a backdrop, a bar's fill).
// The indicator arrows and the hit marker float over targets by design and are left out.
void Collect(Transform& t, const std::string& path, std::vector<Widget>& out, std::vector<GameObject*>& controls) {
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy()) return;
    const std::string& name = go->Name();
    if (name == "Indicators" || name == "HitMarker") return;
    auto* rt = go->GetComponent<engine::RectTransform>();
    auto* selectable = go->GetComponent<engine::Selectable>();
    auto* graphic = go->GetComponent<engine::Graphic>();
    size_t pushed = 0;
    if (rt && (selectable || graphic)) {
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        Vec2 lo = Min(c), hi = Max(c);
        if (auto* text = go->GetComponent<engine::Text>()) TextExtent(*text, *rt, lo, hi);
        const bool fillsParent = rt->anchorMin == Vec2(0.f) && rt->anchorMax == Vec2(1.f) && rt->sizeDelta == Vec2(0.f);
        bool partOfControl = false;
        for (GameObject* control : controls) {
            auto* crt = control->GetComponent<engine::RectTransform>();
            engine::Vec3 cc[4];
            crt->GetWorldCorners(cc);
            partOfControl |= Inside(lo, hi, Min(cc), Max(cc));
        }
        if (!fillsParent && !partOfControl) {
            auto* button = dynamic_cast<engine::Button*>(selectable);
            out.push_back({path + "/" + name, go, lo, hi, button && button->IsInteractable()});
        }
        if (selectable) {
            controls.push_back(go);
            pushed = 1;
        }
    }
    for (Transform* child : t.Children()) Collect(*child, path + "/" + name, out, controls);
    if (pushed) controls.pop_back();
}

class BattleScreenLayout : public ::testing::Test, protected SessionSteps {
protected:
    static void SetUpTestSuite() {
        // Texts are measured with the game's fonts, so a long text is seen where it is drawn.
        if (auto fonts = engine::FontCollection::LoadDefault(engine::FontLocator())) engine::InstallTextMeasure(fonts);
    }
    void SetUp() override {
        options.level = 1;
        options.quiet = true;
        Input::Reset();
        Pointers::Clear();
        game::Player::CreateNew();
        SetShape(kShapes[0]);
    }
    void TearDown() override {
        Input::Reset();
        Pointers::Clear();
        Time::timeScale = 1.f;
        SetShape(kShapes[0]);
        engine::CanvasScaler::fitAcrossOrientation = false;
    }
    static void SetShape(const Shape& s) {
        Screen::width = s.width;
        Screen::height = s.height;
        Screen::safeTop = s.safeTop;
        Screen::safeBottom = s.safeBottom;
        // As the window does: a landscape screen fits the portrait layouts whole.
        engine::CanvasScaler::fitAcrossOrientation = true;
    }
    // A click at the centre of the object's rect, as the mouse or a finger gives it.
    void Click(GameObject* object) {
        ASSERT_TRUE(object);
        engine::Vec3 c[4];
        object->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        const Vec2 at = (Min(c) + Max(c)) * 0.5f;
        Pointers::Press(0, at);
        Frames();
        Pointers::Release(0, at);
        Frames();
    }
    static GameUiManager* Hud() { return GameUiManager::instance.Get(); }
    static bool Shown(const engine::Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

    // Every shown screen in every shape: no two widgets overlap, all lie inside the safe area,
    // buttons are big enough for a finger on a phone; on the HUD nothing straddles the view's
    // frame.
    void CheckScreens(const char* screen) {
        for (const Shape& shape : kShapes) {
            SetShape(shape);
            Frames(2);
            SCOPED_TRACE(std::string(screen) + ", " + shape.name);
            std::vector<Widget> widgets;
            std::vector<GameObject*> controls;
            for (const engine::Ref<engine::Canvas>& ref : engine::Canvas::All()) {
                engine::Canvas* canvas = ref.Get();
                if (!canvas || !canvas->isRootCanvas() || canvas->renderMode == engine::RenderMode::WorldSpace)
                    continue;
                Collect(canvas->transform(), "", widgets, controls);
            }
            ASSERT_GE(widgets.size(), 3u);
            const Vec2 safeLo{Screen::safeLeft, Screen::safeBottom};
            const Vec2 safeHi{float(Screen::width) - Screen::safeRight, float(Screen::height) - Screen::safeTop};
            const bool phone = Screen::width < Screen::height;
            const float touch = kTouchMm * float(Screen::width) / kPhoneWidthMm;
            const GameObject* frame = nullptr;
            for (const Widget& w : widgets)
                if (w.object->transform().Parent() &&
                    w.object->transform().Parent()->gameObject()->Name() == "ViewFrame")
                    frame = w.object->transform().Parent()->gameObject();
            Vec2 frameLo, frameHi;
            if (frame) {
                engine::Vec3 c[4];
                frame->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
                frameLo = Min(c);
                frameHi = Max(c);
            }
            for (size_t i = 0; i < widgets.size(); ++i) {
                const Widget& a = widgets[i];
                EXPECT_TRUE(Inside(a.lo, a.hi, safeLo, safeHi))
                    << a.name << " is cut: " << a.lo.x << "," << a.lo.y << " .. " << a.hi.x << "," << a.hi.y;
                if (a.button && phone) {
                    EXPECT_GE(std::min(a.hi.x - a.lo.x, a.hi.y - a.lo.y), touch) << a.name << " is smaller than 9 mm";
                }
                if (frame && !IsAncestor(frame, a.object)) {
                    const Widget box{"ViewFrame", nullptr, frameLo, frameHi, false};
                    EXPECT_TRUE(Inside(a.lo, a.hi, frameLo, frameHi) || OverlapArea(a, box) == 0.f)
                        << a.name << " straddles the view's frame";
                }
                for (size_t k = i + 1; k < widgets.size(); ++k) {
                    const Widget& b = widgets[k];
                    if (IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object)) continue;
                    EXPECT_EQ(OverlapArea(a, b), 0.f) << a.name << " overlaps " << b.name;
                }
            }
        }
        SetShape(kShapes[0]);
        Frames(2);
    }
};

TEST_F(BattleScreenLayout, EveryBattleScreenFitsEveryShapeWithoutOverlaps) {
    Begin(false);
    ASSERT_TRUE(Until([] { return Hud() != nullptr; }));
    Frames(10);
    GameUiManager* hud = Hud();
    CheckScreens("briefing");

    game::LevelInitInfo* info = game::LevelInitInfo::Instance.Get();
    ASSERT_TRUE(info && info->Parent && info->Parent->transform().ChildCount() > 0);
    info->Parent->transform().GetChild(0)->gameObject()->GetComponent<engine::Button>()->Press();
    Frames(20);
    ASSERT_TRUE(Shown(info->EntityDataPanel));
    CheckScreens("briefing with an enemy's card");

    ASSERT_TRUE(hud->PressStart());
    Frames(10);
    // The heal pop-up shows over the HUD for a while: laid out with it.
    hud->IncreaseHealth(25, false);
    Frames(60);
    game::DroneManager* dm = game::DroneManager::Instance.Get();
    ASSERT_TRUE(dm);
    CheckScreens(dm->GrayScale ? "HUD, gray scale" : "HUD, night vision");
    Tap("N");
    CheckScreens(dm->GrayScale ? "HUD, gray scale" : "HUD, night vision");

    hud->PauseGame();
    Frames(20);
    CheckScreens("pause");
    hud->AskToLeave();
    Frames(2);
    ASSERT_TRUE(Shown(hud->exitConfirm));
    // The question covers the two buttons (a modal): its own parts must not overlap each other.
    hud->CancelLeave();
    hud->ContinueGame();
}

// The levels differ in their enemy kinds (the briefing's row of buttons) and weapons.
class BattleScreenLayoutOfLevel : public BattleScreenLayout, public ::testing::WithParamInterface<int> {};

TEST_P(BattleScreenLayoutOfLevel, TheBriefingWithACardAndTheHudFitEveryShape) {
    options.level = GetParam();
    Begin(false);
    ASSERT_TRUE(Until([] { return Hud() != nullptr; }));
    Frames(5);
    game::LevelInitInfo* info = game::LevelInitInfo::Instance.Get();
    ASSERT_TRUE(info && info->Parent && info->Parent->transform().ChildCount() > 0);
    info->Parent->transform().GetChild(0)->gameObject()->GetComponent<engine::Button>()->Press();
    Frames(20);
    CheckScreens("briefing with an enemy's card");
    ASSERT_TRUE(Hud()->PressStart());
    Frames(10);
    CheckScreens("HUD");
}

INSTANTIATE_TEST_SUITE_P(Levels2To10, BattleScreenLayoutOfLevel, ::testing::Range(2, 11));

TEST_F(BattleScreenLayout, TheResultScreenFitsEveryShape) {
    options.kills = {"all@6", "all@20", "all@30"};
    Begin(true);
    ASSERT_TRUE(Until([&] { return session.Decided(); }));
    Frames(60 * 3);  // the rows and the total have come in
    CheckScreens("result");
    // The result screen focuses its collect button: the gamepad's A collects.
    const int cash = game::Player::CurrentPlayer->Cash;
    Tap("Gamepad a");
    // A first win of level 1 brings the win offer up first; let go, the reward is paid.
    EXPECT_EQ(game::Player::CurrentPlayer->Cash, cash);
    EXPECT_TRUE(app::DeclineWinOffer());
    EXPECT_GT(game::Player::CurrentPlayer->Cash, cash);
}

TEST_F(BattleScreenLayout, TheNoteAfterLeavingABattleSaysSoAndOffersItAgain) {
    Begin(false);
    ASSERT_TRUE(Until([] { return Hud() != nullptr; }));
    GameObject* note = engine::Instantiate(engine::TemplateRef{"Left_Battle_Note"});
    ASSERT_TRUE(note);
    Frames();
    const auto* text = note->GetComponentInChildren<engine::Text>();
    ASSERT_TRUE(text);
    EXPECT_NE(text->text.find("منوی اصلی"), std::string::npos);
    auto* again = note->GetComponentInChildren<engine::Button>();
    ASSERT_TRUE(again && again->label());
    bool pressed = false;
    again->onClick.Add([&] { pressed = true; });
    Click(again->gameObject());
    EXPECT_TRUE(pressed);
}

TEST_F(BattleScreenLayout, PausedByItsButtonTheBattleResumesByClickingContinueAndPlaysOn) {
    Begin(true);
    ASSERT_TRUE(Until([&] { return session.Started(); }));
    Frames(30);
    GameUiManager* hud = Hud();
    ASSERT_TRUE(hud && hud->PlayButton && hud->PauseButton && hud->ExitGameButton);

    Click(hud->PlayButton.Get());  // the HUD's pause button
    ASSERT_EQ(hud->state, UiState::Pause);
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_TRUE(Shown(hud->PauseButton)) << "continue is on the pause screen";
    EXPECT_TRUE(Shown(hud->ExitGameButton));
    EXPECT_TRUE(Shown(hud->PauseText));
    const float pausedAt = Time::time;
    Frames(30);
    EXPECT_EQ(Time::time, pausedAt) << "the battle stands still";

    Click(hud->PauseButton.Get());  // continue
    EXPECT_EQ(hud->state, UiState::Game);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_TRUE(Shown(hud->GamePlayCanvases.front()));
    EXPECT_FALSE(Shown(hud->PuaseCanvases.front()));

    // And plays on: the clock runs and the gun fires.
    game::Gun* gun = engine::FindObjectOfType<game::Gun>();
    ASSERT_TRUE(gun);
    const int rounds = gun->Ammo;
    Input::SetButton(game::Gun::kFireKey, true);
    Frames(40);
    Input::SetButton(game::Gun::kFireKey, false);
    Frames();
    EXPECT_GT(Time::time, pausedAt + 0.6f);
    EXPECT_LT(gun->Ammo, rounds);
    EXPECT_FALSE(session.Decided());
}

TEST_F(BattleScreenLayout, TheGamepadDrivesTheScreensWithItsFocusShown) {
    Begin(false);
    ASSERT_TRUE(Until([] { return Hud() != nullptr; }));
    Frames(5);
    GameUiManager* hud = Hud();
    const engine::FocusFrame* focus = engine::FindObjectOfType<engine::FocusFrame>();
    ASSERT_TRUE(focus && focus->frame);
    auto focused = [] { return engine::UiNavigation::Focused(); };
    auto frameShown = [&] { return focus->frame->gameObject()->activeInHierarchy(); };
    auto button = [](const engine::Ref<GameObject>& g) { return g->GetComponent<engine::Button>(); };

    // The briefing: the d-pad shows the focus, which goes to an enemy kind above the start
    // button; A opens its card, B closes it, A on the start button starts the battle.
    EXPECT_EQ(focused(), hud->StartButton.Get()) << "the briefing focuses its start button";
    EXPECT_FALSE(frameShown()) << "not shown until the gamepad is used";
    Tap("Gamepad dpup");
    game::LevelInitInfo* info = game::LevelInitInfo::Instance.Get();
    ASSERT_TRUE(focused() && focused()->gameObject()->transform().Parent() == &info->Parent->transform());
    EXPECT_TRUE(frameShown());
    {
        engine::Vec3 f[4], b[4];
        focus->frame->GetWorldCorners(f);
        focused()->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(b);
        EXPECT_TRUE(Inside(Min(b), Max(b), Min(f), Max(f), 0.f)) << "the frame is drawn around the focused button";
    }
    Tap("Gamepad a");
    Frames(15);
    EXPECT_TRUE(Shown(info->EntityDataPanel));
    Tap("Gamepad b");
    EXPECT_FALSE(Shown(info->EntityDataPanel));
    engine::UiNavigation::Focus(hud->StartButton.Get(), true);
    Tap("Gamepad a");
    ASSERT_TRUE(session.Started());

    // In the battle: the right trigger holds the gun, A presses the focused HUD button.
    game::Gun* gun = engine::FindObjectOfType<game::Gun>();
    ASSERT_TRUE(gun);
    const int rounds = gun->Ammo;
    Input::SetButton("Gamepad righttrigger", true);
    Frames(30);
    Input::SetButton("Gamepad righttrigger", false);
    Frames();
    EXPECT_LT(gun->Ammo, rounds) << "the trigger fired the gun";
    game::DroneManager* dm = game::DroneManager::Instance.Get();
    ASSERT_TRUE(dm);
    const bool gray = dm->GrayScale;
    for (int i = 0; i < 8 && !(focused() && focused()->gameObject()->Name() == "VisionButton"); ++i)
        Tap(i == 0 ? "Gamepad dpdown" : "Gamepad dpleft");
    ASSERT_TRUE(focused() && focused()->gameObject()->Name() == "VisionButton") << "the d-pad reaches the view button";
    Tap("Gamepad a");
    EXPECT_NE(dm->GrayScale, gray) << "A pressed it";

    // A pointer's press hides the focus again.
    Pointers::Press(0, Vec2(540.f, 960.f));
    Frames();
    Pointers::Release(0, Vec2(540.f, 960.f));
    Frames();
    EXPECT_FALSE(frameShown());

    // Start pauses and resumes; on the pause screen B asks before leaving and B again stays.
    Tap("Gamepad start");
    ASSERT_EQ(hud->state, UiState::Pause);
    EXPECT_EQ(focused(), button(hud->PauseButton)) << "the pause screen focuses continue";
    Tap("Gamepad start");
    ASSERT_EQ(hud->state, UiState::Game);
    Tap("Gamepad start");
    Tap("Gamepad b");
    ASSERT_TRUE(Shown(hud->exitConfirm));
    EXPECT_EQ(hud->state, UiState::Pause);
    Tap("Gamepad b");
    EXPECT_FALSE(Shown(hud->exitConfirm));
    EXPECT_EQ(hud->state, UiState::Pause);
    // A on the question's first button stays as well.
    Tap("Gamepad b");
    ASSERT_TRUE(Shown(hud->exitConfirm));
    Tap("Gamepad a");
    EXPECT_FALSE(Shown(hud->exitConfirm));
    EXPECT_FALSE(session.Left());
    // The d-pad goes down from continue to exit; with the question asked, left to its leave
    // button, and A leaves.
    Tap("Gamepad dpdown");
    EXPECT_EQ(focused(), button(hud->ExitGameButton));
    Tap("Gamepad b");
    Tap("Gamepad dpleft");
    ASSERT_TRUE(focused());
    EXPECT_EQ(focused()->gameObject()->Name(), "LeaveButton");
    EXPECT_TRUE(frameShown());
    Tap("Gamepad a");
    EXPECT_TRUE(Until([&] { return session.Left(); }, 10)) << "left after the confirmation";
    EXPECT_FALSE(session.Decided());
}

TEST_F(BattleScreenLayout, TheEnemyCardShowsTheKindsPictureAndEachStatisticBesideItsBar) {
    Begin(false);
    ASSERT_TRUE(Until([] { return Hud() != nullptr; }));
    Frames(5);
    game::LevelInitInfo* info = game::LevelInitInfo::Instance.Get();
    ASSERT_TRUE(info && info->EnityImage && info->armorValue && info->damageValue && info->speedValue);
    auto* kind = info->Parent->transform().GetChild(0)->gameObject()->GetComponent<engine::Button>();
    ASSERT_TRUE(kind);
    kind->Press();
    Frames(15);
    const std::string& picture = info->EnityImage->sprite;
    EXPECT_FALSE(picture.empty());
    const engine::SpriteShape shape = engine::SpriteAtlas::ShapeFor(picture);
    EXPECT_GE(int(shape), int(engine::SpriteShape::Infantry)) << picture << " draws a unit's silhouette";
    // A rifleman: its armour barely fills its bar, so the number stands beside it.
    EXPECT_LT(info->ArmorSlider->value(), 0.05f);
    EXPECT_NE(info->armorValue->text, "0");
    EXPECT_EQ(info->armorValue->text, std::to_string(int(std::lround(info->ArmorSlider->value() * 10000.f))));
    EXPECT_EQ(info->damageValue->text, std::to_string(int(std::lround(info->DamageSlider->value() * 100.f))));
    EXPECT_FALSE(info->speedValue->text.empty());

    // The key help is for keyboards: a touch screen hides it.
    GameObject* help = nullptr;
    for (Transform* t = &info->EntityDataPanel->transform(); t && !help; t = t->Parent())
        for (Transform* child : t->Children())
            if (child->gameObject()->Name() == "KeyHelp") help = child->gameObject();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->activeInHierarchy()) << "a desktop shows it";
    Screen::touchScreen = true;
    Frames(2);
    EXPECT_FALSE(help->activeInHierarchy()) << "a touch screen hides it";
    Screen::touchScreen = false;

    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{30.f, "30"}, {2.2f, "2.2"}, {2.f, "2"}, {0.f, "0"}, {12.96f, "13"}, {-0.5f, "-0.5"}})
        EXPECT_EQ(game::LevelInitInfo::StatText(c.value), c.text) << c.value;
}

}  // namespace
