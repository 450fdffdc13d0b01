/*
 * The tests here run the profile, the settings and their packed copies through real files in the
 * fixture's folder. The usual path is to put good or damaged bytes on disk, make the save layer
 * open the folder again, load, and then compare memory, disk and log with what was put there.
 * SetFolder stands for a restart, and Flush comes before raw bytes are compared wherever a pending
 * save could hide a difference. Player::CurrentPlayer and Settings::Current() are shared state, so
 * tests give them known values before they rely on them.
 */
#include "engine/platform/Compression.h"
#include "profile/FileHelpers.h"
#include "profile/LocalDataManager.h"
#include "profile/PlayerHelpers.h"
#include "profile/Settings.h"
#include "profile_Fixture.h"

namespace game::testing {
namespace {

using Persistence = ProfileFixture;

// A profile that exists but cannot be read is kept aside; the backup (the profile before the last
// save) takes its place when it is good, and only otherwise does a new profile start.
TEST_F(Persistence, AnUnreadableProfileIsKeptAndTheBackupLoads) {
    // Each save is flushed before the next, so 76 reaches the file on its own and becomes the
    // backup when 77 replaces it. The two amounts differ so that the Gold found later tells which
    // file was loaded.
    p->Gold = 76;
    Player::SavePlayer();
    engine::SaveFiles::Flush();
    p->Gold = 77;
    Player::SavePlayer();
    engine::SaveFiles::Flush();
    const std::string good = ReadBytes(ProfilePath());
    const std::string backup = ReadBytes(dir / (std::string(Consts::SaveKey) + ".bak"));
    // This document encodes as a sound save file, but its Gold is text. It fails only when the
    // profile is read from it, so the expected reason is the field's name.
    engine::SaveDocument notAProfile = engine::SaveDocument::object();
    notAProfile[Consts::PlayerKey] = {{"Gold", "lots"}};
    // The content is a good profile, so the password it is encoded with below is the one thing
    // that can make it fail.
    engine::SaveDocument encryptedDoc = engine::SaveDocument::object();
    encryptedDoc[Consts::PlayerKey] = ProfileToJson(*p);

    // Here `reason` is the piece of text the error line must contain for that kind of damage. The
    // zeroed case keeps the length of the good file, so its size gives nothing away.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "cut short"},
        {"zeroed", std::string(good.size(), '\0'), "zeroed"},
        {"garbage", std::string(300, 'x'), "not a save file"},
        {"under a password", engine::SaveFormat::Encode(encryptedDoc, {true, "0123456789abcdef"}), "encrypted"},
        {"no profile inside", engine::SaveFormat::Encode(notAProfile, ProfileSaveSettings()), "Gold"},
    };
    // Five kinds of damage, each with and without a backup, make ten launches in one folder.
    // Whatever a round leaves behind has to be cleared or overwritten by the next.
    for (const auto& c : cases)
        for (bool withBackup : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (withBackup ? ", with backup" : ", no backup"));
            // Copies kept by the round before would otherwise be counted, and the check for
            // exactly one copy would fail from the second round on.
            for (const fs::path& kept : KeptCopies(Consts::SaveKey)) fs::remove(kept);
            WriteBytes(ProfilePath(), c.bytes);
            const fs::path bak = dir / (std::string(Consts::SaveKey) + ".bak");
            // The backup is written anew because the round before may have removed it: "zeroed,
            // with backup" follows "truncated, no backup".
            if (withBackup)
                WriteBytes(bak, backup);
            else
                fs::remove(bak);
            Log::BeginCapture();
            Player& n = Relaunch();
            const auto lines = Log::EndCapture();
            bool named = false, firstLaunch = false;
            for (const engine::LogLine& l : lines) {
                // The level, the path and the reason must meet in the same line. Three separate
                // lines holding one of them each would not count.
                named |= l.level == engine::LogLevel::Error &&
                         l.text.find(ProfilePath().string()) != std::string::npos &&
                         l.text.find(c.reason) != std::string::npos;
                firstLaunch |= l.text.find("First launch") != std::string::npos;
            }
            EXPECT_TRUE(named) << "one error line names the file and the fault";
            const auto kept = KeptCopies(Consts::SaveKey);
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadBytes(kept[0]), c.bytes) << "kept as it was";
            // With a backup the answer is 76, since the 77 was only in the file that has been
            // overwritten. Without one it is 10, the Gold of a new profile.
            EXPECT_EQ(n.Gold, withBackup ? 76 : 10);
            EXPECT_EQ(firstLaunch, !withBackup);
            // Stored() flushes before it reads, so the second look at the kept copy comes after
            // the new profile has been written beside it.
            EXPECT_EQ(Stored().Gold, n.Gold) << "the profile in use is on disk again, readable";
            EXPECT_EQ(ReadBytes(kept[0]), c.bytes) << "and the kept copy is untouched";
        }
}

TEST_F(Persistence, SettingsLiveEncryptedWithTheirDefaultsWrittenOnAFreshInstall) {
    // Current() outlives a test, so it is set to the defaults here and put back at the end.
    Settings::Current() = Settings{};
    Settings::Load();
    engine::SaveFiles::Flush();
    const char* keys[] = {"Language", "Quality", "MenuMusic",   "MissionMusic", "SFX",
                          "InvertX",  "InvertY", "PinchToZoom", "Vibration",    "AimingSensitivity"};
    // Opening the folder again makes the key checks answer from the file and not from what Load
    // left in memory.
    engine::SaveFiles::SetFolder(dir.string());
    for (const char* k : keys) EXPECT_TRUE(LocalDataManager::CheckKeyExist(k, Consts::SettingFile)) << k;
    // A key that was not stored is reported as absent, and loading it as a bool gives false
    // instead of failing.
    EXPECT_FALSE(LocalDataManager::CheckKeyExist("Volume", Consts::SettingFile));
    EXPECT_FALSE(LocalDataManager::LoadData<bool>("Volume", Consts::SettingFile));
    const std::string bytes = ReadBytes(dir / Consts::SettingFile);
    // The loop above has shown that this key is stored, so its absence from the raw bytes means
    // the names are encrypted as well as the values.
    EXPECT_EQ(bytes.find("AimingSensitivity"), std::string::npos) << "nothing readable in the file";

    Settings::Current().Quality = Quality::High;
    Settings::Current().AimingSensitivity = 0.8f;
    Settings::Save();
    // Memory goes back to the defaults before the load, so High and 0.8 can only come from the
    // file.
    Settings::Current() = Settings{};
    engine::SaveFiles::SetFolder(dir.string());
    Settings::Load();
    EXPECT_EQ(Settings::Current().Quality, Quality::High);
    EXPECT_FLOAT_EQ(Settings::Current().AimingSensitivity, 0.8f);

    // A value of the wrong type falls back to its default, said in the log and written back.
    LocalDataManager::SaveData("Quality", std::string("High"), Consts::SettingFile);
    engine::SaveFiles::SetFolder(dir.string());
    Log::BeginCapture();
    Settings::Load();
    EXPECT_TRUE(Log::Contains("خطا در لود Quality"));
    Log::EndCapture();
    // The result is Medium, the default, and not the High saved earlier: the text "High" is not
    // translated into the enumerator it names.
    EXPECT_EQ(Settings::Current().Quality, Quality::Medium);
    EXPECT_EQ(LocalDataManager::LoadData<Quality>("Quality", Consts::SettingFile), Quality::Medium);
    // One bad value does not reset its neighbours; the 0.8 saved before is still there.
    EXPECT_FLOAT_EQ(Settings::Current().AimingSensitivity, 0.8f);

    // So does a number that names no value of its enumeration.
    LocalDataManager::SaveData("Vibration", 7, Consts::SettingFile);
    // This time the type is right, a whole number, and only its range is wrong, so a type check
    // alone would let 7 through.
    engine::SaveFiles::SetFolder(dir.string());
    Log::BeginCapture();
    Settings::Load();
    EXPECT_TRUE(Log::Contains("خطا در لود Vibration"));
    Log::EndCapture();
    EXPECT_EQ(Settings::Current().Vibration, VibrateMode::Reduced);
    EXPECT_EQ(LocalDataManager::LoadData<VibrateMode>("Vibration", Consts::SettingFile), VibrateMode::Reduced);
    Settings::Current() = Settings{};
}

TEST_F(Persistence, ASettingsFileUnderAnotherPasswordIsKeptAndTheDefaultsReplaceIt) {
    // Ultra is neither the default nor the value in memory. If the file were read in spite of its
    // password, Quality would show it.
    engine::SaveDocument doc = engine::SaveDocument::object();
    doc["Quality"] = int(Quality::Ultra);
    const std::string other = engine::SaveFormat::Encode(doc, {true, "fedcba9876543210"});
    // SetUp removes the folder, and an ofstream creates a file but not its directory, so the
    // folder must exist before the bytes are written.
    fs::create_directories(dir);
    WriteBytes(dir / Consts::SettingFile, other);
    engine::SaveFiles::SetFolder(dir.string());
    Settings::Current() = Settings{};
    Log::BeginCapture();
    Settings::Load();
    EXPECT_TRUE(Log::Contains("cannot be decrypted"));
    Log::EndCapture();
    EXPECT_EQ(Settings::Current().Quality, Quality::Medium);
    const auto kept = KeptCopies(Consts::SettingFile);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), other);
    // The new file is opened from disk again, so finding the key proves that the defaults were
    // written under the game's own password.
    engine::SaveFiles::SetFolder(dir.string());
    EXPECT_TRUE(LocalDataManager::CheckKeyExist("Quality", Consts::SettingFile)) << "readable again";
}

TEST_F(Persistence, TheCompressedCopyOfAFileUnpacksToTheSameBytes) {
    // Nothing has been saved yet, so there is no profile file. The read returns an empty optional
    // and logs the full path.
    Log::BeginCapture();
    EXPECT_FALSE(FileHelpers::ReadCompressToString(Consts::SaveKey));
    EXPECT_TRUE(Log::Contains("Save File not found: " + ProfilePath().string()));
    Log::EndCapture();

    Player::SavePlayer();
    const std::optional<std::string> text = FileHelpers::ReadCompressToString(Consts::SaveKey);
    ASSERT_TRUE(text);
    const std::string original = ReadBytes(ProfilePath());
    // With the file gone, the bytes compared below can only come from the unpacked text.
    fs::remove(ProfilePath());
    ASSERT_TRUE(FileHelpers::DecompressStringToFile(Consts::SaveKey, *text));
    EXPECT_EQ(ReadBytes(ProfilePath()), original);

    // An empty file is one empty gzip member.
    std::string gz, error;
    ASSERT_TRUE(engine::GzipCompress("", gz, error));
    WriteBytes(dir / Consts::SettingFile, "");
    EXPECT_EQ(FileHelpers::ReadCompressToString(Consts::SettingFile), engine::Base64Encode(gz));

    // The first two calls pass text that unpacks well, so only the file name can cause the
    // refusal. The third has the right name and bad text.
    Log::BeginCapture();
    EXPECT_FALSE(FileHelpers::DecompressStringToFile("../elsewhere.sav", *text)) << "only the profile file";
    EXPECT_FALSE(FileHelpers::DecompressStringToFile(Consts::SettingFile, *text));
    EXPECT_FALSE(FileHelpers::DecompressStringToFile(Consts::SaveKey, "not base64!"));
    EXPECT_TRUE(Log::Contains("Decompression failed: "));
    Log::EndCapture();
    EXPECT_FALSE(fs::exists(dir.parent_path() / "elsewhere.sav"));
    EXPECT_EQ(ReadBytes(dir / Consts::SettingFile), "");
    EXPECT_EQ(ReadBytes(ProfilePath()), original) << "a failed unpack leaves the file as it was";
}

// A copy from the back end replaces the profile only once it has been unpacked in memory and read
// as a profile; anything else leaves the profile and its file as they were.
TEST_F(Persistence, ARestoreReplacesTheProfileOnlyWithAGoodCopy) {
    // Gold 40 differs from a new profile's 10 and from the 500 in the remote copy, so each outcome
    // can be told apart.
    p->Gold = 40;
    Player::SavePlayer();
    engine::SaveFiles::Flush();
    const std::string before = ReadBytes(ProfilePath());

    // This builds the same form that ReadCompressToString returns: the file's bytes, gzipped, then
    // in Base64.
    auto pack = [](const std::string& bytes) {
        std::string gz, error;
        engine::GzipCompress(bytes, gz, error);
        return engine::Base64Encode(gz);
    };
    Player remote;
    remote.Gold = 500;
    remote.Email = "old@example.org";
    engine::SaveDocument doc = engine::SaveDocument::object();
    doc[Consts::PlayerKey] = ProfileToJson(remote);
    engine::SaveDocument noProfile = engine::SaveDocument::object();
    noProfile["Other"] = 1;

    // The rows fail at different steps: Base64, gzip, the save format, the profile inside, and the
    // size. The run of spaces is one byte over the cap once unpacked but packs very small, so the
    // limit has to hold for the unpacked size.
    const struct {
        const char* what;
        std::string saveData;
    } bad[] = {
        {"not Base64", "%%%"},
        {"not gzip", engine::Base64Encode("plain bytes")},
        {"not a save file", pack("{\"Player\": {}}")},
        {"no profile", pack(engine::SaveFormat::Encode(noProfile, ProfileSaveSettings()))},
        {"beyond the size cap", pack(std::string(FileHelpers::kMaxFileSize + 1, ' '))},
        {"empty", ""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        Player received;
        received.SaveData = b.saveData;
        received.Email = "someone@example.org";
        // The pointer is compared as well as the Gold, because a failed restore must not put
        // another Player object in place, even one with equal values.
        Player* current = Player::CurrentPlayer;
        Log::BeginCapture();
        EXPECT_FALSE(PlayerHelpers::RestorePlayer(received));
        Log::EndCapture();
        EXPECT_EQ(Player::CurrentPlayer, current);
        EXPECT_EQ(Player::CurrentPlayer->Gold, 40);
        // The flush brings out any save the failed restore might have queued; without it the file
        // could look unchanged too early.
        engine::SaveFiles::Flush();
        EXPECT_EQ(ReadBytes(ProfilePath()), before);
    }

    // The record's own Gold is left at its starting value, so the 500 below must come from the
    // packed copy, while the address comes from the record and not from the copy.
    Player received;
    received.SaveData = pack(engine::SaveFormat::Encode(doc, ProfileSaveSettings()));
    received.Email = "player@example.org";
    ASSERT_TRUE(PlayerHelpers::RestorePlayer(received));
    EXPECT_EQ(Player::CurrentPlayer->Gold, 500);
    EXPECT_EQ(Player::CurrentPlayer->Email, "player@example.org") << "the only field taken from the record";
    const Player s = Stored();
    EXPECT_EQ(s.Gold, 500);
    EXPECT_EQ(s.Email, "player@example.org");
    // The packed text is dropped before saving, so a stored profile does not carry a copy of a
    // profile inside itself.
    EXPECT_TRUE(s.SaveData.empty());
}

}  // namespace
}  // namespace game::testing
