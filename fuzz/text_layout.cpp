// Any bytes as a UI text: UTF-8 decoding, rich-text tags, bidi with the number rule, shaping
// and line breaking, rasterised into a small atlas. The first byte picks the layout settings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/text/FontCollection.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::shared_ptr<engine::FontCollection> fonts = [] {
        auto f = engine::FontCollection::Default();
        if (!f) {
            std::fprintf(stderr, "fuzz: no fonts (install fonts-noto-core)\n");
            std::abort();
        }
        return f;
    }();
    static engine::TextLayouter layouter(fonts);
    static engine::GlyphAtlas atlas(256, 128, 512);
    if (size == 0) return 0;
    const uint8_t pick = data[0];
    engine::TextSettings settings;
    settings.size = {float(40 + (pick & 7) * 60), 30.f + float((pick >> 3) & 3) * 40.f};
    settings.direction = engine::TextDirection((pick >> 5) % 3);
    settings.wrap = (pick & 1) != 0;
    settings.autoSize = (pick & 2) != 0;
    settings.truncate = (pick & 4) != 0;
    settings.richText = (pick & 8) == 0;
    settings.horizontal = engine::HorizontalAlign(pick % 3);
    engine::TextLayout layout;
    layouter.Build(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), settings, layout,
                   (pick & 16) ? &atlas : nullptr);
    return 0;
}
