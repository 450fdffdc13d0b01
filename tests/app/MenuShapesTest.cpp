// The main menu as its content builds it, on a tall phone and in a landscape window: the guide's
// text box is opaque and never covers a page's title or the header, and the widgets that have a
// landscape place move there when the screen turns wide and back when it turns tall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Boot.h"
#include "MenuBoot.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/platform/Network.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "profile/Player.h"
#include "screens/BuffPage.h"
#include "screens/MenuOnboarding.h"
#include "screens/PopUpManager.h"
#include "screens/Tab.h"
#include "screens/WeaponPage.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::SceneManager;
using engine::Transform;
using engine::Vec3;

// Screen-space rectangle with y growing upwards: (x0, y0) is the lower left corner and (x1, y1)
// the upper right. Overlaps compares strictly, so boxes that only share an edge, such as x 0 to 10
// and x 10 to 20, count as clear of each other.
struct Box {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    float MidX() const { return (x0 + x1) * 0.5f; }
};

// Corners 0 and 2 are diagonal opposites, which is enough for an unrotated rectangle. The object
// must have a RectTransform, and frames must have run since the last change of shape or the old
// layout is measured.
Box BoxOf(GameObject& g) {
    auto* rt = g.GetComponent<engine::RectTransform>();
    Vec3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Looks at direct children only and returns the first match, so a "Title" nested deeper in a page
// is not found.
GameObject* Child(GameObject& parent, std::string_view name) {
    for (Transform* t : parent.transform().Children())
        if (t->gameObject()->Name() == name) return t->gameObject();
    return nullptr;
}

class MenuShapes : public ::testing::Test {
protected:
    void SetUp() override { OpenMainMenuForTest(); }
    void TearDown() override {
        // The override and the screen size are static state that outlives the fixture, so both are
        // put back for whatever test runs next in this process.
        engine::Network::SetReachableOverride(std::nullopt);
        Shape(1080, 1920);
    }
    // Only stores the size; the widgets move during the frames stepped afterwards, so follow it
    // with Frames before measuring.
    static void Shape(int w, int h) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(1.f / 60.f);
    }
    // Every main page: the tabs' pages and the two card pages.
    static std::vector<GameObject*> Pages() {
        std::vector<GameObject*> out;
        // Passing true includes inactive objects, needed because pages that are not open are
        // switched off. Tabs of other groups or without a page are skipped.
        for (game::Tab* t : engine::FindObjectsOfType<game::Tab>(true))
            if (t->Group == game::TabGroup::MainMenu && t->Page()) out.push_back(t->Page());
        for (game::BuffPage* b : engine::FindObjectsOfType<game::BuffPage>(true)) out.push_back(b->gameObject());
        return out;
    }
};

TEST_F(MenuShapes, TheGuidesTextBoxIsOpaqueAndClearOfTheHeaderAndEveryPagesTitle) {
    game::MenuOnboarding* host = game::MenuOnboarding::Instance.Get();
    ASSERT_TRUE(host && host->TutDialogPanel);
    GameObject& dialog = *host->TutDialogPanel;
    EXPECT_EQ(dialog.GetComponent<engine::Image>()->color.a, 1.f) << "nothing of a page shows through";
    host->ShowDialog("متن");
    GameObject* header = nullptr;
    for (engine::RectTransform* r : engine::FindObjectsOfType<engine::RectTransform>())
        if (r->gameObject()->Name() == "Header") header = r->gameObject();
    ASSERT_NE(header, nullptr);
    const std::vector<GameObject*> pages = Pages();
    ASSERT_EQ(pages.size(), 7u);
    // Tall and wide shapes alternate, so the layout has to switch at every step, not just once.
    for (const auto& [w, h] :
         {std::pair{1080, 1920}, std::pair{1280, 720}, std::pair{1080, 2340}, std::pair{2340, 1080}}) {
        Shape(w, h);
        for (GameObject* page : pages) {
            page->SetActive(true);
            Frames(2);
            const Box box = BoxOf(dialog);
            EXPECT_GE(box.x0, 0.f);
            EXPECT_LE(box.x1, float(w));
            EXPECT_FALSE(box.Overlaps(BoxOf(*header))) << w << "x" << h;
            GameObject* title = Child(*page, "Title");
            ASSERT_NE(title, nullptr) << page->Name();
            EXPECT_FALSE(box.Overlaps(BoxOf(*title))) << page->Name() << " at " << w << "x" << h;
            // Switched off after its turn so that it does not stay open while later pages are
            // measured.
            page->SetActive(false);
        }
    }
}

TEST_F(MenuShapes, TheWeaponsGoIntoTwoColumnsInALandscapeWindowAndBackWhenItTurnsTall) {
    game::WeaponPage* page = game::WeaponPage::Instance.Get();
    ASSERT_TRUE(page);
    page->gameObject()->SetActive(true);
    Frames(2);
    std::vector<Box> tall;
    for (const auto& s : page->weaponSlots) tall.push_back(BoxOf(*s->gameObject()));
    // Also guards the fixed indices 0 to 2 used below.
    ASSERT_EQ(tall.size(), 3u);
    // 540 is half of the 1080 width.
    for (const Box& b : tall) EXPECT_NEAR(b.MidX(), 540.f, 1.f) << "one column in the middle";

    Shape(1280, 720);
    Frames(2);
    const Box gun = BoxOf(*page->weaponSlots[0]->gameObject());
    const Box rockets = BoxOf(*page->weaponSlots[1]->gameObject());
    const Box missiles = BoxOf(*page->weaponSlots[2]->gameObject());
    // 640 is half of the 1280 width, so a left edge beyond it puts the whole box in the right
    // half.
    EXPECT_GT(gun.x0, 640.f) << "the gun at the right";
    EXPECT_GT(rockets.x0, 640.f);
    EXPECT_LT(missiles.x1, 640.f) << "the missiles in the column beside it";
    EXPECT_GT(gun.y0, rockets.y1) << "the gun above the rockets";
    EXPECT_FALSE(gun.Overlaps(rockets));
    // At a height of 720 the limit comes to 75 pixels from the bottom.
    for (const Box& b : {gun, rockets, missiles}) EXPECT_GT(b.y0, 720.f * 150.f / 1440.f) << "above the tab bar";

    Shape(1080, 1920);
    Frames(2);
    // Compares with the boxes measured before the turn, so a widget that keeps any offset from its
    // landscape place fails here.
    for (size_t i = 0; i < tall.size(); ++i) {
        const Box b = BoxOf(*page->weaponSlots[i]->gameObject());
        EXPECT_FLOAT_EQ(b.x0, tall[i].x0);
        EXPECT_FLOAT_EQ(b.y0, tall[i].y0);
    }
}

}  // namespace
