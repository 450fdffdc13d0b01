/*
 * Loads a screen written as JSON, instantiates it and checks that fields, references between
 * objects and a click handler bound by name arrive in the live components. SetUp registers the
 * classes and the callable method, then adds the file to the asset database; the test instantiates
 * the template by its address and runs a frame before reading layout results. The database and the
 * class registry are reached through static calls, so the content is cleared both before and after
 * each test.
 */
#include "UiFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ClassRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"

namespace engine::uitest {
namespace {

// Stands in for a game script: the JSON names both the class and Bump, and the count shows how
// often the button's stored call reached it.
class Counter : public Component {
public:
    void Bump() { ++count; }
    int count = 0;
};

// A screen as the game writes one: an overlay canvas with a scaler, a bar and a button wired
// to a script by name.
constexpr const char* kScreen = R"({"templates": [{"address": "Hud", "object": {
  "name": "Hud",
  "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "fields": {"sortingOrder": 3}},
    {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}},
    {"type": "Counter"}
  ],
  "children": [
    {"id": "bar", "name": "Bar", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                           "sizeDelta": [-80, 40], "anchoredPosition": [0, -120]}},
      {"type": "Slider", "fields": {"fillRect": "@fill/RectTransform", "value": 0.5, "interactable": false}}],
     "children": [{"id": "fill", "name": "Fill", "components": [
       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
       {"type": "Image", "fields": {"color": [0, 1, 0.4437966, 1], "sprite": "Ui/Bar"}}]}]},
    {"id": "start", "name": "Start", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 120]}},
      {"type": "Image", "fields": {"type": 3, "fillMethod": 4, "fillAmount": 0.25, "fillOrigin": 2}},
      {"type": "Button", "fields": {"targetGraphic": "@start/Image",
                                    "onClick": [{"target": "@hud", "component": "Counter", "method": "Bump"}]}}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                                                   {"type": "Text", "fields": {"text": "شروع", "fontSize": 48, "alignment": 4}}]}]},
    {"name": "Quality", "components": [{"type": "RectTransform"},
      {"type": "Dropdown", "fields": {"options": [{"text": "Low"}, {"text": "Medium"}, {"text": "High"}], "value": 9}},
      {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "padding": {"left": 4}}}]}
  ]}}]})";

// Extends the UI fixture with the parsed screen. The base is set up first and torn down last, with
// the asset database cleared in between.
class ContentTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The JSON refers to components and to Bump by string, so these names must be registered
        // before the template is instantiated.
        RegisterUiClasses();
        ClassRegistry::Register<Counter>("Counter");
        ClassRegistry::RegisterMethod<Counter>("Bump", &Counter::Bump);
        AssetDatabase::Clear();
        // The template's root refers to itself as "@hud".
        std::string text = kScreen;
        // The first match is the root's name, since the address before it uses another key. The
        // searched text is 13 characters long, which must agree with the count passed here; if it
        // were not found, replace would throw std::out_of_range.
        text.replace(text.find("\"name\": \"Hud\""), 13, "\"id\": \"hud\", \"name\": \"Hud\"");
        AssetDatabase::AddFile("data/hud.json", text);
        // A failure here also keeps the test body from running. The message is evaluated only on
        // failure, so front() is not called on an empty list.
        ASSERT_TRUE(AssetDatabase::Problems().empty()) << AssetDatabase::Problems().front().message;
    }
    void TearDown() override {
        AssetDatabase::Clear();
        UiFixture::TearDown();
    }
};

TEST_F(ContentTest, AScreenFromContentKeepsItsFieldsAndReferences) {
    Screen::width = 1080;
    Screen::height = 2400;
    GameObject* hud = Instantiate(TemplateRef{"Hud"});
    ASSERT_NE(hud, nullptr);
    Frame();

    Canvas* c = hud->GetComponent<Canvas>();
    EXPECT_EQ(c->sortingOrder, 3);
    // The ratios are 1080 / 1080 = 1 and 2400 / 1920 = 1.25; the content's match of 0.5 gives
    // their geometric mean.
    EXPECT_NEAR(c->scaleFactor, 1.118034f, 1e-5f);

    Slider* bar = hud->transform().Find("Bar")->gameObject()->GetComponent<Slider>();
    RectTransform* fill = hud->transform().Find("Bar/Fill")->gameObject()->GetComponent<RectTransform>();
    // The JSON wrote this as "@fill/RectTransform", an object id followed by a component type, and
    // named a child that appears later in the text.
    EXPECT_EQ(bar->fillRect.Get(), fill);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    // The content stretches the fill to an anchorMax of (1, 1); the slider's value of 0.5 then
    // pulls the right anchor back to half.
    EXPECT_EQ(fill->anchorMax, Vec2(0.5f, 1.f));
    EXPECT_FALSE(bar->interactable);
    const Vec3 barTop = [&] {
        Vec3 k[4];
        bar->GetComponent<RectTransform>()->GetWorldCorners(k);
        // k[1] lies on the top edge, which is where the bar's pivot and anchors place it.
        return k[1];
    }();
    // The offset of 120 is in canvas units and is scaled to pixels: 120 * 1.118034 is about 134.2,
    // so the top edge is at about 2265.8.
    EXPECT_NEAR(barTop.y, 2400.f - 120.f * c->scaleFactor, 1e-2f);

    GameObject* start = hud->transform().Find("Start")->gameObject();
    Button* button = start->GetComponent<Button>();
    EXPECT_EQ(button->targetGraphic.Get(), start->GetComponent<Image>());
    ASSERT_NE(button->label(), nullptr);
    EXPECT_EQ(button->label()->text, "شروع");
    // Enums are plain numbers in the content: alignment 4 reads back as MiddleCenter, image type 3
    // as Filled and fill method 4 as Radial360.
    EXPECT_EQ(button->label()->alignment, TextAnchor::MiddleCenter);
    Image* dial = start->GetComponent<Image>();
    EXPECT_EQ(dial->type, ImageType::Filled);
    EXPECT_EQ(dial->fillMethod, FillMethod::Radial360);

    button->onClick.Clear();  // code listeners only: the content's call stays
    // The button has no anchors or position in the JSON and sits at the middle of the 1080 x 2400
    // screen.
    Tap(Vec2(540, 1200));
    EXPECT_EQ(hud->GetComponent<Counter>()->count, 1);

    Dropdown* quality = hud->transform().Find("Quality")->gameObject()->GetComponent<Dropdown>();
    EXPECT_EQ(quality->options.size(), 3u);
    EXPECT_EQ(quality->value(), 2) << "an out-of-range value in content is clamped";
    auto* row = quality->GetComponent<HorizontalLayoutGroup>();
    EXPECT_FLOAT_EQ(row->spacing, 12.f);
    EXPECT_EQ(row->padding.left, 4);
}

}  // namespace
}  // namespace engine::uitest
