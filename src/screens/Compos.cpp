/*
 * Turns the player's yaw into positions for four letters on a circle, recomputed on each update.
 * Without a player the letters stay where they are.
 */
#include "screens/Compos.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace game {

namespace {
void Place(GameObject* letter, float degrees, float radius) {
    if (!letter) return;
    const float a = degrees * math::Deg2Rad;
    const Vec2 p(std::cos(a) * radius, std::sin(a) * radius);
    if (auto* rect = letter->GetComponent<engine::RectTransform>()) rect->anchoredPosition = p;
    letter->transform().SetLocalPosition(Vec3(p, 0.f));
}
}  // namespace

void Compos::Update() {
    const GameObject* p = player.Get();
    if (!p) return;
    const float h = p->transform().EulerAngles().y;
    // The heading is subtracted from each letter's own angle: at heading 90, E lands at angle 0,
    // (radius, 0), and N at -90, (0, -radius).
    Place(N.Get(), 0.f - h, radius);
    Place(E.Get(), 90.f - h, radius);
    Place(S.Get(), 180.f - h, radius);
    Place(W.Get(), 270.f - h, radius);
}

void Compos::Reflect(Fields& f) {
    f("player", player);
    f("radius", radius);
    f("N", N);
    f("E", E);
    f("S", S);
    f("W", W);
}

}  // namespace game
