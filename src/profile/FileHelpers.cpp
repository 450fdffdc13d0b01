/*
 * Turns a save file into Base64 text of its gzip bytes, and turns such text back into a file. Both
 * directions flush the save layer before touching the disk. Writing unpacks the whole text in
 * memory first, replaces the file in one step, and then drops the save layer's old view of it.
 */
#include "profile/FileHelpers.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Common.h"
#include "engine/platform/Compression.h"
#include "engine/platform/SaveFile.h"
#include "profile/Consts.h"

namespace game {
namespace fs = std::filesystem;

std::optional<std::string> FileHelpers::ReadCompressToString(const std::string& fileName) {
    engine::SaveFiles::Flush();  // the file on disk is the latest save
    const std::string path = engine::SaveFiles::PathOf(fileName);
    // With an error code `exists` does not throw; a failed lookup gives false and is logged as not
    // found.
    std::error_code ec;
    if (engine::SaveFiles::InMemory() || !fs::exists(path, ec)) {
        Log::Info("Save File not found: {}", path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A failed open shows here. An empty file sets the fail state on `bytes`, not on `in`, so it
    // goes on as zero bytes.
    if (!in) {
        Log::Error("Compression failed: '{}' cannot be read", path);
        return std::nullopt;
    }
    std::string gz;
    std::string error;
    if (!engine::GzipCompress(bytes.str(), gz, error)) {
        Log::Error("Compression failed: {}", error);
        return std::nullopt;
    }
    return engine::Base64Encode(gz);
}

bool FileHelpers::DecompressToMemory(const std::string& compressedBase64, std::string& out, std::string& error) {
    const std::optional<std::string> gz = engine::Base64Decode(compressedBase64);
    if (!gz) {
        error = "the text is not Base64";
        return false;
    }
    return engine::GzipDecompress(*gz, out, kMaxFileSize, error);
}

bool FileHelpers::DecompressStringToFile(const std::string& outputFileName, const std::string& compressedBase64) {
    // Only the profile file travels: a name from outside must not reach any other file.
    if (outputFileName != Consts::SaveKey) {
        Log::Error("Decompression failed: '{}' is not a file the game keeps", outputFileName);
        return false;
    }
    std::string bytes;
    std::string error;
    // Bad Base64, bad gzip or an oversized result ends here, before anything on disk has changed.
    if (!DecompressToMemory(compressedBase64, bytes, error)) {
        Log::Error("Decompression failed: {}", error);
        return false;
    }
    if (engine::SaveFiles::InMemory()) {
        Log::Error("Decompression failed: there is no save folder");
        return false;
    }
    // Pending saves go out first, so none can land on top of the new bytes.
    engine::SaveFiles::Flush();
    if (!engine::SaveFiles::WriteFileAtomically(engine::SaveFiles::PathOf(outputFileName), bytes, error)) {
        Log::Error("Decompression failed: {}", error);
        return false;
    }
    engine::SaveFiles::Forget(outputFileName);  // read again from the new bytes
    return true;
}

}  // namespace game
