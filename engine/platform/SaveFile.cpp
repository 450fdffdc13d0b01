/*
 * Keeps each opened save file as a JSON document in memory and answers loads from that copy. The
 * first use of a name reads the disk, falling back to the backup. A save changes the document,
 * encodes the whole of it as header and payload, and hands the bytes to one worker thread that
 * replaces the file. The open documents have no lock and belong to one calling thread; the mutex
 * guards the writer's own queue, counter and errors. SetFolder and Forget flush before dropping
 * copies, so a reopened file shows its last save.
 */
#include "engine/platform/SaveFile.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'O', 'H', 'S', 'V'};
constexpr uint8_t kVersion = 1;
constexpr uint8_t kPlain = 0, kAes = 1;
constexpr size_t kNonceSize = 12;
// Header layout: magic at 0, version at 4, mode at 5, two zero bytes, length at 8, then nonce or
// checksum at 12. In an encrypted file the first 12 bytes are authenticated along with the
// content, so a changed length or mode fails the tag check.
constexpr size_t kAadSize = 12;  // magic, version, mode, reserved, length

// Little-endian on every machine: 0x01020304 is stored as 04 03 02 01. The string must already
// hold the four bytes at that offset.
void PutU32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
}
uint32_t GetU32(std::string_view s, size_t at) {
    uint32_t v = 0;
    // The step through uint8_t stops a negative char from being sign-extended and setting the
    // higher bytes.
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(s[at + size_t(i)])) << (8 * i);
    return v;
}

// The AES key: SHA-256 of the password under a fixed label.
bool DeriveKey(const std::string& password, unsigned char key[32]) {
    static constexpr char kLabel[] = "overhawk save key v1";
    // sizeof includes the label's closing zero, which separates it from the password. Changing the
    // label changes every key, and existing encrypted files would no longer open.
    std::string material(kLabel, sizeof kLabel);
    material += password;
    unsigned int len = 0;
    return EVP_Digest(material.data(), material.size(), key, &len, EVP_sha256(), nullptr) == 1 && len == 32;
}

// Frees the context on every return path. Creation may yield null, so Seal and Open test ctx
// before using it.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// Expects a header whose first 12 bytes are final, because they go into the tag. Fills in the
// nonce, then appends ciphertext and tag; on false the contents of file are unusable.
bool Seal(const std::string& password, std::string& file, const std::string& plain) {
    unsigned char key[32];
    // Drawn afresh for each write: GCM must not see the same nonce twice under one key.
    unsigned char nonce[kNonceSize];
    if (!DeriveKey(password, key) || RAND_bytes(nonce, int(kNonceSize)) != 1) return false;
    std::memcpy(file.data() + kAadSize, nonce, kNonceSize);
    CipherCtx c;
    int len = 0;
    const size_t at = SaveFormat::kHeaderSize;
    // GCM keeps the length, so 100 bytes of text make a file of 24 + 100 + 16 = 140 bytes.
    file.resize(at + plain.size() + SaveFormat::kTagSize);
    // Taken after the resize, which may move the buffer.
    auto* out = reinterpret_cast<unsigned char*>(file.data());
    // The order is fixed: cipher, nonce length, key and nonce, header as authenticated data (null
    // output), content, final. The tag can be read only after the final step.
    bool ok = c.ctx && EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) == 1 &&
              EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key, nonce) == 1 &&
              EVP_EncryptUpdate(c.ctx, nullptr, &len, out, int(kAadSize)) == 1 &&
              EVP_EncryptUpdate(c.ctx, out + at, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                                int(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(c.ctx, out + at + len, &len) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, int(SaveFormat::kTagSize), out + at + plain.size()) == 1;
    // A plain memset of a dying array may be optimized away; this is not.
    OPENSSL_cleanse(key, sizeof key);
    return ok;
}

// The caller must have checked that file holds the header, length bytes and the tag, as Decode
// does by comparing the exact size.
bool Open(const std::string& password, std::string_view file, size_t length, std::string& plain) {
    unsigned char key[32];
    if (!DeriveKey(password, key)) return false;
    const auto* in = reinterpret_cast<const unsigned char*>(file.data());
    const size_t at = SaveFormat::kHeaderSize;
    unsigned char tag[SaveFormat::kTagSize];
    std::memcpy(tag, in + at + length, sizeof tag);
    plain.resize(length);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    CipherCtx c;
    int len = 0;
    // The tag is compared in the final step. Until that succeeds, plain holds unverified bytes, so
    // a false result means it must not be used.
    bool ok = c.ctx && EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, int(kNonceSize), nullptr) == 1 &&
              EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key, in + kAadSize) == 1 &&
              EVP_DecryptUpdate(c.ctx, nullptr, &len, in, int(kAadSize)) == 1 &&
              EVP_DecryptUpdate(c.ctx, out, &len, in + at, int(length)) == 1 &&
              EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, int(sizeof tag), tag) == 1 &&
              EVP_DecryptFinal_ex(c.ctx, out + len, &len) == 1;
    OPENSSL_cleanse(key, sizeof key);
    return ok;
}

// Call it before any cleanup, since close or unlink may change errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// --- the writer thread ---

class Writer {
public:
    // Drains the queue before stopping, so a save submitted just before exit still reaches the
    // disk step.
    ~Writer() {
        {
            std::unique_lock lock(m_);
            idle_.wait(lock, [&] { return pending_.empty() && !busy_; });
            stop_ = true;
        }
        work_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Submit(const std::string& path, std::string bytes) {
        {
            std::lock_guard lock(m_);
            // Keyed by path: if version 1 of a file is being written and versions 2 and 3 arrive,
            // 3 replaces 2 and only 3 is written next.
            pending_[path] = std::move(bytes);
            // Started by the first write, so a run that stays in memory has no worker thread.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        work_.notify_one();
    }

    // Waits for the queue, then hands over the failures since the last call.
    std::vector<std::string> Flush() {
        std::unique_lock lock(m_);
        // An empty queue is not enough: the entry being written has already left it, and busy_
        // stands for that one.
        idle_.wait(lock, [&] { return pending_.empty() && !busy_; });
        return TakeErrors();
    }

    // The caller must hold m_. The swap empties the list, so a failure is handed out once.
    std::vector<std::string> TakeErrors() {
        std::vector<std::string> e;
        e.swap(errors_);
        return e;
    }
    // For callers without the lock; Flush cannot use it, because std::mutex must not be locked
    // twice by one thread.
    std::vector<std::string> TakeErrorsLocked() {
        std::lock_guard lock(m_);
        return TakeErrors();
    }
    long Done() {
        std::lock_guard lock(m_);
        return done_;
    }

private:
    void Run() {
        std::unique_lock lock(m_);
        for (;;) {
            work_.wait(lock, [&] { return stop_ || !pending_.empty(); });
            // Reached with an empty queue only when stopping; waiting entries are written before
            // the thread ends.
            if (pending_.empty()) return;
            auto it = pending_.begin();
            // Copied because the erase below destroys the key. Removing the entry before writing
            // lets a Submit of the same path during the write queue a new one instead of being
            // lost.
            const std::string path = it->first;
            const std::string bytes = std::move(it->second);
            pending_.erase(it);
            // Set under the same lock as the erase, so Flush cannot see an empty queue and an idle
            // worker in between.
            busy_ = true;
            // Disk work runs unlocked, so Submit does not wait for an fsync.
            lock.unlock();
            std::string error;
            const bool ok = SaveFiles::WriteFileAtomically(path, bytes, error);
            lock.lock();
            busy_ = false;
            if (ok)
                ++done_;
            else
                errors_.push_back(std::move(error));
            // Signalled after failures too, otherwise Flush would hang on a full disk.
            if (pending_.empty()) idle_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable work_, idle_;
    std::map<std::string, std::string> pending_;
    std::vector<std::string> errors_;
    std::thread thread_;
    long done_ = 0;
    bool busy_ = false;
    bool stop_ = false;
};

Writer& TheWriter() {
    static Writer w;
    return w;
}

struct OpenFile {
    SaveDocument doc = SaveDocument::object();
    SaveOpenReport report;
    SaveSettings settings;
};

struct State {
    std::string folder;
    // Map nodes stay put when others are added, so an OpenFile reference survives the opening of
    // further files. The transparent comparison allows lookup by string_view.
    std::map<std::string, OpenFile, std::less<>> open;
};

State& S() {
    static State s;
    return s;
}

void LogWriteErrors(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) Log::Error("Save failed, the previous file is kept: {}", e);
}

std::string AsideName(const std::string& path) {
    std::string stamp = WallClock::FormatIso8601(WallClock::Now());
    std::string compact;
    for (char c : stamp)
        if (c != '-' && c != ':') compact += c;
    std::string name = path + ".unreadable-" + compact;
    std::error_code ec;
    // A taken name gets -2, then -3 and so on, so an earlier file kept aside is not replaced.
    for (int n = 2; fs::exists(name, ec); ++n) name = path + ".unreadable-" + compact + "-" + std::to_string(n);
    return name;
}

// Tries the open copy, then the file, then the backup, then an empty document. The settings matter
// for reading only on the first call for a name; later calls get the open copy whatever they pass.
OpenFile& OpenOrLoad(std::string_view fileName, const SaveSettings& settings) {
    State& s = S();
    auto found = s.open.find(fileName);
    if (found != s.open.end()) return found->second;
    // Entered before reading, so an unreadable file is also remembered: it is moved aside once and
    // its report stays available.
    OpenFile& f = s.open[std::string(fileName)];
    f.settings = settings;
    if (s.folder.empty()) return f;

    const std::string path = SaveFiles::PathOf(fileName);
    const std::string backup = path + ".bak";
    std::error_code ec;
    if (fs::exists(path, ec)) {
        f.report.existed = true;
        std::string reason;
        if (SaveFiles::ReadFile(path, settings, f.doc, reason)) return f;
        f.report.unreadable = true;
        f.report.reason = reason;
        f.report.keptAs = AsideName(path);
        // Moving it away also protects the backup: the next save turns whatever lies at path into
        // the .bak, which would replace a good backup with the unreadable file.
        fs::rename(path, f.report.keptAs, ec);
        if (ec) {
            // Keep a copy at least; the original must not be the one a save replaces unseen.
            fs::copy_file(path, f.report.keptAs, ec);
        }
        Log::Error("Save file '{}' cannot be read ({}); kept as '{}'", path, reason, f.report.keptAs);
    }
    // Also reached when the main file is missing; the report then has fromBackup set and
    // unreadable clear.
    if (fs::exists(backup, ec)) {
        f.report.existed = true;
        std::string reason;
        f.doc = SaveDocument::object();
        if (SaveFiles::ReadFile(backup, settings, f.doc, reason)) {
            f.report.fromBackup = true;
            Log::Warning("Save file '{}': using its backup '{}'", path, backup);
            return f;
        }
        Log::Error("Save file '{}': its backup '{}' cannot be read either ({})", path, backup, reason);
    }
    f.doc = SaveDocument::object();
    if (f.report.unreadable) Log::Error("Save file '{}' starts empty", path);
    return f;
}

}  // namespace

namespace SaveFormat {

// Returns an empty string when encryption fails, which no valid result can be, as the header alone
// has 24 bytes. Strings in doc must be valid UTF-8, or dump throws.
std::string Encode(const SaveDocument& doc, const SaveSettings& settings) {
    const std::string text = doc.dump();
    std::string file(kHeaderSize, '\0');
    std::memcpy(file.data(), kMagic, 4);
    file[4] = char(kVersion);
    file[5] = char(settings.encrypted ? kAes : kPlain);
    // Must be in place before Seal, which authenticates it.
    PutU32(file, 8, uint32_t(text.size()));
    if (!settings.encrypted) {
        PutU32(file, 12, uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size()))));
        file += text;
        return file;
    }
    if (!Seal(settings.password, file, text)) return {};
    return file;
}

// Each check makes the next one possible: the header must be complete before its fields are read,
// and the size must match before the payload is touched. doc is assigned only at the very end, so
// a failure leaves it as it was.
bool Decode(std::string_view bytes, const SaveSettings& settings, SaveDocument& doc, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    if (bytes.size() < kHeaderSize) {
        error = "cut short: " + std::to_string(bytes.size()) + " bytes, shorter than the header";
        return false;
    }
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) {
        const bool zeroed = bytes.find_first_not_of('\0') == std::string_view::npos;
        error = zeroed ? "zeroed: every byte is 0" : "not a save file: no save header";
        return false;
    }
    if (uint8_t(bytes[4]) != kVersion) {
        error = "unknown save format version " + std::to_string(int(uint8_t(bytes[4])));
        return false;
    }
    const uint8_t mode = uint8_t(bytes[5]);
    if (mode != kPlain && mode != kAes) {
        error = "unknown save mode " + std::to_string(int(mode));
        return false;
    }
    // The caller's settings must agree with the header, so a plain file is refused where an
    // encrypted one is expected.
    if ((mode == kAes) != settings.encrypted) {
        error =
            mode == kAes ? "encrypted, but read as a plain file" : "not encrypted, but an encrypted file was expected";
        return false;
    }
    const size_t length = GetU32(bytes, 8);
    // The stored length can claim up to 4 GiB; the limit also keeps it within the int that Open
    // passes to OpenSSL.
    if (length > kMaxPayload) {
        error = "content length " + std::to_string(length) + " is beyond the limit";
        return false;
    }
    // A length of 100 means 124 bytes for a plain file and 140 for an encrypted one.
    const size_t expected = kHeaderSize + length + (mode == kAes ? kTagSize : 0);
    if (bytes.size() != expected) {
        error = (bytes.size() < expected ? "cut short: " : "trailing bytes: ") + std::to_string(bytes.size()) + " of " +
                std::to_string(expected) + " bytes";
        return false;
    }
    // Declared outside the branch because text may view it until parsing is done.
    std::string plain;
    std::string_view text;
    if (mode == kPlain) {
        text = bytes.substr(kHeaderSize, length);
        const uint32_t crc = uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
        if (crc != GetU32(bytes, 12)) {
            error = "damaged: the checksum does not match the content";
            return false;
        }
    } else {
        if (!Open(settings.password, bytes, length, plain)) {
            error = "cannot be decrypted (another password, or damaged)";
            return false;
        }
        text = plain;
    }
    // With exceptions off, bad JSON comes back as a discarded value.
    SaveDocument parsed = SaveDocument::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "the content is not valid JSON";
        return false;
    }
    if (!parsed.is_object()) {
        error = "the content is not a record of keys";
        return false;
    }
    doc = std::move(parsed);
    return true;
}

}  // namespace SaveFormat

void SaveFiles::SetFolder(const std::string& folder) {
    // Comes before the clear, so files reopened from the same folder include the saves still
    // queued. Pointers from Load end here.
    Flush();
    State& s = S();
    s.open.clear();
    s.folder = folder;
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) Log::Error("Save folder '{}' cannot be made: {}", folder, ec.message());
    }
}

const std::string& SaveFiles::Folder() {
    return S().folder;
}
bool SaveFiles::InMemory() {
    return S().folder.empty();
}

std::string SaveFiles::PathOf(std::string_view fileName) {
    const std::string& folder = S().folder;
    if (folder.empty()) return std::string(fileName);
    return (fs::path(folder) / fs::path(std::string(fileName))).string();
}

bool SaveFiles::FileExists(std::string_view fileName) {
    State& s = S();
    // The open copy answers first, so a new file counts as existing while its write is still
    // queued.
    if (auto f = s.open.find(fileName); f != s.open.end()) return f->second.report.existed || !f->second.doc.empty();
    if (s.folder.empty()) return false;
    std::error_code ec;
    return fs::exists(PathOf(fileName), ec);
}

bool SaveFiles::KeyExists(std::string_view key, std::string_view fileName, const SaveSettings& settings) {
    return Load(key, fileName, settings) != nullptr;
}

// The pointer leads into the open document. An ordered_json object stores its entries in a vector,
// so adding or erasing a key of the same file may invalidate it, as do Forget and SetFolder.
const SaveDocument* SaveFiles::Load(std::string_view key, std::string_view fileName, const SaveSettings& settings) {
    OpenFile& f = OpenOrLoad(fileName, settings);
    auto it = f.doc.find(key);
    return it == f.doc.end() ? nullptr : &*it;
}

void SaveFiles::Save(std::string_view key, SaveDocument value, std::string_view fileName,
                     const SaveSettings& settings) {
    SaveWith(key, fileName, settings, [&value](SaveDocument& stored) { stored = std::move(value); });
}

void SaveFiles::SaveWith(std::string_view key, std::string_view fileName, const SaveSettings& settings,
                         const std::function<void(SaveDocument&)>& write) {
    OpenFile& f = OpenOrLoad(fileName, settings);
    // Indexing creates a null value for a new key. The document in memory keeps the change even if
    // the write later fails.
    write(f.doc[std::string(key)]);
    f.settings = settings;
    if (S().folder.empty()) return;
    // Logs what the worker has reported so far, without waiting for the queue.
    LogWriteErrors(TheWriter().TakeErrorsLocked());
    std::string bytes = SaveFormat::Encode(f.doc, settings);
    if (bytes.empty()) {
        Log::Error("Save of '{}' failed: the content could not be encrypted", PathOf(fileName));
        return;
    }
    TheWriter().Submit(PathOf(fileName), std::move(bytes));
}

void SaveFiles::DeleteKey(std::string_view key, std::string_view fileName, const SaveSettings& settings) {
    OpenFile& f = OpenOrLoad(fileName, settings);
    // An absent key costs no write.
    if (!f.doc.contains(key)) return;
    f.doc.erase(std::string(key));
    if (S().folder.empty()) return;
    TheWriter().Submit(PathOf(fileName), SaveFormat::Encode(f.doc, settings));
}

SaveOpenReport SaveFiles::OpenReport(std::string_view fileName, const SaveSettings& settings) {
    return OpenOrLoad(fileName, settings).report;
}

void SaveFiles::Forget(std::string_view fileName) {
    // Leaves no write of the old copy waiting to land after the file is read again.
    Flush();
    State& s = S();
    if (auto f = s.open.find(fileName); f != s.open.end()) s.open.erase(f);
}

bool SaveFiles::Flush() {
    const std::vector<std::string> errors = TheWriter().Flush();
    LogWriteErrors(errors);
    return errors.empty();
}

long SaveFiles::WritesDone() {
    return TheWriter().Done();
}

bool SaveFiles::ReadFile(const std::string& path, const SaveSettings& settings, SaveDocument& doc, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened: " + ErrnoText();
        return false;
    }
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Checked before allocating. The largest file allowed is 16777216 + 24 + 16 = 16777256 bytes;
    // a failed tellg gives -1.
    if (size < 0 || size_t(size) > SaveFormat::kMaxPayload + SaveFormat::kHeaderSize + SaveFormat::kTagSize) {
        error = size < 0 ? "cannot be read" : "the file is larger than any save";
        return false;
    }
    bytes.resize(size_t(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    if (!in) {
        error = "cannot be read: " + ErrnoText();
        return false;
    }
    return SaveFormat::Decode(bytes, settings, doc, error);
}

// Writes a temporary file, syncs it, stages the backup, then renames. The temporary names derive
// from path alone, so two threads must not write the same path at once; the single worker ensures
// that for queued saves.
bool SaveFiles::WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    // In the same folder, because a rename is atomic only within one file system.
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "'" + tmp + "' cannot be made: " + ErrnoText();
        return false;
    }
    size_t written = 0;
    // write may take less than asked: if 60 of 100 bytes go out, the next call starts at 60 with
    // 40 left. An interrupted call is simply repeated.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, so the loop cannot spin without progress.
        if (n <= 0) {
            error = "'" + tmp + "' cannot be written: " + ErrnoText();
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        written += size_t(n);
    }
    // Must precede the rename; otherwise a crash could leave the new name pointing at data that
    // never reached the disk.
    if (::fsync(fd) != 0) {
        error = "'" + tmp + "' cannot be flushed: " + ErrnoText();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    // The file being replaced becomes the backup; a hard link keeps it in place meanwhile.
    struct stat st {};
    // The first save of a file has nothing to back up.
    if (::stat(path.c_str(), &st) == 0) {
        // link refuses an existing target, so the link gets a temporary name and a rename swaps it
        // over the old .bak in one step.
        const std::string linkTmp = path + ".bak.tmp";
        ::unlink(linkTmp.c_str());
        bool staged = ::link(path.c_str(), linkTmp.c_str()) == 0;
        if (!staged) {  // a file system without hard links: a copy does
            std::error_code ec;
            staged = fs::copy_file(path, linkTmp, fs::copy_options::overwrite_existing, ec);
        }
        // A backup that cannot be staged does not stop the save.
        if (!staged || ::rename(linkTmp.c_str(), (path + ".bak").c_str()) != 0) ::unlink(linkTmp.c_str());
    }
    // Until this succeeds, path still holds the old content.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "'" + tmp + "' cannot replace '" + path + "': " + ErrnoText();
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    const std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent part, so the current directory is synced. The new file is
    // already in place here, so a directory that cannot be opened does not turn the result into a
    // failure.
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
