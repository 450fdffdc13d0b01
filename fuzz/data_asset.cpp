// A content file of data assets and templates, as the data folder holds them: parsed, every
// asset's fields read, every template built, then the whole content check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadGameContentOnce();
    fuzz::CheckAndForget([&] {
        engine::AssetDatabase::AddFile("fuzz/input.json", std::string_view(reinterpret_cast<const char*>(data), size));
    });
    return 0;
}
