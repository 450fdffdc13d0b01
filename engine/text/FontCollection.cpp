/*
 * Holds fonts in order of preference and chooses one for each character. LoadDefault puts the
 * Persian face in first, and that position matters: index 0 supplies the line metrics and is
 * Pick's last resort. Default keeps one shared result for the process.
 */
#include "engine/text/FontCollection.h"

#include <hb.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/FontLocator.h"

namespace engine {

void FontCollection::Add(std::unique_ptr<FontFace> face, std::vector<uint32_t> scripts) {
    if (face) faces_.push_back(Entry{std::move(face), std::move(scripts)});
}

// Each pass accepts more faces than a strict script match, and within a pass the order of Add
// decides. 0 is also returned for an empty collection, so callers need at least one face.
int FontCollection::Pick(char32_t c, uint32_t script) const {
    const int n = count();
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < n; ++i) {
            const Entry& e = faces_[i];
            const bool wanted = pass == 0   ? std::find(e.scripts.begin(), e.scripts.end(), script) != e.scripts.end()
                                : pass == 1 ? e.scripts.empty()
                                            : true;
            if (wanted && e.face->HasGlyph(c)) return i;
        }
    }
    return 0;
}

std::shared_ptr<FontCollection> FontCollection::LoadDefault(const FontLocator& locator, std::string* error) {
    auto fonts = std::make_shared<FontCollection>();
    const auto persian = locator.Find(kPersianFontFile);
    if (!persian) {
        if (error != nullptr) *error = locator.MissingMessage(kPersianFontFile);
        return nullptr;
    }
    std::string why;
    auto face = FontFace::Load(*persian, &why);
    if (!face) {
        if (error != nullptr) *error = why + "; reinstall the Debian package " + FontLocator::kDebianPackage;
        return nullptr;
    }
    // Pick compares these tags by value, so the packing has to agree with HarfBuzz: "Arab" is
    // 0x41726162 in both.
    static_assert(ScriptTag("Arab") == static_cast<uint32_t>(HB_SCRIPT_ARABIC));
    fonts->Add(std::move(face), {ScriptTag("Arab")});
    if (const auto latin = locator.Find(kLatinFontFile)) {
        if (auto lf = FontFace::Load(*latin, &why))
            fonts->Add(std::move(lf));
        else
            Log::Warning("{}", why);
    } else {
        Log::Warning("{}", locator.MissingMessage(kLatinFontFile));
    }
    return fonts;
}

std::shared_ptr<FontCollection> FontCollection::Default() {
    // A null result is kept as well, so a failed load is not tried again. Extra font folders must
    // be set before the first call.
    static std::shared_ptr<FontCollection> fonts = [] {
        std::string error;
        auto f = LoadDefault(FontLocator(), &error);
        if (!f) Log::Error("{}", error);
        return f;
    }();
    return fonts;
}

}  // namespace engine
