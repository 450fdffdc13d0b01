// LayerMask in content: names or bits, read and written through the Fields interface.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"
#include "engine/physics/LayerMask.h"

namespace {

using engine::LayerMask;

// Just enough of a record for a LayerMask: an int "value" and a list of strings "layers".
class MaskRecord final : public engine::Fields {
public:
    explicit MaskRecord(Mode mode) : Fields(mode) {}
    // Empty means the field is absent. For reading, the test fills it in beforehand; after
    // writing, it shows whether the mask chose bits.
    std::optional<int64_t> value;
    std::optional<std::vector<std::string>> layers;
    std::vector<std::string> failures;

    // Messages are collected instead of stopping the read, so a test can check both the failure
    // and the value that was still produced.
    void Fail(std::string_view message) override { failures.emplace_back(message); }

protected:
    // When the value is absent, v is left untouched, which lets a mask keep what it held. The
    // range arguments are ignored, and name must not be null because a string_view is built from
    // it.
    void Int(const char* name, int64_t& v, int64_t, int64_t) override {
        if (std::string_view(name) != "value") return;
        if (!Reading())
            value = v;
        else if (value)
            v = *value;
    }
    // List elements arrive with a null name and count only between BeginList and EndList. Reading
    // does no bounds check, so the caller must ask for no more strings than the count it was
    // given.
    void String(const char* name, std::string& v) override {
        if (name || !listing_) return;
        if (Reading())
            v = (*layers)[index_++];
        else
            layers->push_back(v);
    }
    bool BeginList(const char* name, size_t& count) override {
        if (std::string_view(name) != "layers") return false;
        if (Reading()) {
            // Returning false tells the reader that there is no list, which differs from a list
            // with no entries.
            if (!layers) return false;
            count = layers->size();
        } else {
            // Creates an empty list for String to append to; push_back through an empty optional
            // would be undefined.
            layers.emplace();
        }
        listing_ = true;
        index_ = 0;
        return true;
    }
    // Closing the list makes later nameless strings fall through String without effect.
    void EndList() override { listing_ = false; }
    void Bool(const char*, bool&) override {}
    void UInt(const char*, uint64_t&, uint64_t) override {}
    void Float(const char*, float&) override {}
    void Double(const char*, double&) override {}
    void Floats(const char*, float*, int) override {}
    void Rotation(const char*, engine::Quat&) override {}
    void Value(const char*, engine::Scalar&) override {}
    void Reference(const char*, engine::Object*&, RefKind, Accepts) override {}
    void Address(const char*, std::string&, bool) override {}
    bool BeginRecord(const char*) override { return false; }
    void EndRecord() override {}

private:
    bool listing_ = false;
    size_t index_ = 0;
};

TEST(LayerMaskFieldsTest, ContentGivesNamesOrBitsAndNamesAreWrittenBack) {
    struct Case {
        std::optional<int64_t> value;
        std::optional<std::vector<std::string>> layers;
        // The first row gives 256 + 512 = 768, the same mask the second row spells as bits. In the
        // last row the known name still counts, giving 16, while the unknown one is reported as a
        // failure.
        int expected;
        bool fails;
    };
    const Case cases[] = {
        {std::nullopt, std::vector<std::string>{"Terrain", "GroundUnits"}, (1 << 8) | (1 << 9), false},
        {768, std::nullopt, 768, false},
        {1, std::vector<std::string>{"Drone"}, 1 << 12, false},  // names win
        {std::nullopt, std::nullopt, 5, false},                  // absent: unchanged
        {std::nullopt, std::vector<std::string>{"Water", "Lava"}, 1 << 4, true},
    };
    for (const Case& c : cases) {
        MaskRecord in(engine::Fields::Mode::Read);
        in.value = c.value;
        in.layers = c.layers;
        // Starting from 5 rather than 0 makes "unchanged" distinguishable from "cleared".
        LayerMask mask(5);
        mask.Reflect(in);
        EXPECT_EQ(mask.value, c.expected);
        EXPECT_EQ(in.failures.empty(), !c.fails);
    }

    MaskRecord named(engine::Fields::Mode::Write);
    LayerMask(LayerMask::GetMask({"Props", "Terrain"})).Reflect(named);
    ASSERT_TRUE(named.layers);
    // The names come back in a different order from the one passed to GetMask, since a mask keeps
    // only bits and not the order they were set in.
    EXPECT_EQ(*named.layers, (std::vector<std::string>{"Terrain", "Props"}));
    EXPECT_FALSE(named.value);

    // Unnamed bits, and the empty mask, can only be written as bits.
    for (int bits : {(1 << 3) | (1 << 8), 0}) {
        // For 8 + 256 = 264, bit 8 has a name but bit 3 has none. One nameless bit is enough to
        // write the whole mask as a number, so no bit is lost.
        MaskRecord raw(engine::Fields::Mode::Write);
        LayerMask(bits).Reflect(raw);
        EXPECT_FALSE(raw.layers);
        ASSERT_TRUE(raw.value);
        EXPECT_EQ(*raw.value, bits);
    }
}

}  // namespace
