/*
 * Checks that objects which describe their fields through a Reflect method survive the trip to
 * JSON and back, and that bad input is reported field by field instead of ending the read. The
 * fixture loads a small asset document before each test, so that references written as "$address"
 * have something to resolve to, and its Read helper returns the problems a read produced. The
 * tests write fresh and over older documents, read partial and wrong input, and copy between
 * unrelated types by field name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestClasses.h"
#include "engine/assets/JsonFields.h"

namespace engine::test {
namespace {

// Two data assets of different types and one template: enough for a reference that fits, one of
// the wrong type and one that names a template where data is wanted. The table of wrong values
// depends on these addresses.
constexpr const char* kAssets = R"({
  "assets": [
    {"address": "Grunt", "type": "UnitData", "fields": {"Health": 40}},
    {"address": "Other", "type": "OtherData"}
  ],
  "templates": [{"address": "Shell", "object": {"name": "Shell"}}]
})";

class ReflectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset(1);
        RegisterTestClasses();
        AssetDatabase::Clear();
        ASSERT_TRUE(AssetDatabase::AddFile("data/units.json", kAssets));
        // A fatal failure in SetUp keeps the test body from running, so a broken fixture is
        // reported here and not as puzzling reference errors later.
        ASSERT_TRUE(AssetDatabase::Problems().empty()) << ToString(AssetDatabase::Problems());
    }

    // Reads into an object the caller may have filled already, so a test can tell a field that was
    // read from one that kept its value. The result of FromJsonText is dropped because the problem
    // list says more.
    std::vector<ContentProblem> Read(const std::string& text, Everything& into) {
        std::vector<ContentProblem> problems;
        ReadOptions options;
        options.resolver = &AssetDatabase::AddressResolver();
        FromJsonText(text, into, problems, "saves/profile.json", options);
        return problems;
    }
};

TEST_F(ReflectTest, RoundTripKeepsEveryFieldKind) {
    Everything e;
    e.Flag = true;
    e.Count = -7;
    // -300 needs more than eight bits and the 200 below more than a signed byte holds, so storing
    // either at the wrong width would change it.
    e.Small = -300;
    e.Byte = 200;
    // Above the largest signed 64-bit value, and the 5 is lost in a double, which has 53 bits of
    // precision: a detour through either type would show.
    e.Big = (uint64_t(1) << 63) + 5;
    e.mood = Mood::Sleepy;
    e.Ratio = 0.1f;
    e.Precise = 1.0 / 3.0;
    e.Text = "سلام \"quoted\"";
    e.V2 = {1.25f, -2.f};
    e.V3 = {1.f, 2.f, 3.f};
    e.V4 = {4.f, 3.f, 2.f, 1.f};
    e.Tint = {0.5f, 0.25f, 1.f, 0.75f};
    e.Turn = math::Euler(10.f, 200.f, 30.f);
    e.Numbers = {3, 1, 2};
    e.Switches = {true, false, true};
    e.Words = {"b", "", "a"};
    e.Tags = {"zeta", "alpha"};
    e.Nested = Inner{2.5f, {4, 5}};
    e.Records = {Inner{0.f, {}}, Inner{7.f, {1}}};
    e.Moods = {Mood::Angry, Mood::Calm};
    // Unit holds the asset itself, while UnitByAddress carries just its address; after reading,
    // both must lead to the same object.
    e.Unit = AssetDatabase::Get<UnitData>("Grunt");
    e.UnitByAddress.address = "Grunt";
    e.Prefab.address = "Shell";
    e.Anything = Scalar::Of(std::string("x"));

    const std::string text = WriteJsonText([&e](Fields& f) { e.Reflect(f); }, -1, &AssetDatabase::AddressResolver());
    const Json j = Json::parse(text);

    // Declaration order, enums as integers, shortest exact floats, references by address.
    std::vector<std::string> keys;
    // The expected order is not alphabetical, so this works only while Json keeps insertion order;
    // nlohmann's default object type would sort the keys.
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "Flag",   "Count",   "Small", "Byte", "Big",           "mood",    "Ratio",    "Precise", "Text",
        "V2",     "V3",      "V4",    "Tint", "Turn",          "Numbers", "Switches", "Words",   "Tags",
        "Nested", "Records", "Moods", "Unit", "UnitByAddress", "Prefab",  "Anything"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(j["mood"], 2);
    EXPECT_EQ(j["Moods"], Json::parse("[1, 0]"));
    // Looks in the raw text because parsing would hide the spelling. 0.1f widened to a double
    // prints as 0.10000000149011612; the comma in the pattern proves that the digits stop after
    // 0.1.
    EXPECT_NE(text.find("\"Ratio\":0.1,"), std::string::npos) << text;
    EXPECT_EQ(j["Unit"], "$Grunt");
    EXPECT_EQ(j["Prefab"], "$Shell");

    Everything back;
    const auto problems = Read(text, back);
    ASSERT_TRUE(problems.empty()) << ToString(problems);
    EXPECT_EQ(back.Flag, e.Flag);
    EXPECT_EQ(back.Count, e.Count);
    EXPECT_EQ(back.Small, e.Small);
    EXPECT_EQ(back.Byte, e.Byte);
    EXPECT_EQ(back.Big, e.Big);
    EXPECT_EQ(back.mood, e.mood);
    EXPECT_EQ(back.Ratio, e.Ratio);
    EXPECT_EQ(back.Precise, e.Precise);
    EXPECT_EQ(back.Text, e.Text);
    EXPECT_EQ(back.V2, e.V2);
    EXPECT_EQ(back.V3, e.V3);
    EXPECT_EQ(back.V4, e.V4);
    EXPECT_EQ(back.Tint, e.Tint);
    // Compared by angle with a tolerance, since rounding may shift the components a little and a
    // quaternion and its negation are the same turn.
    EXPECT_LT(math::Angle(back.Turn, e.Turn), 0.01f);
    EXPECT_EQ(back.Numbers, e.Numbers);
    EXPECT_EQ(back.Switches, e.Switches);
    EXPECT_EQ(back.Words, e.Words);
    EXPECT_EQ(back.Tags, e.Tags);
    EXPECT_EQ(back.Nested, e.Nested);
    EXPECT_EQ(back.Records, e.Records);
    EXPECT_EQ(back.Moods, e.Moods);
    EXPECT_EQ(back.Unit.Get(), e.Unit.Get());
    EXPECT_EQ(back.UnitByAddress.Get(), e.Unit.Get());
    EXPECT_EQ(back.Prefab, e.Prefab);
    EXPECT_EQ(back.Anything, e.Anything);
}

TEST_F(ReflectTest, WritingOverAnEarlierFormGivesWhatAFreshWriteGives) {
    // Lists that shrink and grow, texts, scalars of another kind, and what another build wrote.
    Everything before;
    before.Text = "a longer text than the one that follows";
    before.Numbers = {1, 2, 3, 4};
    before.Words = {"x"};
    before.Records = {Inner{1.f, {1, 2}}, Inner{2.f, {}}, Inner{3.f, {3}}};
    before.Anything = Scalar::Of(std::string("text"));
    Everything after;
    after.Text = "short";
    after.Numbers = {7};
    after.Words = {"p", "q", "r"};
    after.Records = {Inner{5.f, {}}, Inner{6.f, {8, 9, 10}}};
    after.Anything = Scalar::Of(3);
    after.Tags = {"new"};

    const auto fresh = [](Everything& e) {
        Json j;
        JsonWriter w(j);
        e.Reflect(w);
        return j;
    };
    const Json expected = fresh(after);
    // Has an unknown key, known keys holding the wrong kind of value, and Text ahead of Count,
    // against declaration order. None of that may show in the result.
    const Json stranger = Json::parse(R"({"Gone": 1, "Text": 5, "Count": {"x": [1]}, "Records": "no"})");
    for (const Json& earlier : {fresh(before), stranger, Json(nullptr), fresh(after)}) {
        SCOPED_TRACE(earlier.dump());
        Json j = earlier;
        {
            // The last argument sets this writer apart from the one in fresh: it works over what j
            // already holds. The block ends the writer before j is dumped, so whatever its
            // destructor does is part of the comparison.
            JsonWriter w(j, nullptr, false, true);
            after.Reflect(w);
        }
        // Comparing dumped text makes key order and number spelling count, not just the values.
        EXPECT_EQ(j.dump(), expected.dump());
    }
}

TEST_F(ReflectTest, AbsentFieldsKeepTheirValuesAndListsAreReplaced) {
    Everything e;
    e.Text = "kept";
    e.Numbers = {9, 9, 9};
    e.Nested.Steps = {1};
    // Numbers must become [1], not [1, 9, 9], because a list that is present replaces the old one.
    // Nested is read field by field instead, so giving Speed alone leaves Steps as it was.
    const auto problems = Read(R"({"Count": 5, "Numbers": [1], "Nested": {"Speed": 4}})", e);
    ASSERT_TRUE(problems.empty()) << ToString(problems);
    EXPECT_EQ(e.Count, 5);
    EXPECT_EQ(e.Text, "kept");
    EXPECT_EQ(e.Numbers, std::vector<int>{1});
    EXPECT_EQ(e.Nested.Speed, 4.f);
    EXPECT_EQ(e.Nested.Steps, std::vector<int>{1});
}

TEST_F(ReflectTest, WrongValuesNameTheirFieldPath) {
    struct Case {
        const char* json;
        const char* field;
        const char* message;
    };
    // The field path must match exactly, while the message is a fragment to search for. Positions
    // count from zero: the null in the second step of the second record is Records[1].Steps[1].
    const Case cases[] = {
        {R"({"Count": "7"})", "Count", "expected a whole number"},
        {R"({"Count": 1.5})", "Count", "expected a whole number"},
        {R"({"Small": 40000})", "Small", "out of range (-32768 to 32767)"},
        {R"({"Byte": -1})", "Byte", "out of range (0 to 255)"},
        {R"({"mood": "Angry"})", "mood", "expected a whole number"},
        {R"({"Flag": 1})", "Flag", "expected true or false"},
        {R"({"Ratio": "fast"})", "Ratio", "expected a number"},
        {R"({"Ratio": 1e300})", "Ratio", "out of range for a float"},
        {R"({"Text": 3})", "Text", "expected a string"},
        {R"({"V3": [1, 2]})", "V3", "expected a list of 3 numbers"},
        {R"({"Tint": [1, 0, 0, "a"]})", "Tint", "expected a list of 4 numbers"},
        {R"({"Turn": [0, 0, 0, 0]})", "Turn", "length zero"},
        {R"({"Numbers": [1, "two", 3]})", "Numbers[1]", "expected a whole number"},
        {R"({"Nested": {"Speed": true}})", "Nested.Speed", "expected a number"},
        {R"({"Records": [{}, {"Steps": [1, null]}]})", "Records[1].Steps[1]", "expected a whole number"},
        {R"({"Nested": 5})", "Nested", "expected an object of fields"},
        {R"({"Words": "a"})", "Words", "expected a list"},
        {R"({"Mystery": 1})", "Mystery", "unknown field"},
        {R"({"Records": [{"Sped": 2}]})", "Records[0].Sped", "unknown field"},
        {R"({"Unit": "$Nowhere"})", "Unit", "no data asset at address 'Nowhere'"},
        {R"({"Unit": "$Other"})", "Unit", "is a OtherData, which does not fit this field"},
        {R"({"Unit": "$Shell"})", "Unit", "'Shell' is a template, not a data asset"},
        {R"({"Unit": "@grunt"})", "Unit", "a data asset reference is written \"$address\""},
        {R"({"Unit": 4})", "Unit", "expected a reference"},
        {R"({"Prefab": "Shell"})", "Prefab", "expected \"$address\" or null"},
        {R"({"Prefab": "$Grunt"})", "Prefab", "'Grunt' is a data asset, not a template"},
        {R"({"UnitByAddress": "$Shell"})", "UnitByAddress", "'Shell' is a template, not a data asset"},
        {R"({"Anything": [1]})", "Anything", "expected null, true, false, a number or a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Everything e;
        const auto problems = Read(c.json, e);
        // One mistake gives one problem; a second report, say for the enclosing object or list,
        // would fail here.
        ASSERT_EQ(problems.size(), 1u) << ToString(problems);
        EXPECT_EQ(problems[0].file, "saves/profile.json");
        EXPECT_EQ(problems[0].field, c.field);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    }
}

TEST_F(ReflectTest, OneBadFieldDoesNotStopTheOthers) {
    Everything e;
    const auto problems = Read(R"({"Count": "x", "Text": "read", "V3": [1, 2, 3]})", e);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(e.Count, 0);
    EXPECT_EQ(e.Text, "read");
    EXPECT_EQ(e.V3, Vec3(1, 2, 3));

    std::vector<ContentProblem> bad;
    // The text ends after the colon, so parsing fails before there is a field to name: the file
    // name is followed directly by the message.
    EXPECT_FALSE(FromJsonText("{\"Count\": ", e, bad, "saves/broken.json"));
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].ToString().find("saves/broken.json: not valid JSON"), std::string::npos) << bad[0].ToString();
}

TEST_F(ReflectTest, CopyFieldsTakesSameNamedFieldsThatFit) {
    struct Source {
        int Count = 3;
        std::string Text = "copied";
        std::string Ratio = "not a number";
        Ref<GameObject> Target;
        void Reflect(Fields& f) {
            f("Count", Count);
            f("Text", Text);
            f("Ratio", Ratio);
            f("Target", Target);
        }
    };
    struct Dest {
        int Count = 0;
        std::string Text;
        float Ratio = 0.5f;
        int OnlyHere = 7;
        Ref<GameObject> Target;
        void Reflect(Fields& f) {
            f("Count", Count);
            f("Text", Text);
            f("Ratio", Ratio);
            f("OnlyHere", OnlyHere);
            f("Target", Target);
        }
    };
    Source s;
    s.Target = GameObject::Create("target");
    Dest d;
    // Fields pair up by the name passed to Reflect; the two types share no base. Ratio is a string
    // on one side and a float on the other, so 0.5 stays, and OnlyHere has no partner, so 7 stays.
    CopyFields(s, d);
    EXPECT_EQ(d.Count, 3);
    EXPECT_EQ(d.Text, "copied");
    EXPECT_EQ(d.Ratio, 0.5f);
    EXPECT_EQ(d.OnlyHere, 7);
    // The reference arrives pointing at the same live object; the GameObject is not duplicated.
    EXPECT_EQ(d.Target.Get(), s.Target.Get());
}

}  // namespace
}  // namespace engine::test
