#pragma once
// The UI's sprites. The game ships no image files, so a sprite address picks one of a few
// shapes generated at start-up: white coverage masks in one 8-bit atlas, tinted by the
// element's colour. The shape comes from the last part of the address (after '/'), by the
// first keyword it contains:
//
//   ring, halo, outline_circle        a ring
//   circle, dot, disc, dial           a filled disc
//   arrow, indicator, pointer         an arrow pointing up (+y of the rect)
//   crosshair, reticle, aim           a crosshair: four ticks and a centre dot
//   frame, border, outline            a rect outline
//   marker, diamond                   a diamond
//   button, panel, bar, slot, card    a rect with rounded corners
//   coin_stack, coin                  a pile of coins, one coin with a rim
//   banknote_stack, banknote          fanned notes, one note with a border and a middle disc
//   chest                             a supply chest: lid, seam and lock
//   energy_bolt                       a lightning bolt
//   wrench, shield                    a wrench across the cell; a shield with a bar
//   anything else, or empty           a plain rect
//
// The atlas also draws side-view silhouettes of unit families (infantry, wheeled, tracked,
// helicopter, plane, boat, missile). Which addresses show them is the game's to say: it gives
// a prefix and word rules (SetFamilyRules), tried in order before the rules above for
// addresses under that prefix.
//
// Fills (radial dials, bars) cut the shape: the polygon samples the same cell. Rounded rects
// and frames are drawn nine-sliced (UiBatcher): their corners and borders keep one size, 32
// element units, on rects of any shape.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

enum class SpriteShape : uint8_t {
    Plain,
    Rounded,
    Circle,
    Ring,
    Arrow,
    Crosshair,
    Frame,
    Diamond,
    Infantry,
    Wheeled,
    Tracked,
    Helicopter,
    Plane,
    Boat,
    Missile,
    Hand,  // a pointing hand, fingertip at the bottom
    Coin,
    CoinStack,
    Banknote,
    BanknoteStack,
    Chest,
    Bolt,
    Wrench,
    Shield,
    Count
};

struct SpriteCell {
    float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;  // normalised, v0 at the cell's bottom
};

class SpriteAtlas {
public:
    static constexpr int kCell = 128;
    static constexpr int kColumns = 5;
    static constexpr int kSize = kCell * kColumns;  // square

    static const SpriteAtlas& Get();

    static SpriteShape ShapeFor(std::string_view address);

    struct WordRule {
        std::string_view word;  // lower case; matched anywhere in the address's last part
        SpriteShape shape;
    };
    // Rules for the addresses that start with `prefix` (a few prefixes, each set again replaces
    // its own); the table must outlive the atlas's use (a static one). An empty prefix or table
    // clears them all.
    static void SetFamilyRules(std::string_view prefix, std::span<const WordRule> rules);
    // Counts the rule changes, so resolved addresses know when to resolve again.
    static uint32_t rulesRevision();
    const SpriteCell& Cell(SpriteShape shape) const { return cells_[size_t(shape)]; }
    const SpriteCell& Cell(std::string_view address) const { return Cell(ShapeFor(address)); }

    // kSize x kSize coverage, rows bottom first (GL's texture order).
    const uint8_t* pixels() const { return pixels_.data(); }

private:
    SpriteAtlas();
    std::vector<uint8_t> pixels_;
    SpriteCell cells_[size_t(SpriteShape::Count)];
};

}  // namespace engine
