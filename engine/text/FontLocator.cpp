/*
 * Builds an ordered list of folders and looks for a font in it by file name, with earlier folders
 * winning. The default constructor takes the environment variable first, then the extra folders,
 * the per-user ones and the system ones. The extra folders are copied at construction, so
 * SetExtraDirs affects only locators made after it.
 */
#include "engine/text/FontLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::vector<std::string>& ExtraDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

// Splits at colons and skips empty pieces: "/a::/b" adds "/a" and "/b". A null list, meaning the
// variable is not set, adds nothing.
void AppendPathList(const char* list, std::vector<std::string>& out) {
    if (list == nullptr) return;
    std::string_view rest(list);
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty()) out.emplace_back(dir);
        // The last piece has no colon. Stopping here matters because npos + 1 wraps to 0, which
        // would remove nothing and repeat the loop forever.
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

FontLocator::FontLocator() {
    AppendPathList(std::getenv(kPathVariable), dirs_);
    for (const std::string& d : ExtraDirs()) dirs_.push_back(d);
    // The fontconfig defaults: per-user folders, then the system ones.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != 0)
        dirs_.push_back(std::string(dataHome) + "/fonts");
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
        dirs_.push_back(std::string(home) + "/.local/share/fonts");
        dirs_.push_back(std::string(home) + "/.fonts");
    }
    dirs_.emplace_back("/usr/local/share/fonts");
    dirs_.emplace_back("/usr/share/fonts");
}

FontLocator::FontLocator(std::vector<std::string> dirs) : dirs_(std::move(dirs)) {}

void FontLocator::SetExtraDirs(std::vector<std::string> dirs) {
    ExtraDirs() = std::move(dirs);
}

std::optional<std::string> FontLocator::Find(std::string_view fileName) const {
    namespace fs = std::filesystem;
    for (const std::string& dir : dirs_) {
        std::error_code ec;
        const fs::path direct = fs::path(dir) / fileName;
        // Trying the folder itself first avoids walking a whole tree when the file lies at its
        // top.
        if (fs::is_regular_file(direct, ec)) return direct.string();
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
        // A folder that does not exist or cannot be opened is passed over, so the list may name
        // folders this machine lacks.
        if (ec) continue;
        for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
            if (ec) break;
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return std::nullopt;
}

std::string FontLocator::MissingMessage(std::string_view fileName) const {
    std::string msg = "Font file '" + std::string(fileName) + "' not found in:";
    for (const std::string& d : dirs_) msg += " " + d;
    msg += std::string("; install the Debian package ") + kDebianPackage + " (apt-get install " + kDebianPackage +
           ") or name a folder holding it in " + kPathVariable;
    return msg;
}

}  // namespace engine
