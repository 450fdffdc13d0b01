/*
 * Draws a set of white silhouettes into one single-channel coverage texture and decides from a
 * sprite's address which of them stands for it. The constructor walks a grid of cells, one per
 * shape, and samples the inside tests below at several points per texel, so every picture here is
 * a formula over a square from -1 to 1 with y up. The address lookup goes the other way, from
 * words in the name to a shape, trying caller-supplied family rules before the built-in table.
 * Those family rules are file-wide state apart from the pixels, so changing them never redraws the
 * atlas.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Bounds are inclusive, so two boxes that share an edge join without a gap.
bool Box(float x, float y, float x0, float x1, float y0, float y1) {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
bool Disc(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
// Scales the point so the ellipse becomes the unit circle; both radii are divisors and must not be
// zero.
bool Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.f;
}

// One banknote, |x| <= 1 and |y| <= 0.58 before `Note` moves it: a border line and a disc in the
// middle are cut out so the note reads at a glance.
bool Note(float x, float y) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    if (ax > 1.f || ay > 0.58f) return false;
    // Two vertical and two horizontal strips that meet at the corners, leaving a solid band from
    // 0.87 to the note's edge.
    const bool border = (ax >= 0.8f && ax <= 0.87f && ay <= 0.45f) || (ay >= 0.38f && ay <= 0.45f && ax <= 0.87f);
    const float r = std::sqrt(x * x + y * y);
    // Only the ring from 0.17 to 0.26 is removed, so a solid dot stays at the centre.
    return !border && !(r >= 0.17f && r <= 0.26f);
}

// A coin in the unit disc: a rim and a diamond in the middle are cut out.
bool Coin(float x, float y) {
    // r is the round distance and d the diamond one (|x| + |y|). Going right from the centre:
    // solid to 0.3, diamond line to 0.42, solid to 0.7, rim line to 0.8, solid to 1.
    const float r = std::sqrt(x * x + y * y), d = std::fabs(x) + std::fabs(y);
    return r <= 1.f && !(r >= 0.7f && r <= 0.8f) && !(d >= 0.3f && d <= 0.42f);
}

// Unit silhouettes, side views facing +x (the plane from above, nose up).
bool InsideUnit(SpriteShape shape, float x, float y) {
    // Each silhouette is a union of simple parts, so parts may overlap freely and their order has
    // no effect on the result.
    switch (shape) {
        case SpriteShape::Infantry:
            return Disc(x, y, 0.f, 0.68f, 0.2f) || Box(x, y, -0.24f, 0.24f, -0.25f, 0.44f) ||
                   Box(x, y, -0.24f, -0.04f, -0.95f, -0.25f) || Box(x, y, 0.04f, 0.24f, -0.95f, -0.25f) ||
                   Box(x, y, -0.2f, 0.85f, 0.08f, 0.17f);  // the rifle
        case SpriteShape::Wheeled:
            return Box(x, y, -0.92f, 0.3f, -0.35f, 0.42f) || Box(x, y, 0.36f, 0.92f, -0.35f, 0.2f) ||
                   Disc(x, y, -0.58f, -0.5f, 0.2f) || Disc(x, y, -0.1f, -0.5f, 0.2f) || Disc(x, y, 0.62f, -0.5f, 0.2f);
        case SpriteShape::Tracked:
            return Ellipse(x, y, 0.f, -0.45f, 0.95f, 0.25f) || Box(x, y, -0.85f, 0.85f, -0.4f, -0.08f) ||
                   Box(x, y, -0.45f, 0.3f, -0.08f, 0.28f) || Box(x, y, 0.3f, 0.98f, 0.08f, 0.18f);
        case SpriteShape::Helicopter:
            return Ellipse(x, y, 0.2f, -0.05f, 0.5f, 0.3f) || Box(x, y, -0.92f, -0.1f, -0.02f, 0.1f) ||
                   Box(x, y, -0.95f, -0.8f, 0.1f, 0.38f) || Box(x, y, -0.85f, 0.95f, 0.42f, 0.48f) ||
                   Box(x, y, 0.14f, 0.24f, 0.2f, 0.42f) || Box(x, y, -0.2f, 0.6f, -0.52f, -0.46f) ||
                   Box(x, y, -0.05f, 0.0f, -0.46f, -0.3f) || Box(x, y, 0.4f, 0.45f, -0.46f, -0.3f);
        case SpriteShape::Plane:
            // Body, wings, tailplane. The wing's rear edge is straight at -0.05 while its front
            // edge slopes back: at |x| = 0.95 it is down to 0.25 - 0.285 = -0.035, so the wing
            // narrows almost to a point.
            return Ellipse(x, y, 0.f, 0.f, 0.14f, 0.95f) ||
                   (y >= -0.05f && y <= 0.25f - 0.3f * std::fabs(x) && std::fabs(x) <= 0.95f) ||
                   (y >= -0.9f && y <= -0.72f && std::fabs(x) <= 0.38f);
        case SpriteShape::Boat:
            // The hull's right side leans outward to form the bow: it ends at x = 0.55 at the
            // bottom (y = -0.45) and at 0.95 on deck level (y = -0.05).
            return (y >= -0.45f && y <= -0.05f && x >= -0.88f && x <= 0.55f + (y + 0.45f) * 1.0f) ||
                   Box(x, y, -0.55f, 0.15f, -0.05f, 0.3f) || Box(x, y, -0.3f, -0.22f, 0.3f, 0.7f);
        case SpriteShape::Missile:
            // The nose tapers from half-height 0.13 at x = 0.55 to nothing at 0.95; the fins widen
            // toward the tail, from 0.13 at x = -0.5 to 0.46 at -0.8.
            return Box(x, y, -0.8f, 0.55f, -0.13f, 0.13f) ||
                   (x >= 0.55f && x <= 0.95f && std::fabs(y) <= 0.13f * (0.95f - x) / 0.4f) ||
                   (x >= -0.8f && x <= -0.5f && std::fabs(y) <= 0.13f + (-0.5f - x) * 1.1f);
        default:
            return false;
    }
}

// Inside test in the cell's [-1, 1] square, y up.
bool Inside(SpriteShape shape, float x, float y) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    const float r = std::sqrt(x * x + y * y);
    switch (shape) {
        case SpriteShape::Plain:
            return true;
        case SpriteShape::Rounded: {
            constexpr float k = 0.3f;  // corner radius
            // How far the point lies past the corner circle's centre on each axis, zero along the
            // straight sides. (0.9, 0.9) gives 0.04 + 0.04 = 0.08, within 0.09 and so inside; (1,
            // 1) gives 0.18 and is cut off.
            const float qx = std::max(ax - (1.f - k), 0.f), qy = std::max(ay - (1.f - k), 0.f);
            return qx * qx + qy * qy <= k * k;
        }
        case SpriteShape::Circle:
            return r <= 1.f;
        case SpriteShape::Ring:
            return r <= 1.f && r >= 0.72f;
        case SpriteShape::Arrow:
            if (y >= 0.f) return ax <= 0.85f * (1.f - y);  // head
            return ax <= 0.32f && y >= -1.f;               // shaft
        case SpriteShape::Crosshair:
            if (r <= 0.1f) return true;
            return (ax <= 0.06f && ay >= 0.3f && ay <= 0.95f) || (ay <= 0.06f && ax >= 0.3f && ax <= 0.95f);
        case SpriteShape::Frame:
            return std::max(ax, ay) >= 0.84f;
        case SpriteShape::Diamond:
            return ax + ay <= 1.f;
        case SpriteShape::Hand: {
            // The index finger down, the other fingers folded over the palm, the thumb at the side.
            y = -y;
            // Distance beyond a square core of half-size 0.31; allowing 0.2 more makes the palm a
            // rounded square reaching 0.51 from its centre.
            const float px = std::max(std::fabs(x - 0.06f) - 0.31f, 0.f),
                        py = std::max(std::fabs(y + 0.42f) - 0.31f, 0.f);
            return Box(x, y, -0.3f, -0.02f, -0.1f, 0.78f) || Disc(x, y, -0.16f, 0.78f, 0.14f) ||
                   px * px + py * py <= 0.2f * 0.2f || Disc(x, y, 0.12f, 0.04f, 0.15f) ||
                   Disc(x, y, 0.4f, -0.02f, 0.14f) || Ellipse(x, y, -0.5f, -0.3f, 0.17f, 0.3f) ||
                   Box(x, y, -0.36f, 0.48f, -1.f, -0.86f);
        }
        case SpriteShape::Coin:
            return Coin(x, y);
        case SpriteShape::CoinStack: {
            // Three coins, front first: a coin shows its face; just outside it a gap keeps the
            // coins behind apart from it.
            static constexpr float kCoins[][2] = {{0.f, -0.4f}, {-0.46f, 0.24f}, {0.46f, 0.24f}};
            // The first coin that contains the point decides, so array order is depth order.
            // Returning the coin's own answer, even when false, keeps its cut-out lines empty
            // instead of showing a coin behind. The two rear coins overlap too: at (0, 0.24) both
            // contain the point, and the left one wins.
            for (const auto& c : kCoins) {
                const float lx = (x - c[0]) / 0.54f, ly = (y - c[1]) / 0.54f;
                const float d = std::sqrt(lx * lx + ly * ly);
                if (d <= 1.f) return Coin(lx, ly);
                if (d <= 1.14f) return false;
            }
            return false;
        }
        case SpriteShape::Banknote:
            return Note(x, y);
        case SpriteShape::BanknoteStack: {
            // Three notes fanned out, the front one whole, the ones behind showing their edges.
            const float c = std::cos(0.26f), s = std::sin(0.26f);
            // Turns the point into the back note's own axes, which makes that note appear tilted
            // counterclockwise by 0.26 rad about (-0.08, 0.12). The middle note below uses about
            // half that angle and a smaller offset, hence the fan.
            const float bx = (x + 0.08f) * c + (y - 0.12f) * s, by = -(x + 0.08f) * s + (y - 0.12f) * c;
            const float mx = (x + 0.04f) * 0.985f + (y - 0.06f) * 0.13f,
                        my = -(x + 0.04f) * 0.13f + (y - 0.06f) * 0.985f;
            const float fx = x / 0.9f, fy = (y + 0.22f) / 0.9f;
            // The front note answers for its whole rectangle, cut-outs included, so the notes
            // behind never show through its border line.
            if (std::fabs(fx) <= 1.f && std::fabs(fy) <= 0.58f) return Note(fx, fy);
            // A gap around the front note keeps the ones behind apart from it.
            if (std::fabs(fx) <= 1.06f && std::fabs(fy) <= 0.64f) return false;
            // The rear notes are plain rectangles without cut-outs, since only their edges are
            // visible.
            return (std::fabs(mx / 0.9f) <= 1.f && std::fabs(my / 0.9f) <= 0.58f) ||
                   (std::fabs(bx / 0.9f) <= 1.f && std::fabs(by / 0.9f) <= 0.58f);
        }
        case SpriteShape::Chest: {
            const bool body = Box(x, y, -0.95f, 0.95f, -0.8f, 0.2f);
            // Just the upper half of the ellipse, sitting on the body and rising to y = 0.75.
            const bool lid = y >= 0.2f && Ellipse(x, y, 0.f, 0.2f, 0.95f, 0.55f);
            const bool seam = y >= 0.14f && y <= 0.26f;
            const bool lock = Box(x, y, -0.17f, 0.17f, -0.22f, 0.4f);
            const bool keyhole = Disc(x, y, 0.f, 0.12f, 0.06f) || Box(x, y, -0.03f, 0.03f, -0.08f, 0.12f);
            // A margin 0.07 wide around the lock plate, removed so the plate stands apart from the
            // chest.
            const bool lockEdge = Box(x, y, -0.24f, 0.24f, -0.29f, 0.47f) && !lock;
            // The strap lines stop at y = 0.6, a little below the lid's curve there, so the lid's
            // outline stays unbroken.
            const bool straps = (std::fabs(x + 0.6f) <= 0.04f || std::fabs(x - 0.6f) <= 0.04f) && y <= 0.6f;
            // Must come before the seam and strap cuts: the plate lies over the seam, which would
            // otherwise slice through it.
            if (lock) return !keyhole;
            return (body || lid) && !seam && !lockEdge && !straps;
        }
        case SpriteShape::Bolt: {
            // A polygon, by the crossing rule.
            static constexpr float kPoints[][2] = {{0.32f, 1.f},   {-0.52f, -0.1f}, {-0.04f, -0.1f},
                                                   {-0.32f, -1.f}, {0.54f, 0.16f},  {0.06f, 0.16f}};
            bool in = false;
            // j starts at the last point, so the first edge closes the polygon; after that it
            // trails i by one.
            for (size_t i = 0, j = std::size(kPoints) - 1; i < std::size(kPoints); j = i++) {
                const float xi = kPoints[i][0], yi = kPoints[i][1], xj = kPoints[j][0], yj = kPoints[j][1];
                // Flips the answer for each edge crossed by a ray going right from the point. The
                // first test also skips the horizontal edges, where yj - yi is zero, before the
                // division is reached.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
            }
            return in;
        }
        case SpriteShape::Wrench: {
            // Along the diagonal: a handle with a round end, and an open jaw at the top right.
            const float u = (x + y) * 0.70710678f, v = (y - x) * 0.70710678f;  // u along, v across
            const float ju = u - 0.72f;
            const bool head = ju * ju + v * v <= 0.36f * 0.36f;
            // The slot has no upper limit on u, so it runs out through the head's far side and
            // leaves the jaw open.
            const bool jaw = u >= 0.62f && std::fabs(v) <= 0.13f;  // the slot between the jaws
            const bool handle = u >= -0.95f && u <= 0.6f && std::fabs(v) <= 0.13f;
            const bool end = Disc(u, v, -0.88f, 0.f, 0.19f) && !Disc(u, v, -0.88f, 0.f, 0.08f);
            return (head && !jaw) || handle || end;
        }
        case SpriteShape::Shield: {
            // Straight top, sides curving in to a point at the bottom; a bar across the middle is
            // cut out.
            if (y > 0.9f || y < -1.f) return false;
            // Both branches give 0.82 at y = 0.2, so the side has no step. Below that, y = -0.7
            // gives 0.82 * sqrt(0.25) = 0.41, and y = -1 gives zero.
            const float half = y >= 0.2f ? 0.82f : 0.82f * std::sqrt(std::max(0.f, (y + 1.f) / 1.2f));
            const bool bar = std::fabs(y - 0.15f) <= 0.07f && ax <= half - 0.16f;
            return ax <= half && !bar;
        }
        case SpriteShape::Count:
            break;
        default:
            // A shape with no case here or in InsideUnit yields false everywhere, and so an empty
            // cell.
            return InsideUnit(shape, x, y);
    }
    return false;
}

}  // namespace

// The atlas is drawn once, on the first call, which therefore bears the whole cost of sampling;
// later calls return the same object.
const SpriteAtlas& SpriteAtlas::Get() {
    static const SpriteAtlas atlas;
    return atlas;
}

namespace {
// Holds views, not copies: the prefix characters and the rule array must outlive their entry in
// the table.
struct Family {
    std::string_view prefix;
    std::span<const SpriteAtlas::WordRule> rules;
};
// An empty prefix marks a free slot.
std::array<Family, 4> families;  // a few prefixes: unit icons, weapon icons
}  // namespace

namespace {
uint32_t rulesChanges = 0;
}  // namespace

// Goes up on every SetFamilyRules call, whether or not the table changed, so a caller that keeps
// ShapeFor results can tell when to look them up again.
uint32_t SpriteAtlas::rulesRevision() {
    return rulesChanges;
}

void SpriteAtlas::SetFamilyRules(std::string_view prefix, std::span<const WordRule> rules) {
    ++rulesChanges;
    // An empty prefix or an empty rule list clears all the families, not just the named one.
    if (prefix.empty() || rules.empty()) {
        families = {};
        return;
    }
    // Looks for the same prefix first, so setting it again replaces its rules rather than taking a
    // second slot. With every slot held by other prefixes, the table stays as it is.
    auto slot = std::find_if(families.begin(), families.end(), [&](const Family& f) { return f.prefix == prefix; });
    if (slot == families.end())
        slot = std::find_if(families.begin(), families.end(), [](const Family& f) { return f.prefix.empty(); });
    if (slot != families.end()) *slot = Family{prefix, rules};
}

// The family prefix is matched against the full address, directories included, so this must happen
// before the path is stripped. If several prefixes match, the one in the latest slot wins.
SpriteShape SpriteAtlas::ShapeFor(std::string_view address) {
    std::span<const WordRule> familyRules;
    for (const Family& f : families)
        if (!f.prefix.empty() && address.starts_with(f.prefix)) familyRules = f.rules;
    const bool family = !familyRules.empty();
    // Words are sought only in the part after the last slash, so a folder name cannot pick the
    // shape; an address ending in a slash is left empty and gets Plain.
    if (const size_t slash = address.rfind('/'); slash != std::string_view::npos) address.remove_prefix(slash + 1);
    if (address.empty()) return SpriteShape::Plain;
    // Finds the word anywhere in the name, even inside a longer word. Only the name is lowered,
    // and only for A to Z, so rule words must be lower case. An empty word matches any name, which
    // lets a family end with a catch-all rule.
    auto has = [&](std::string_view word) {
        if (word.size() > address.size()) return false;
        for (size_t i = 0; i + word.size() <= address.size(); ++i) {
            bool same = true;
            for (size_t k = 0; k < word.size() && same; ++k) {
                char c = address[i + k];
                if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
                same = c == word[k];
            }
            if (same) return true;
        }
        return false;
    };
    // The family's first matching rule wins; with no match the name goes on to the general table.
    if (family)
        for (const WordRule& r : familyRules)
            if (has(r.word)) return r.shape;
    using Rule = WordRule;
    // Order matters: "outline_circle" is a ring, not a disc or a frame.
    static constexpr Rule kRules[]{
        {"ring", SpriteShape::Ring},
        {"halo", SpriteShape::Ring},
        {"outline_circle", SpriteShape::Ring},
        {"crosshair", SpriteShape::Crosshair},
        {"reticle", SpriteShape::Crosshair},
        {"aim", SpriteShape::Crosshair},
        {"circle", SpriteShape::Circle},
        {"dot", SpriteShape::Circle},
        {"disc", SpriteShape::Circle},
        {"dial", SpriteShape::Circle},
        {"arrow", SpriteShape::Arrow},
        {"indicator", SpriteShape::Arrow},
        {"pointer", SpriteShape::Arrow},
        {"frame", SpriteShape::Frame},
        {"border", SpriteShape::Frame},
        {"outline", SpriteShape::Frame},
        {"marker", SpriteShape::Diamond},
        {"diamond", SpriteShape::Diamond},
        {"button", SpriteShape::Rounded},
        {"panel", SpriteShape::Rounded},
        {"bar", SpriteShape::Rounded},
        {"hand", SpriteShape::Hand},
        {"coin_stack", SpriteShape::CoinStack},
        {"coin", SpriteShape::Coin},
        {"banknote_stack", SpriteShape::BanknoteStack},
        {"banknote", SpriteShape::Banknote},
        {"chest", SpriteShape::Chest},
        {"energy_bolt", SpriteShape::Bolt},
        {"wrench", SpriteShape::Wrench},
        {"shield", SpriteShape::Shield},
    };
    // The first hit in table order wins, so longer words must precede the words they contain:
    // "icon_coin_stack" gives CoinStack only because "coin_stack" is listed before "coin".
    for (const Rule& r : kRules)
        if (has(r.word)) return r.shape;
    // Tried last, so a more telling word decides first: "card_frame" is a Frame.
    if (has("slot") || has("card")) return SpriteShape::Rounded;
    return SpriteShape::Plain;
}

// Shapes fill the grid row by row, so one past the last cell would have nowhere to go.
static_assert(int(SpriteShape::Count) <= SpriteAtlas::kColumns * SpriteAtlas::kColumns, "the atlas is full");

SpriteAtlas::SpriteAtlas() : pixels_(size_t(kSize) * kSize, 0) {
    constexpr int kPad = 2;  // texels kept clear around each shape against filtering bleed
    constexpr int kSamples = 4;
    const int inner = kCell - 2 * kPad;
    for (int s = 0; s < int(SpriteShape::Count); ++s) {
        const auto shape = SpriteShape(s);
        // The shape's enum value picks its cell, column first, so reordering the enum moves the
        // pictures and their rectangles together.
        const int cx = (s % kColumns) * kCell, cy = (s / kColumns) * kCell;
        for (int py = 0; py < inner; ++py) {
            for (int px = 0; px < inner; ++px) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Samples sit at the middles of a 4 by 4 grid inside the texel (offsets
                        // 0.125, 0.375, 0.625, 0.875), scaled so the drawn square spans -1 to 1.
                        // Row 0 is y near -1, so the shape's bottom comes first in memory.
                        const float x = (float(px) + (float(sx) + 0.5f) / kSamples) / float(inner) * 2.f - 1.f;
                        const float y = (float(py) + (float(sy) + 0.5f) / kSamples) / float(inner) * 2.f - 1.f;
                        hits += Inside(shape, x, y) ? 1 : 0;
                    }
                // Turns 0 to 16 hits into 0 to 255, adding half the divisor to round to nearest: 8
                // hits give (2040 + 8) / 16 = 128, and 16 give 255.
                pixels_[size_t(cy + kPad + py) * kSize + size_t(cx + kPad + px)] =
                    uint8_t((hits * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
            }
        }
        // The plain rect's whole cell is solid so its edges sample full coverage.
        if (shape == SpriteShape::Plain)
            for (int py = 0; py < kCell; ++py)
                for (int px = 0; px < kCell; ++px) pixels_[size_t(cy + py) * kSize + size_t(cx + px)] = 255;
        const float inv = 1.f / float(kSize);
        // Plain samples its centre half-texel inside; shapes span their drawn square.
        const float pad = shape == SpriteShape::Plain ? 1.f : float(kPad);
        // Corners as fractions of the texture, low x and y first. Plain is inset by one texel from
        // its solid cell, so linear filtering at its edge still blends only full texels; the
        // others are inset by the padding, matching exactly the square that was sampled.
        cells_[size_t(s)] = SpriteCell{(float(cx) + pad) * inv, (float(cy) + pad) * inv,
                                       (float(cx + kCell) - pad) * inv, (float(cy + kCell) - pad) * inv};
    }
}

}  // namespace engine
