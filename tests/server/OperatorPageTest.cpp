// The operator page in a real browser: headless Chromium renders it from a scripted run's
// figures; the page as rendered and its screenshot are checked by what they must show.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "BackendFixture.h"
#include "protocol/BackendRecords.h"

using namespace testsupport;

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    // Binary mode keeps the bytes as they are, which the screenshot's PNG data needs.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pattern is a regular expression, so special characters in it need escaping. Matches do not
// overlap.
int Count(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

struct Image {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes per pixel
};

// Reads a big-endian number, the byte order PNG uses. Each char goes through uint8_t first,
// because a signed char above 127 would otherwise sign-extend and spoil the higher bytes. The
// caller must make sure four bytes exist at that position.
uint32_t Be32(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint8_t(s[at + 3]);
}

// Just enough PNG for a browser's screenshot: 8-bit RGB or RGBA, not interlaced.
bool DecodePng(const std::string& file, Image& out) {
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data and 4
    // checksum. That makes the fixed offsets up to 28 below readable.
    if (file.size() < 33 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    out.width = Be32(file, 16);
    out.height = Be32(file, 20);
    const int depth = uint8_t(file[24]), type = uint8_t(file[25]), interlace = uint8_t(file[28]);
    if (depth != 8 || (type != 2 && type != 6) || interlace != 0) return false;
    const size_t channels = type == 6 ? 4 : 3;
    std::string idat;
    // A chunk takes 12 bytes besides its data, so IHDR at 8 with 13 data bytes leads to the next
    // chunk at 33. The image may be split over several IDAT chunks that form one zlib stream, so
    // they are joined before unpacking. Checksums are not compared.
    for (size_t at = 8; at + 8 <= file.size();) {
        const uint32_t len = Be32(file, at);
        const std::string kind = file.substr(at + 4, 4);
        if (kind == "IDAT") idat += file.substr(at + 8, len);
        at += 12 + len;
    }
    const size_t stride = out.width * channels;
    // Each row has one filter byte in front of its pixels. An RGBA image 900 wide has a stride of
    // 3600 and so takes 3601 bytes per row.
    std::vector<uint8_t> raw((stride + 1) * out.height);
    uLongf rawLen = uLongf(raw.size());
    if (uncompress(raw.data(), &rawLen, reinterpret_cast<const Bytef*>(idat.data()), uLong(idat.size())) != Z_OK)
        return false;
    // The row above the first one counts as all zeros, which is what prev starts as.
    std::vector<uint8_t> prev(stride, 0), cur(stride);
    out.rgb.resize(size_t(out.width) * out.height * 3);
    for (uint32_t y = 0; y < out.height; ++y) {
        const uint8_t* row = &raw[y * (stride + 1)];
        const uint8_t filter = row[0];
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours for undoing the filter: a is the same channel one pixel to the left, b
            // the byte above, c the one above and to the left. They are values already rebuilt,
            // not raw ones, so rows and bytes must be handled in order.
            const int a = i >= channels ? cur[i - channels] : 0, b = prev[i],
                      c = i >= channels ? prev[i - channels] : 0;
            int v = row[1 + i];
            switch (filter) {
                case 1:
                    v += a;
                    break;
                case 2:
                    v += b;
                    break;
                case 3:
                    v += (a + b) / 2;
                    break;
                case 4: {
                    // The Paeth filter adds whichever neighbour is closest to a + b - c, with ties
                    // going to a, then b. With a = 10, b = 20, c = 12 the estimate is 18, the
                    // distances are 8, 2 and 6, and b is added.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    v += pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
                    break;
                }
                default:
                    break;
            }
            // The sum wraps modulo 256 as PNG filters require: 200 + 100 = 300 is stored as 44.
            cur[i] = uint8_t(v);
        }
        // Only the first three channels are copied, so alpha is dropped.
        for (uint32_t x = 0; x < out.width; ++x)
            for (int k = 0; k < 3; ++k)
                out.rgb[(size_t(y) * out.width + x) * 3 + size_t(k)] = cur[x * channels + size_t(k)];
        // The finished row becomes the one above; the old buffer is fully overwritten in the next
        // round.
        prev.swap(cur);
    }
    return true;
}

// Each channel may be off by up to 7, so a red of 0x3b (59) accepts 52 to 66.
int PixelsNear(const Image& img, uint8_t r, uint8_t g, uint8_t b) {
    int n = 0;
    for (size_t i = 0; i + 2 < img.rgb.size(); i += 3)
        if (std::abs(img.rgb[i] - r) < 8 && std::abs(img.rgb[i + 1] - g) < 8 && std::abs(img.rgb[i + 2] - b) < 8) ++n;
    return n;
}

// Four days of new installs reaching different levels, with gold and cash moving both ways.
void ScriptedRun(server::Store& store) {
    const int64_t day0 = 20819;  // 2027-01-01
    // 3 + 5 + 2 + 6 = 16 players; the test expects this total and each day's value on the page.
    const int perDay[] = {3, 5, 2, 6};
    int n = 0;
    for (int d = 0; d < 4; ++d)
        for (int i = 0; i < perDay[d]; ++i, ++n) {
            server::SyncWrite w;
            w.tokenHash = "x";
            w.duid = "dev" + std::to_string(n);
            // Installs are an hour apart from midnight UTC. The sixth of a day comes at 05:00, so
            // none spills into the next day.
            w.now = (day0 + d) * 86400 + 3600 * i;
            // Levels cycle through 1 to 5 as n runs from 0 to 15, so level 1 gets four players and
            // the others three each.
            w.body.CurrentLevel = 1 + n % 5;
            store.RecordSync(w);
        }
    auto resource = [](const char* currency, const char* flow, const char* reason, int64_t amount) {
        protocol::AnalyticsEventDTO e;
        e.Time = "2027-01-03T10:00:00Z";
        e.Kind = "resource";
        e.Name = std::string(flow) == "Source" ? "EarnResource" : "SpendResource";
        e.Flow = flow;
        e.Currency = currency;
        e.ItemType = reason;
        e.Amount = amount;
        return e;
    };
    // Three sources and three sinks, each with its own reason, matching the three source and three
    // sink marks counted on the page.
    store.AddEvents(1, day0 * 86400,
                    {resource("gold", "Source", "goal_reward", 120), resource("gold", "Source", "daily_reward", 60),
                     resource("gold", "Sink", "shop", 90), resource("cash", "Source", "mission_reward", 900),
                     resource("cash", "Sink", "weapon_upgrade", 700), resource("cash", "Sink", "unlock_slot", 150)});
}

TEST(OperatorPage, HeadlessChromiumShowsEveryChartOfAScriptedRun) {
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium is not installed (Debian package chromium): no browser to render the page";
    TempDir dir;
    std::string skip;
    RunningBackend backend(FreshStoreLocation(Backend::Sqlite, skip));
    ScriptedRun(*backend.store);

    // A profile inside the temporary folder keeps the run apart from any real browser profile and
    // is removed with the folder.
    const std::string profile = (dir.path() / "browser").string();
    const std::string shot = (dir.path() / "operator_page.png").string();
    std::string browser =
        "chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --hide-scrollbars --user-data-dir='" +
        profile + "' --window-size=900,1500";
    if (geteuid() == 0) browser += " --no-sandbox";  // the sandbox refuses to run as root
    const std::string url = backend.BaseUrl() + "/";
    ASSERT_EQ(
        std::system(
            (browser + " --dump-dom '" + url + "' > '" + (dir.path() / "dom.html").string() + "' 2>/dev/null").c_str()),
        0);
    // A second browser run loads the page again for the picture. std::system waits for the command
    // to end, so both files are written before they are read.
    ASSERT_EQ(std::system((browser + " --screenshot='" + shot + "' '" + url + "' >/dev/null 2>&1").c_str()), 0);

    // The page as the browser built it.
    const std::string dom = ReadAll(dir.path() / "dom.html");
    for (const char* id : {"players-per-day", "level-funnel", "gold-flows", "cash-flows"})
        EXPECT_EQ(Count(dom, std::string("<svg id=\"") + id + "\""), 1) << id;
    EXPECT_NE(dom.find("<td id=\"players\">16</td>"), std::string::npos);
    EXPECT_EQ(Count(dom, "class=\"bar\""), 4);
    for (const char* day : {"data-day=\"2027-01-01\" data-value=\"3\"", "data-day=\"2027-01-02\" data-value=\"5\"",
                            "data-day=\"2027-01-03\" data-value=\"2\"", "data-day=\"2027-01-04\" data-value=\"6\""})
        EXPECT_NE(dom.find(day), std::string::npos) << day;
    EXPECT_EQ(Count(dom, "class=\"reached\""), 5);
    EXPECT_EQ(Count(dom, "class=\"won\""), 5);
    // Everyone is at level 1 or above, so all 16 reached it. Nobody is past level 5, so its win
    // count is 0.
    EXPECT_NE(dom.find("class=\"reached\" data-level=\"1\" data-value=\"16\""), std::string::npos);
    EXPECT_NE(dom.find("class=\"won\" data-level=\"5\" data-value=\"0\""), std::string::npos);
    EXPECT_EQ(Count(dom, "class=\"source\""), 3);
    EXPECT_EQ(Count(dom, "class=\"sink\""), 3);
    EXPECT_EQ(dom.find("<script"), std::string::npos);

    // The screenshot: the window's size, with the bars' colours actually drawn.
    Image img;
    ASSERT_TRUE(DecodePng(ReadAll(shot), img));
    EXPECT_EQ(img.width, 900u);
    EXPECT_EQ(img.height, 1500u);
    // The limits are lower bounds on the drawn area, not exact counts, so small shifts in layout
    // or smoothed edges do not fail the test, while charts missing their colours do.
    EXPECT_GT(PixelsNear(img, 0x3b, 0x7d, 0xd8), 2000) << "players-per-day bars";
    EXPECT_GT(PixelsNear(img, 0x2f, 0x9e, 0x44), 2000) << "won bars and sources";
    EXPECT_GT(PixelsNear(img, 0xd9, 0x48, 0x0f), 500) << "sinks";
#ifdef OVERHAWK_ARTIFACT_DIR
    std::filesystem::copy_file(shot, std::string(OVERHAWK_ARTIFACT_DIR) + "/operator_page.png",
                               std::filesystem::copy_options::overwrite_existing);
#endif
}

}  // namespace
