#pragma once
// Helpers shared by the text tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/text/FontCollection.h"
#include "engine/text/FontLocator.h"
#include "engine/text/Utf8.h"

namespace texttest {

// Code points of a right-to-left run as they sit on screen, left to right.
inline std::string Rev(std::string_view utf8) {
    std::u32string s = engine::ToUtf32(utf8);
    return engine::ToUtf8(std::u32string(s.rbegin(), s.rend()));
}

// The installed fonts, loaded once; tests that shape call GTEST_SKIP when they are missing.
inline std::shared_ptr<engine::FontCollection> Fonts() {
    static std::shared_ptr<engine::FontCollection> fonts = engine::FontCollection::LoadDefault(engine::FontLocator());
    return fonts;
}

#define TEXT_REQUIRE_FONTS()                                                        \
    do {                                                                            \
        if (!texttest::Fonts()) GTEST_SKIP() << "fonts-noto-core is not installed"; \
    } while (0)

}  // namespace texttest
