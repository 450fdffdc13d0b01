// The build list (build.json): parsed, its scenes looked up, then the content check; the
// game's own list comes back after every input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadGameContentOnce();
    fuzz::CheckAndForget([&] {
        engine::AssetDatabase::AddFile("fuzz/build.json", std::string_view(reinterpret_cast<const char*>(data), size));
    });
    return 0;
}
