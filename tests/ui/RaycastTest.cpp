/*
 * Checks which UI elements lie under a point and in what order. The tests build overlapping boxes
 * on the fixture's canvas, then compare the names from HitNames with the expected list, topmost
 * first, or tap the point and count button clicks. HitNames casts at once without running a frame,
 * so changes to groups, flags or the hierarchy have to show up in the very next cast, while a tap
 * runs one frame for the press and one for the release.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::uitest {
namespace {

using RaycastTest = UiFixture;
using Names = std::vector<std::string>;

TEST_F(RaycastTest, HitsComeTopmostFirst) {
    const Vec2 p(500, 500);
    Image* back = Box("back", p, Vec2(400));
    Box("front", p, Vec2(100));
    Box("child of back", Vec2(200), Vec2(50), back);  // parent-relative: centred on p
    Box("elsewhere", Vec2(100, 100), Vec2(50));
    // Drawing goes depth first: back, then its child, then the later sibling front. The hit list
    // is that order reversed, and the box at (100, 100) is too far away to appear.
    EXPECT_EQ(HitNames(p), (Names{"front", "child of back", "back"}));

    // Later siblings draw on top: moving one to the end brings it up.
    back->transform().SetAsLastSibling();
    EXPECT_EQ(HitNames(p), (Names{"child of back", "back", "front"}));

    // Canvases by sorting order, whatever their creation order; a nested canvas that overrides
    // its sorting sits with the others by its own order.
    Canvas* top = MakeCanvas("top canvas", 10);
    Canvas* under = MakeCanvas("under canvas", -5);
    Box("on top canvas", p, Vec2(10), top);
    Box("on under canvas", p, Vec2(10), under);
    // Anchors from 0 to 1 with zero size make the nested rect as large as back, 400 x 400, so
    // (200, 200) inside it is p again.
    RectTransform* nestedRt = Element("nested", back, Vec2(0.f), Vec2(1.f), Vec2(.5f), Vec2(0.f), Vec2(0.f));
    Canvas* nested = nestedRt->gameObject()->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 5;
    Box("on nested canvas", Vec2(200, 200), Vec2(10), nested);  // the nested canvas's own space
    // The orders are 10, 5, 0 and -5. The nested canvas leaves its place under back and comes
    // before the whole order 0 canvas, front included.
    EXPECT_EQ(HitNames(p),
              (Names{"on top canvas", "on nested canvas", "child of back", "back", "front", "on under canvas"}));
}

TEST_F(RaycastTest, GroupsTargetsAndStateDecideWhatCatchesThePointer) {
    const Vec2 p(300, 300);
    Image* bottom = Box("bottom", p, Vec2(100));
    Image* panel = Box("panel", p, Vec2(100));
    // The panel's lower-left corner is at (250, 250), so (50, 50) inside it is p, and the leaf
    // covers the panel exactly.
    Image* leaf = Box("leaf", Vec2(50), Vec2(100), panel);
    EXPECT_EQ(HitNames(p), (Names{"leaf", "panel", "bottom"}));

    // Each case changes a fresh panel and leaf. They are passed in as arguments because the loop
    // replaces both after every round, and lambdas without captures convert to the plain function
    // pointer.
    const struct {
        const char* what;
        void (*change)(Image* panel, Image* leaf);
        Names want;
    } cases[] = {
        {"a group that does not block lets its subtree through",
         [](Image* pn, Image*) { pn->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         {"bottom"}},
        {"a child group cannot block again under a non-blocking parent",
         [](Image* pn, Image* lf) {
             pn->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             lf->gameObject()->AddComponent<CanvasGroup>();
         },
         {"bottom"}},
        {"... unless it ignores its parents",
         [](Image* pn, Image* lf) {
             pn->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             // Only the leaf gets out of the parent's setting. The panel itself still lets the
             // pointer through and stays off the list.
             lf->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         {"leaf", "bottom"}},
        {"a disabled group has no say",
         [](Image* pn, Image*) {
             auto* g = pn->gameObject()->AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
             g->SetEnabled(false);
         },
         {"leaf", "panel", "bottom"}},
        {"alpha 0 still catches the pointer",
         [](Image* pn, Image* lf) {
             // Both ways of being invisible are set together, the group's alpha over the subtree
             // and the leaf's own colour.
             pn->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.f;
             lf->color.a = 0.f;
         },
         {"leaf", "panel", "bottom"}},
        {"not a raycast target", [](Image* pn, Image*) { pn->raycastTarget = false; }, {"leaf", "bottom"}},
        {"graphic switched off", [](Image* pn, Image*) { pn->SetEnabled(false); }, {"leaf", "bottom"}},
        {"object inactive", [](Image* pn, Image*) { pn->gameObject()->SetActive(false); }, {"bottom"}},
        {"scaled to nothing", [](Image* pn, Image*) { pn->transform().SetLocalScale(Vec3(0.f)); }, {"bottom"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The holder is created after bottom, so what it contains stays above bottom. It has no
        // graphic and adds no name of its own to the hits.
        GameObject* copy = GameObject::Create("holder", &canvas->transform());
        copy->AddComponent<RectTransform>()->StretchToParent();
        panel->transform().SetParent(&copy->transform(), true);
        c.change(panel, leaf);
        EXPECT_EQ(HitNames(p), c.want);
        // Fresh panel and leaf for the next case.
        Destroy(copy);
        // No frame runs before the next cast, so the old panel and leaf are switched off here to
        // keep them out of it.
        copy->SetActive(false);
        panel = Box("panel", p, Vec2(100));
        leaf = Box("leaf", Vec2(50), Vec2(100), panel);
    }
    (void)bottom;
}

TEST_F(RaycastTest, ANonInteractableButtonStillShieldsWhatIsBelow) {
    const Vec2 p(300, 300);
    int below = 0, above = 0;
    Button* lower = Box("lower", p, Vec2(100))->gameObject()->AddComponent<Button>();
    Button* upper = Box("upper", p, Vec2(100))->gameObject()->AddComponent<Button>();
    lower->onClick.Add([&below] { ++below; });
    upper->onClick.Add([&above] { ++above; });

    // The upper button is hit but ignores the click, and the click must not fall through to the
    // lower one. Both counters stay at 0.
    upper->interactable = false;
    Tap(p);
    EXPECT_EQ(HitNames(p), (Names{"upper", "lower"}));
    EXPECT_EQ(above + below, 0);

    upper->interactable = true;
    // The button's own flag is true again, so the group alone is what disables it here.
    upper->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(p);
    EXPECT_EQ(above + below, 0) << "a group that is not interactable disables the button";
    EXPECT_FALSE(upper->IsInteractable());

    // The group now takes the upper button out of the hits, so the same tap reaches the lower
    // button for the first time.
    upper->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(p);
    EXPECT_EQ(below, 1) << "a group that does not block lets the click through";
    EXPECT_EQ(above, 0);
}

TEST_F(RaycastTest, WorldSpaceCanvasesAreDrawnButNotHit) {
    // Order 100 would put this canvas above the fixture's canvas at 0, so its render mode alone
    // must keep its box out of the hits.
    Canvas* world = MakeCanvas("world", 100);
    world->renderMode = RenderMode::WorldSpace;
    world->GetComponent<RectTransform>()->sizeDelta = Vec2(2000.f);
    Box("in the world", Vec2(500, 500), Vec2(100), world);
    Box("on screen", Vec2(500, 500), Vec2(10));
    EXPECT_EQ(HitNames(Vec2(500, 500)), (Names{"on screen"}));
    const UiDrawList& list = UiSystem::DrawList();
    // An assertion that stops the test, since the lines below index both items.
    ASSERT_EQ(list.items.size(), 2u);
    // World items come first in the list and screen items follow from this index on.
    EXPECT_EQ(list.firstScreenItem, 1u);
    EXPECT_EQ(list.items[0].space, UiSpace::World);
    EXPECT_EQ(list.items[1].space, UiSpace::Screen);
}

}  // namespace
}  // namespace engine::uitest
