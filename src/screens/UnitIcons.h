#pragma once

#include <vector>

#include "engine/render/IconAtlas.h"

namespace engine {
class Image;
}

namespace game {

class Card;

// Tells the sprite atlas which unit icons ("icons/units/<kind>") show which family's
// silhouette, by words in the kind's name, and likewise the weapons' and the cards' icons where
// no picture was drawn. Call once before drawing.
void InstallUnitIconShapes();

// The looks the menus show as pictures of the real models: every unit kind under the icon its
// data names ("icons/units/<kind>"), and the drone's rockets and missiles under
// "icons/weapons/Hydra70" and "icons/weapons/HellFire". Only the drawn parts are copied (no
// behaviour runs); the copies come switched off, for IconAtlas::Render, and are the caller's to
// destroy. Where none is drawn the silhouettes stay. With `cards`, every card's picture too
// ("icons/cards/<id>": the model it names, with its mark); a battle alone shows none.
std::vector<engine::IconAtlas::Subject> BuildIconLooks(bool cards = true);

// The card's picture on `picture` (its CardSprite: the model where one was drawn, else the
// generated shape), switched on; no card switches it off.
void ShowCardPicture(engine::Image* picture, const Card* card);

}  // namespace game
