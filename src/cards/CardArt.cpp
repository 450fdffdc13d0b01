/*
 * Holds the fixed table of marks, each pairing a word with a shape, a colour and an optional flip,
 * and hands it out whole or one entry by word. The table is constant, so the span and the pointers
 * given out stay valid for the whole run.
 */
#include "cards/CardArt.h"

#include <array>

namespace game {
namespace {

using engine::SpriteShape;
constexpr engine::Color kRed{0.95f, 0.3f, 0.25f, 1}, kGold{1.f, 0.8f, 0.25f, 1}, kCyan{0.35f, 0.85f, 1.f, 1},
    kOrange{1.f, 0.55f, 0.15f, 1}, kGreen{0.4f, 0.9f, 0.4f, 1}, kWhite{0.95f, 0.95f, 0.95f, 1},
    kBlue{0.45f, 0.6f, 1.f, 1}, kGrey{0.65f, 0.67f, 0.7f, 1}, kViolet{0.8f, 0.5f, 1.f, 1};

// The size is written out: a twentieth row does not compile until it is raised, and a size larger
// than the rows would leave blank marks that match the empty word.
constexpr std::array<CardArtMark, 19> kMarks{{
    {"damage", SpriteShape::Arrow, kRed},
    {"health", SpriteShape::Arrow, kGreen},
    {"armour", SpriteShape::Shield, kBlue},
    {"ammo", SpriteShape::Missile, kGold},
    {"speed", SpriteShape::Bolt, kCyan},
    {"blast", SpriteShape::Ring, kOrange},
    {"core", SpriteShape::Circle, kOrange},
    {"aim", SpriteShape::Crosshair, kRed},
    {"no_laser", SpriteShape::Crosshair, kGrey},
    {"tracked", SpriteShape::Tracked, kWhite},
    {"wheeled", SpriteShape::Wheeled, kWhite},
    {"air", SpriteShape::Helicopter, kWhite},
    {"last_stand", SpriteShape::Infantry, kRed},
    {"repair", SpriteShape::Wrench, kGreen},
    {"return", SpriteShape::Arrow, kCyan, true},
    {"tracer", SpriteShape::Arrow, kOrange},
    {"uranium", SpriteShape::Diamond, kGreen},
    {"lucky", SpriteShape::Coin, kGold},
    {"from_above", SpriteShape::Arrow, kViolet, true},
}};

}  // namespace

std::span<const CardArtMark> CardArtMarks() {
    return kMarks;
}

// An exact, case-sensitive match over the table: "return" gives the flipped cyan arrow, "Return"
// gives null.
const CardArtMark* FindCardArtMark(std::string_view word) {
    for (const CardArtMark& m : kMarks)
        if (m.word == word) return &m;
    return nullptr;
}

}  // namespace game
