// Finding and loading the fonts, and the error when they are not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TextTestUtil.h"
#include "engine/text/FontCollection.h"
#include "engine/text/FontLocator.h"

namespace {

namespace fs = std::filesystem;
using engine::FontCollection;
using engine::FontLocator;

// Scratch folder of one test. It must be created inside a running test, because
// current_test_info() is null elsewhere. The test name in the path keeps tests of one run apart.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("text_fonts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name give the same path again, so leftovers of an earlier run are
        // removed first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(FontLocator, MissingPersianFontNamesTheDebianPackage) {
    TempDir empty;
    std::string error;
    EXPECT_EQ(FontCollection::LoadDefault(FontLocator({empty.path.string()}), &error), nullptr);
    // The message has to name the package to install, the file looked for and the folder searched.
    EXPECT_NE(error.find("fonts-noto-core"), std::string::npos) << error;
    EXPECT_NE(error.find(FontCollection::kPersianFontFile), std::string::npos) << error;
    EXPECT_NE(error.find(empty.path.string()), std::string::npos) << error;
}

TEST(FontLocator, AFileThatIsNotAFontIsReportedNotLoaded) {
    TempDir dir;
    // The bad file lies one level down, so the search must find it before loading can reject it.
    // The inner block closes the stream, which puts the bytes on disk before LoadDefault reads
    // them.
    fs::create_directories(dir.path / "nested");
    { std::ofstream(dir.path / "nested" / FontCollection::kPersianFontFile) << "not a font"; }
    std::string error;
    EXPECT_EQ(FontCollection::LoadDefault(FontLocator({dir.path.string()}), &error), nullptr);
    EXPECT_NE(error.find("Cannot load font"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-noto-core"), std::string::npos) << error;
}

TEST(FontLocator, EnvironmentFoldersComeFirstAndAreSearchedRecursively) {
    TEXT_REQUIRE_FONTS();
    const std::string installed = texttest::Fonts()->primary().path();
    TempDir dir;
    fs::create_directories(dir.path / "a" / "b");
    const fs::path link = dir.path / "a" / "b" / FontCollection::kPersianFontFile;
    // A link gives the installed font a second path, so the result shows which folder it was found
    // in.
    fs::create_symlink(installed, link);

    const char* old = std::getenv(FontLocator::kPathVariable);
    // Copied before setenv, which may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    ::setenv(FontLocator::kPathVariable, ("/nonexistent:" + dir.path.string()).c_str(), 1);
    const auto found = FontLocator().Find(FontCollection::kPersianFontFile);
    // Restored before the ASSERT below, which would leave the test early and let the changed
    // variable reach later tests.
    if (old)
        ::setenv(FontLocator::kPathVariable, saved.c_str(), 1);
    else
        ::unsetenv(FontLocator::kPathVariable);

    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(fs::path(*found), link);
}

TEST(FontCollection, DefaultSetPrefersThePersianFaceForArabicScript) {
    TEXT_REQUIRE_FONTS();
    const auto& fonts = *texttest::Fonts();
    ASSERT_EQ(fonts.count(), 2);
    const uint32_t arab = engine::ScriptTag("Arab");
    const uint32_t latn = engine::ScriptTag("Latn");
    // Pick returns an index into the set: 0 is the Persian face, 1 the other one.
    EXPECT_EQ(fonts.Pick(U'\u067E', arab), 0);  // پ
    EXPECT_EQ(fonts.Pick(U'A', latn), 1);
    EXPECT_EQ(fonts.Pick(U'5', arab), 0);  // digits follow the Persian text around them
    EXPECT_EQ(fonts.Pick(U'5', latn), 1);
    EXPECT_EQ(fonts.Pick(U'/', arab), 1);  // not in the Persian face: falls back
    EXPECT_GT(fonts.primary().ascender(), 0);
    EXPECT_LT(fonts.primary().descender(), 0);
}

}  // namespace
