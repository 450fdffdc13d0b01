#pragma once
// Finds font files at run time. Fonts are not shipped with the game: the Persian face comes
// from the Debian package fonts-noto-core. Folders named by the ENGINE_FONT_PATH environment
// variable (':'-separated) or by SetExtraDirs are searched first, then the standard
// fontconfig folders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontLocator {
public:
    static constexpr const char* kPathVariable = "ENGINE_FONT_PATH";
    static constexpr const char* kDebianPackage = "fonts-noto-core";

    // Extra folders, then the standard ones.
    FontLocator();
    // Exactly these folders (tests, custom content).
    explicit FontLocator(std::vector<std::string> dirs);

    // Folders searched before the standard ones by every default-constructed locator.
    static void SetExtraDirs(std::vector<std::string> dirs);

    // Full path of the first file named `fileName` in the folders (searched recursively).
    std::optional<std::string> Find(std::string_view fileName) const;

    // "Font file 'X' not found in: ...; install the Debian package fonts-noto-core ...".
    std::string MissingMessage(std::string_view fileName) const;

    const std::vector<std::string>& dirs() const { return dirs_; }

private:
    std::vector<std::string> dirs_;
};

}  // namespace engine
