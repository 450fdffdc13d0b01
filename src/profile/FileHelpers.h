#pragma once
// A file of the save folder as compressed text (gzip, then Base64) and back: the copy of the
// profile file that travels to and from the back end.

#include <optional>
#include <string>

namespace game {

class FileHelpers {
public:
    // Largest file a compressed text may unpack to (a profile file is a few tens of kilobytes).
    static constexpr size_t kMaxFileSize = 4u << 20;

    // The compressed text of a file of the save folder, or nothing (logged) when there is none.
    static std::optional<std::string> ReadCompressToString(const std::string& fileName);
    // Unpacks the text into the file (created or replaced whole, crash-safe). Only the profile
    // file may be named. False (logged) on any fault; the old file then stays.
    static bool DecompressStringToFile(const std::string& outputFileName, const std::string& compressedBase64);

    // Base64, then gzip with the size cap, in memory.
    static bool DecompressToMemory(const std::string& compressedBase64, std::string& out, std::string& error);
};

}  // namespace game
