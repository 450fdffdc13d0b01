#pragma once
// An ordered set of faces with per-script preference: the Persian face for Arabic-script
// text, a general face (Latin, digits, punctuation) for the rest, each falling back to the
// others for characters it lacks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

class FontLocator;

// An ISO 15924 script tag as HarfBuzz numbers it: ScriptTag("Arab").
constexpr uint32_t ScriptTag(const char (&t)[5]) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(t[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(t[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(t[2])) << 8) | static_cast<unsigned char>(t[3]);
}

class FontCollection {
public:
    static constexpr const char* kPersianFontFile = "NotoSansArabic-Regular.ttf";
    static constexpr const char* kLatinFontFile = "NotoSans-Regular.ttf";

    // `scripts`: the ScriptTags the face is preferred for; empty makes it a general face.
    void Add(std::unique_ptr<FontFace> face, std::vector<uint32_t> scripts = {});

    // The Persian face (required) and the Latin face (optional, a warning when missing).
    // Null with `error` set when the Persian face cannot be found or read.
    static std::shared_ptr<FontCollection> LoadDefault(const FontLocator& locator, std::string* error = nullptr);
    // LoadDefault with the default locator, once per process; null (and one logged error)
    // when the fonts are missing.
    static std::shared_ptr<FontCollection> Default();

    int count() const { return static_cast<int>(faces_.size()); }
    const FontFace& face(int i) const { return *faces_[i].face; }
    // The first face that has c, preferring faces made for `script`, then general faces, then
    // any; the first face when none has it.
    int Pick(char32_t c, uint32_t script) const;
    // Line metrics come from the first face.
    const FontFace& primary() const { return *faces_.front().face; }

private:
    struct Entry {
        std::unique_ptr<FontFace> face;
        std::vector<uint32_t> scripts;
    };
    std::vector<Entry> faces_;
};

}  // namespace engine
