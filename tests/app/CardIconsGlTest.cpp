// The pictures the window draws at start-up from the game's own content, on a hidden window
// with the GL backend (skipped without a display): every card shows a picture of a model, never
// the generated silhouette, and the cards of one kind are told apart.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "MenuBoot.h"
#include "cards/Card.h"
#include "cards/DataRepository.h"
#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "screens/UnitIcons.h"

namespace {

using engine::IconAtlas;

struct Cell {
    int opaque = 0;
    std::set<int> tones;  // distinct colours of the opaque pixels, coarsely
    std::vector<uint8_t> rgba;
};

Cell CellOf(const std::string& address) {
    Cell c;
    const engine::SpriteCell* cell = IconAtlas::Find(address);
    if (!cell) return c;
    const int w = IconAtlas::width(), h = IconAtlas::height();
    const int x0 = int(cell->u0 * float(w)), y0 = int(cell->v0 * float(h));
    for (int y = y0; y < y0 + IconAtlas::kCell; ++y)
        for (int x = x0; x < x0 + IconAtlas::kCell; ++x) {
            const uint8_t* p = &IconAtlas::pixels()[(size_t(y) * size_t(w) + size_t(x)) * 4];
            c.rgba.insert(c.rgba.end(), p, p + 4);
            if (p[3] == 0) continue;
            ++c.opaque;
            c.tones.insert(p[0] / 24 << 16 | p[1] / 24 << 8 | p[2] / 24);
        }
    return c;
}

TEST(GlCardIcons, EveryCardShowsAPictureOfItsModelAndTheCardsOfAKindDiffer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run -a)";
    engine::WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(options, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    auto backend = engine::gl::CreateGlRenderBackend(&error);
    if (!backend) GTEST_SKIP() << "no GL backend: " << error;
    BootForMenus();
    engine::RenderSystem::SetBackend(std::move(backend));

    const std::vector<IconAtlas::Subject> looks = game::BuildIconLooks();
    const IconAtlas::Result result = IconAtlas::Render(looks);
    for (const IconAtlas::Subject& look : looks)
        if (look.root) engine::Destroy(look.root);
    EXPECT_GT(result.drawn, 30);
    EXPECT_GT(result.marked, 30);
    // OVERHAWK_KEEP_SHOTS=DIR keeps the whole atlas there on a page's dark grey, for people to
    // look at.
    if (const char* keep = std::getenv("OVERHAWK_KEEP_SHOTS")) {
        std::vector<uint8_t> page(IconAtlas::pixels().size() / 4 * 3);
        for (size_t i = 0; i < page.size() / 3; ++i) {
            const uint8_t* p = &IconAtlas::pixels()[i * 4];
            for (int k = 0; k < 3; ++k) page[i * 3 + size_t(k)] = uint8_t((p[k] * p[3] + 30 * (255 - p[3])) / 255);
        }
        engine::WritePng(std::string(keep) + "/icon_atlas.png",
                         {IconAtlas::width(), IconAtlas::height(), 3, page.data(), true});
    }

    const game::CardsListSO* list = game::DataRepository::Catalogue();
    ASSERT_TRUE(list);
    std::vector<const game::Card*> cards;
    for (const game::Buff& b : list->Buffs) cards.push_back(&b);
    for (const game::Support& s : list->Supports) cards.push_back(&s);
    std::map<game::EquipmentType, std::vector<std::pair<std::string, std::vector<uint8_t>>>> byKind;
    for (const game::Card* card : cards) {
        SCOPED_TRACE(card->CardID);
        const Cell c = CellOf(card->CardSprite);
        ASSERT_FALSE(c.rgba.empty()) << "no picture at " << card->CardSprite;
        // A model, shaded: a good part of the cell, in many tones (a silhouette is one colour).
        EXPECT_GT(c.opaque, IconAtlas::kCell * IconAtlas::kCell / 25);
        EXPECT_GT(c.tones.size(), 12u);
        for (const auto& [other, pixels] : byKind[card->EquipmentType])
            EXPECT_NE(pixels, c.rgba) << "the same picture as " << other;
        byKind[card->EquipmentType].emplace_back(card->CardID, c.rgba);
    }
    // The weapons' pictures, the gun's from its own look.
    for (const char* address : {"icons/weapons/Gun", "icons/weapons/Hydra70", "icons/weapons/HellFire"}) {
        SCOPED_TRACE(address);
        const Cell c = CellOf(address);
        EXPECT_GT(c.opaque, IconAtlas::kCell * IconAtlas::kCell / 40);
        EXPECT_GT(c.tones.size(), 12u);
    }

    IconAtlas::Clear();
    engine::RenderSystem::SetBackend(nullptr);  // GL objects go while the context lives
    engine::Engine::Reset(0);
}

}  // namespace
