/*
 * Saves keyed values through SaveFiles into a temporary folder of the test's own, then checks both
 * what the store returns and the bytes on disk. Save changes a document, Flush writes it out, and
 * Reopen drops what is open so that the next read has to come from disk. The same store is tried
 * with plain and with encrypted settings, and with damaged files, failing writes and no folder at
 * all. The last test checks the gzip and Base64 functions by themselves.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Compression.h"
#include "engine/platform/SaveFile.h"

namespace engine::testing {
namespace {
namespace fs = std::filesystem;

const SaveSettings kPlain{};
const SaveSettings kSecret{true, "0123456789abcdef"};

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content, zero bytes included. The stream closes on return, so the file is
// complete before the store opens it.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Finds the copies set aside for one file by the start of their name; whatever follows the dash is
// ignored. The folder must exist, or the iterator throws. The paths are gathered first, so a
// caller can delete them without disturbing the iteration.
std::vector<fs::path> KeptCopies(const fs::path& dir, const std::string& file) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(file + ".unreadable-", 0) == 0) out.push_back(e.path());
    return out;
}

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run side by side out of each other's
        // folders. Anything left under the same name is removed before use.
        dir = fs::temp_directory_path() / ("overhawk-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        SaveFiles::SetFolder(dir.string());
    }
    void TearDown() override {
        // The store lets go of the folder before it is deleted.
        SaveFiles::SetFolder("");
        fs::remove_all(dir);
    }
    // Forgets what is open, as a new run would.
    void Reopen() { SaveFiles::SetFolder(dir.string()); }

    fs::path dir;
};

TEST_F(SaveFileTest, KeysKeepTheirTypedValuesAcrossARunAndSavingOneKeepsTheOthers) {
    for (const SaveSettings* settings : {&kPlain, &kSecret}) {
        SCOPED_TRACE(settings->encrypted);
        const std::string file = settings->encrypted ? "secret.txt" : "plain.sav";
        SaveFiles::Save("Flag", true, file, *settings);
        SaveFiles::Save("Mode", 2, file, *settings);
        SaveFiles::Save("Speed", 0.25f, file, *settings);
        SaveFiles::Save("Name", "نام", file, *settings);
        ASSERT_TRUE(SaveFiles::Flush());
        Reopen();
        // Only "Mode" is saved after reopening. "Flag", "Speed" and "Name" can reach the checks
        // below only if the store reads the existing file before it writes the new one.
        SaveFiles::Save("Mode", 3, file, *settings);
        ASSERT_TRUE(SaveFiles::Flush());
        Reopen();
        EXPECT_TRUE(SaveFiles::FileExists(file));
        ASSERT_TRUE(SaveFiles::KeyExists("Flag", file, *settings));
        EXPECT_EQ(*SaveFiles::Load("Flag", file, *settings), true);
        EXPECT_EQ(*SaveFiles::Load("Mode", file, *settings), 3);
        // 0.25 has an exact binary form, so comparing for equality is sound here.
        EXPECT_EQ(SaveFiles::Load("Speed", file, *settings)->get<float>(), 0.25f);
        EXPECT_EQ(*SaveFiles::Load("Name", file, *settings), "نام");
        EXPECT_FALSE(SaveFiles::KeyExists("Missing", file, *settings));
        EXPECT_FALSE(SaveFiles::OpenReport(file, *settings).unreadable);
    }
    const std::string secret = ReadBytes(dir / "secret.txt");
    EXPECT_EQ(secret.find("Speed"), std::string::npos) << "the encrypted file shows no key";
    EXPECT_NE(ReadBytes(dir / "plain.sav").find("Speed"), std::string::npos);
}

TEST_F(SaveFileTest, EverySaveReplacesTheFileWholeAndKeepsThePreviousOneAsBackup) {
    SaveFiles::Save("N", 1, "f.sav", kPlain);
    SaveFiles::Flush();
    // The second flush turns the file holding 1 into f.sav.bak and puts 2 in its place.
    SaveFiles::Save("N", 2, "f.sav", kPlain);
    SaveFiles::Flush();
    SaveDocument doc;
    std::string error;
    ASSERT_TRUE(SaveFiles::ReadFile((dir / "f.sav").string(), kPlain, doc, error)) << error;
    EXPECT_EQ(doc["N"], 2);
    ASSERT_TRUE(SaveFiles::ReadFile((dir / "f.sav.bak").string(), kPlain, doc, error)) << error;
    EXPECT_EQ(doc["N"], 1);
    // The temporary file must not outlive a successful save.
    EXPECT_FALSE(fs::exists(dir / "f.sav.tmp"));
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    SaveFiles::Save("N", 1, "f.sav", kPlain);
    ASSERT_TRUE(SaveFiles::Flush());
    const std::string before = ReadBytes(dir / "f.sav");
    // A directory now has the name the temporary file needs, so the write fails before the real
    // file is touched.
    fs::create_directory(dir / "f.sav.tmp");  // the temporary file cannot be made
    Log::BeginCapture();
    SaveFiles::Save("N", 2, "f.sav", kPlain);
    EXPECT_FALSE(SaveFiles::Flush());
    EXPECT_TRUE(Log::Contains("Save failed, the previous file is kept"));
    Log::EndCapture();
    EXPECT_EQ(ReadBytes(dir / "f.sav"), before);
    // Clears the obstacle. The value 3 must then be written, which shows that one failure does not
    // block later saves.
    fs::remove(dir / "f.sav.tmp");
    SaveFiles::Save("N", 3, "f.sav", kPlain);
    EXPECT_TRUE(SaveFiles::Flush()) << "the next save goes through";
}

// Each damaged form of a file: a clear line naming the file and the fault, the damaged bytes kept
// aside, and the backup's content when the backup is good (an empty file when there is none).
TEST_F(SaveFileTest, ADamagedFileIsKeptAsideAndTheBackupTakesItsPlace) {
    // Two flushes leave N = 2 in the file and N = 1 in the backup, so the value loaded later tells
    // which of them was read.
    SaveFiles::Save("N", 1, "s.txt", kSecret);
    SaveFiles::Flush();
    SaveFiles::Save("N", 2, "s.txt", kSecret);
    SaveFiles::Flush();
    const std::string good = ReadBytes(dir / "s.txt");
    const std::string backup = ReadBytes(dir / "s.txt.bak");
    std::string otherPassword;
    {
        // Encodes a sound document with a different password, so the key is the only thing wrong
        // with it.
        const SaveSettings other{true, "fedcba9876543210"};
        SaveDocument d = SaveDocument::object();
        d["N"] = 9;
        otherPassword = SaveFormat::Encode(d, other);
    }
    std::string flipped = good;
    // Changes a single bit in the middle and keeps the length, so the damage cannot be noticed
    // from the size.
    flipped[flipped.size() / 2] ^= 0x20;
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 7), "cut short"},
        {"cut in the header", good.substr(0, 10), "cut short"},
        {"zeroed", std::string(good.size(), '\0'), "zeroed"},
        {"garbage", "{\"N\": 5} this is not a save", "not a save file"},
        {"another password", otherPassword, "cannot be decrypted"},
        {"one byte changed", flipped, "cannot be decrypted"},
        {"empty", "", "empty"},
    };
    // Each kind of damage runs twice, with and without a backup, which makes 14 rounds on the same
    // file name.
    for (const auto& c : cases)
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with backup" : ", no backup"));
            // Copies from the previous round are removed, so that the single copy expected below
            // belongs to this one.
            for (const fs::path& p : KeptCopies(dir, "s.txt")) fs::remove(p);
            WriteBytes(dir / "s.txt", c.bytes);
            if (withBackup)
                WriteBytes(dir / "s.txt.bak", backup);
            else
                fs::remove(dir / "s.txt.bak");
            // The store still holds the 7 saved in the previous round. Without this it could
            // answer from memory and not look at the damaged file.
            Reopen();
            Log::BeginCapture();
            // Asking for the report opens the file, so this call has to sit inside the log
            // capture.
            const SaveOpenReport report = SaveFiles::OpenReport("s.txt", kSecret);
            const auto lines = Log::EndCapture();
            EXPECT_TRUE(report.unreadable);
            EXPECT_NE(report.reason.find(c.reason), std::string::npos) << report.reason;
            // Level, path and reason must all match on the same line; spread over several lines
            // they do not count.
            bool named = false;
            for (const LogLine& l : lines)
                named |= l.level == LogLevel::Error && l.text.find((dir / "s.txt").string()) != std::string::npos &&
                         l.text.find(c.reason) != std::string::npos;
            EXPECT_TRUE(named) << "one error line names the file and the fault";
            const auto kept = KeptCopies(dir, "s.txt");
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadBytes(kept[0]), c.bytes) << "the damaged file is kept as it was";
            // With a backup this gives the older value 1. Without one the document is empty and
            // the lookup returns null.
            const SaveDocument* n = SaveFiles::Load("N", "s.txt", kSecret);
            if (withBackup) {
                EXPECT_TRUE(report.fromBackup);
                ASSERT_NE(n, nullptr);
                EXPECT_EQ(*n, 1);
            } else {
                EXPECT_EQ(n, nullptr);
            }
            // The next save writes a good file again and never touches the kept copy.
            SaveFiles::Save("N", 7, "s.txt", kSecret);
            ASSERT_TRUE(SaveFiles::Flush());
            EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
            SaveDocument doc;
            std::string error;
            // Reads the file straight from its path, so the check does not depend on what the
            // store holds in memory.
            EXPECT_TRUE(SaveFiles::ReadFile((dir / "s.txt").string(), kSecret, doc, error)) << error;
        }
}

TEST_F(SaveFileTest, WithoutAFolderNothingTouchesTheDisk) {
    SaveFiles::SetFolder("");
    SaveFiles::Save("N", 1, "f.sav", kPlain);
    // With no folder set, Flush has nothing to write and reports success, while the value stays
    // readable from memory. The checks below look in the working directory and in the fixture's
    // folder.
    EXPECT_TRUE(SaveFiles::Flush());
    EXPECT_EQ(*SaveFiles::Load("N", "f.sav", kPlain), 1);
    EXPECT_FALSE(fs::exists("f.sav"));
    EXPECT_FALSE(fs::exists(dir / "f.sav"));
}

TEST(Compression, GzipAndBase64RoundTripAndRefuseBadInput) {
    for (const std::string& in : {std::string(), std::string("Data"), std::string(70000, 'x') + "\x01\xff"}) {
        std::string gz, back, error;
        ASSERT_TRUE(GzipCompress(in, gz, error)) << error;
        // A gzip member has at least a 10-byte header and an 8-byte trailer, even for empty input.
        ASSERT_GE(gz.size(), 18u);
        EXPECT_EQ(uint8_t(gz[0]), 0x1f) << "a gzip member";
        EXPECT_EQ(uint8_t(gz[1]), 0x8b);
        const std::string text = Base64Encode(gz);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        const auto raw = Base64Decode(text);
        ASSERT_TRUE(raw);
        ASSERT_TRUE(GzipDecompress(*raw, back, 1 << 20, error)) << error;
        EXPECT_EQ(back, in);
    }
    EXPECT_EQ(Base64Encode("f"), "Zg==");
    EXPECT_EQ(Base64Encode("fo"), "Zm8=");
    EXPECT_EQ(Base64Encode("foo"), "Zm9v");
    // Three ways to be malformed: a length that is not a multiple of four, padding in front of a
    // character, and a character outside the alphabet.
    EXPECT_FALSE(Base64Decode("Zm9"));
    EXPECT_FALSE(Base64Decode("Zm=v"));
    EXPECT_FALSE(Base64Decode("Zm9*"));

    std::string gz, out, error;
    ASSERT_TRUE(GzipCompress(std::string(1 << 20, '\0'), gz, error));
    // The output limit of 4096 bytes is far below the 1 MiB this data expands to, so decompression
    // must stop with an error.
    EXPECT_FALSE(GzipDecompress(gz, out, 4096, error)) << "a small download that grows without bound";
    EXPECT_NE(error.find("beyond"), std::string::npos);
    // The limit of 2 MiB would hold the full output, so the failure can only come from the missing
    // half.
    EXPECT_FALSE(GzipDecompress(gz.substr(0, gz.size() / 2), out, 1 << 21, error));
    EXPECT_FALSE(GzipDecompress("not gzip", out, 1 << 20, error));
    EXPECT_FALSE(GzipDecompress("", out, 1 << 20, error));
}

}  // namespace
}  // namespace engine::testing
