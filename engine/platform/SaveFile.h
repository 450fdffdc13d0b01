#pragma once
// The key-value save facility: typed values (JSON values) under string keys, grouped in named
// files of one save folder, optionally encrypted with AES-256-GCM under a password.
//
// File form: a 24-byte header ("OHSV", version, mode, payload length, then a CRC-32 of a plain
// payload or the 12-byte nonce of an encrypted one), the payload (the document as JSON text,
// or its ciphertext followed by the 16-byte tag). A cut, zeroed, damaged or foreign file, or one
// written under another password, is told apart from a good one and never half-read.
//
// Saving is crash-safe: the new bytes go to "<file>.tmp" in the same folder, are flushed and
// fsync'd, the current file becomes "<file>.bak" (a hard link, so the file itself never goes
// missing) and the temporary file is renamed over it. A failed write keeps the old file. Writes
// run on one worker thread, so a save costs the main thread only the encoding; a newer save of
// the same file replaces one still waiting. Flush() waits for them and logs failures.
//
// Opening a file that exists but cannot be read keeps it aside as
// "<file>.unreadable-<UTC time>", logs why, and falls back to the backup; only when that fails
// too does the file start empty. Nothing unreadable is ever overwritten.
//
// With no folder set (the default) the facility keeps everything in memory and touches no disk:
// tests and headless runs stay hermetic.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

using SaveDocument = nlohmann::ordered_json;

struct SaveSettings {
    bool encrypted = false;
    std::string password;  // used only when encrypted; never logged
};

namespace SaveFormat {
constexpr size_t kHeaderSize = 24;
constexpr size_t kTagSize = 16;
constexpr size_t kMaxPayload = 16u << 20;  // a profile is a few tens of kilobytes

std::string Encode(const SaveDocument& doc, const SaveSettings& settings);
// False with a one-line reason ("cut short: ...", "not a save file", "cannot be decrypted ...").
bool Decode(std::string_view bytes, const SaveSettings& settings, SaveDocument& doc, std::string& error);
}  // namespace SaveFormat

// What opening a file found.
struct SaveOpenReport {
    bool existed = false;     // the file (or its backup) was there
    bool unreadable = false;  // the file was there but could not be read
    bool fromBackup = false;  // the content came from the backup
    std::string reason;       // why it could not be read
    std::string keptAs;       // where the unreadable file was kept
};

class SaveFiles {
public:
    // All files live in `folder` (created when missing); empty: memory only. Flushes and forgets
    // what was open.
    static void SetFolder(const std::string& folder);
    static const std::string& Folder();
    static bool InMemory();
    static std::string PathOf(std::string_view fileName);

    static bool FileExists(std::string_view fileName);
    static bool KeyExists(std::string_view key, std::string_view fileName, const SaveSettings& settings);
    // The value under `key`, or null when the file or key is missing.
    static const SaveDocument* Load(std::string_view key, std::string_view fileName, const SaveSettings& settings);
    // Sets the key (the other keys of the file stay) and queues the file's write.
    static void Save(std::string_view key, SaveDocument value, std::string_view fileName, const SaveSettings& settings);
    // The same, with `write` changing the stored value in place (null when the key is new): a
    // large value saved often is then not built and freed whole each time.
    static void SaveWith(std::string_view key, std::string_view fileName, const SaveSettings& settings,
                         const std::function<void(SaveDocument&)>& write);
    static void DeleteKey(std::string_view key, std::string_view fileName, const SaveSettings& settings);
    // How the file was found when it was first opened in this run.
    static SaveOpenReport OpenReport(std::string_view fileName, const SaveSettings& settings);
    // Forgets the open copy of a file that was changed on disk behind the facility's back.
    static void Forget(std::string_view fileName);

    // Waits until every queued write is on disk (or has failed and been logged). False when any
    // write since the last Flush failed.
    static bool Flush();
    // Writes since start that reached the disk.
    static long WritesDone();

    // One file read straight from disk, without opening it or touching its backup.
    static bool ReadFile(const std::string& path, const SaveSettings& settings, SaveDocument& doc, std::string& error);
    // The crash-safe write itself, on the calling thread.
    static bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
