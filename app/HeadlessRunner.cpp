#include "HeadlessRunner.h"

#include <filesystem>

namespace app {

std::string FindDataDir(const std::string& overrideDir, const std::string& argv0) {
    namespace fs = std::filesystem;
    if (!overrideDir.empty()) return overrideDir;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    fs::path dir = exe.parent_path();
    for (int up = 0; up <= 3 && !dir.empty(); ++up) {
        if (fs::exists(dir / "data" / "build.json", ec)) return (dir / "data").string();
        dir = dir.parent_path();
    }
    return "data";
}

int RunHeadlessBattle(const Options&, const std::string&) { return 1; }
int RunContentCheck(const Options&, const std::string&) { return 1; }
int ListLevels(const Options&, const std::string&) { return 1; }

}  // namespace app
