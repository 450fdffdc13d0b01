#pragma once
// What a card's picture shows: a card names the model drawn for it (`CardArt`, a template
// address) and, where cards share a model, a mark that tells them apart (`CardArtMark`, one of
// the words below). A mark means the same on every card: a red arrow more damage, a gold round
// more ammunition, a cyan diamond faster, an orange ring a larger blast, and so on.

#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

struct CardArtMark {
    std::string_view word;
    engine::SpriteShape shape;
    engine::Color color;
    bool flip = false;  // the shape upside down (an arrow pointing down)
};

std::span<const CardArtMark> CardArtMarks();
// Null for an unknown word; the empty word is no mark and is not in the table.
const CardArtMark* FindCardArtMark(std::string_view word);

}  // namespace game
