/*
 * Runs CheckContent over broken and working content and compares the problem lines it reports. One
 * test feeds in short JSON texts beside a known good file and looks for the file, object and field
 * in the report; the other loads a fixture folder and adds rules of its own. The asset database,
 * the rule lists and Probe::awakeLog are shared between tests, so SetUp empties them before each
 * one.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"
#include "engine/assets/ContentCheck.h"

namespace engine::test {
namespace {

// Supplies the names the broken cases run into: "Grunt" is an address already taken, "Shell" is a
// template put in a field that wants something else, and "outside" is an id in another template,
// which "@outside" must not reach.
constexpr const char* kGood = R"({
  "assets": [{"address": "Grunt", "type": "UnitData"}],
  "templates": [
    {"address": "Shell", "object": {"name": "Shell"}},
    {"address": "Holder", "object": {"id": "outside", "name": "Holder"}}
  ]
})";

class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset(1);
        RegisterTestClasses();
        ClearContentRules();
        Probe::awakeLog.clear();
        AssetDatabase::Clear();
    }
    // A scene rule below captures a local vector by reference, so a rule still registered after
    // its test would hold a dangling reference.
    void TearDown() override { ClearContentRules(); }

    static std::string FixtureDir() { return std::string(OVERHAWK_SOURCE_DIR) + "/tests/assets/fixtures/content"; }
};

TEST_F(ContentCheckTest, BrokenContentNamesFileObjectAndField) {
    struct Case {
        // The path decides how the text is read: *.scene.json is a scene, build.json is the build
        // list, and the other names hold assets and templates.
        const char* path;
        const char* text;
        const char* expected;  // part of one problem line
    };
    // Positions in the messages count from zero, so in "Points": ["@a", 5] the bad entry is
    // Points[1]. One case has a bad position, layer and colour together but looks only for the
    // position line; layer and colour have cases of their own. "@a/Health" fails because the
    // object lacks that component, while "@a/Turret" finds one whose type does not fit the field.
    const Case cases[] = {
        {"data/a.json", R"({"assets": [)", "data/a.json: not valid JSON"},
        {"data/a.json", R"({"asets": []})", "data/a.json: field asets: unknown key in a content file"},
        {"data/a.json", R"({"assets": [{"address": "Grunt", "type": "UnitData"}]})",
         "data/a.json: asset 'Grunt', field address: address 'Grunt' is already used by a data asset in "
         "data/good.json"},
        {"data/a.json", R"({"templates": [{"address": "Grunt", "object": {"name": "G"}}]})",
         "template 'Grunt', field address: address 'Grunt' is already used"},
        {"data/a.json", R"({"assets": [{"address": "X", "type": "Nope"}]})",
         "data/a.json: asset 'X', field type: unknown data asset type 'Nope' (not registered)"},
        {"data/a.json", R"({"assets": [{"address": "X", "type": "Health"}]})", "'Health' is not a data asset class"},
        {"data/a.json", R"({"assets": [{"address": "Y", "type": "UnitData", "fields": {"Health": "lots"}}]})",
         "data/a.json: asset 'Y' (UnitData), field Health: expected a whole number"},
        {"data/a.json", R"({"assets": [{"address": "Y", "type": "UnitData", "fields": {"Upgrade": "$Nobody"}}]})",
         "asset 'Y' (UnitData), field Upgrade: no data asset at address 'Nobody'"},
        {"data/s.scene.json", R"({"objects": []})",
         "data/s.scene.json: field scene: a scene file needs its scene name"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Helth"}]}]})",
         "data/s.scene.json: object 'A' (id a), field components[0].type: unknown component type 'Helth'"},
        {"data/s.scene.json", R"({"scene": "S", "objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})",
         "object 'B' (id a), field id: id 'a' is used twice in this file"},
        {"data/s.scene.json", R"({"scene": "S", "objects": [{"name": "B", "template": "$Tonk"}]})",
         "object 'B', field template: no template at address 'Tonk'"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"name": "B", "position": [1, 2], "layer": 40, "colour": 1}]})",
         "object 'B', field position: expected a list of 3 numbers"},
        {"data/s.scene.json", R"({"scene": "S", "objects": [{"name": "B", "layer": 40}]})",
         "object 'B', field layer: expected a layer number from 0 to 31"},
        {"data/s.scene.json", R"({"scene": "S", "objects": [{"name": "B", "colour": 1}]})",
         "object 'B', field colour: unknown key"},
        {"data/s.scene.json", R"({"scene": "S", "objects": [{"id": "p", "name": "P", "children": [{"tag": "x"}]}]})",
         "object 'P' (id p), children[0]: an object needs a \"name\" or a \"template\""},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Turret", "fields": {"Muzzle": "@nobody"}}]}]})",
         "data/s.scene.json: object 'A' (id a), component Turret, field Muzzle: no object with id 'nobody' in this "
         "file"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Turret", "fields": {"Target": "@a/Health"}}]}]})",
         "field Target: object 'A' (id a) has no Health component"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Turret", "fields": {"Target": "@a/Turret"}}]}]})",
         "field Target: the Turret of object 'A' does not fit this field"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Turret", "fields": {"Muzzle": "$Shell"}}]}]})",
         "field Muzzle: '$Shell' is a template: a template goes in a TemplateRef field"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Turret", "fields": {"Points": ["@a", 5]}}]}]})",
         "component Turret, field Points[1]: expected a reference"},
        {"data/t.json",
         R"({"templates": [{"address": "T2", "object": {"name": "T2", "components": [{"type": "Turret", "fields": {"Muzzle": "@outside"}}]}}]})",
         "data/t.json: template 'T2', object 'T2', component Turret, field Muzzle: no object with id 'outside' in this "
         "template"},
        {"data/t.json",
         R"({"templates": [{"address": "L1", "object": {"template": "$L2"}}, {"address": "L2", "object": {"template": "$L1"}}]})",
         "template 'L1' contains itself"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Mover", "fields": {"OnArrive": [{"target": "@a", "component": "Mover", "method": "Jump"}]}}]}]})",
         "component Mover, field OnArrive[0]: scene event Jump: no method 'Jump' is registered for Mover"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Mover", "fields": {"OnArrive": [{"target": "@a", "method": "Move", "argument": "far"}]}}]}]})",
         "field OnArrive[0]: scene event Move: the argument does not fit the method"},
        {"data/s.scene.json",
         R"({"scene": "S", "objects": [{"id": "a", "name": "A", "components": [{"type": "Mover", "fields": {"OnArrive": [{"target": "@a", "component": "Health", "method": "Fly"}]}}]}]})",
         "scene event Fly: object 'A' has no Health component"},
        {"data/build.json", R"({"scenes": ["Nowhere"]})",
         "data/build.json: field scenes[0]: no scene file defines scene 'Nowhere'"},
    };

    AssetDatabase::AddFile("data/good.json", kGood);
    // The good file must pass alone first; otherwise its own problems would turn up in the report
    // of every case.
    ASSERT_TRUE(CheckContent().ok()) << CheckContent().ToString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cases reuse the same paths and addresses, so each starts from an empty database. The
        // good file goes in first, which makes a duplicate address the fault of the case's file
        // and names data/good.json as the earlier user.
        AssetDatabase::Clear();
        AssetDatabase::AddFile("data/good.json", kGood);
        AssetDatabase::AddFile(c.path, c.text);
        const ContentReport report = CheckContent();
        const std::string all = report.ToString();
        // Only part of the report is matched, so a case may raise further problems without
        // failing.
        EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    }
    EXPECT_TRUE(Probe::awakeLog.empty());
}

TEST_F(ContentCheckTest, LoadsAFolderBuildsEverythingAndRunsTheGameRules) {
    // Takes no scene: it walks the data assets in the database and adds its own line. Veteran is
    // reported because its health is above 50 and its Upgrade is unset.
    AddContentRule([](ContentReport& r) {
        for (UnitData* u : AssetDatabase::GetAll<UnitData>())
            if (u->Health > 50 && !u->Upgrade)
                r.Add("rule", "asset '" + u->Name() + "'", "Health", "strong units need no upgrade");
    });
    std::vector<std::string> checked;
    // Runs for each scene that was built and notes its file, so the test can tell which scenes
    // were checked and in what order.
    AddSceneRule([&](const CheckedScene& s, ContentReport& r) {
        checked.push_back(s.file);
        // The empty test must come first, since roots[0] does not exist in a scene without
        // objects. It also means the branch below can count on a Probe on the first root, though
        // it still needs Other to be set.
        if (s.roots.empty() || !s.roots[0]->GetComponent<Probe>())
            r.Add(s.file, {}, {}, "a level starts with its manager");
        else if (s.roots[0]->GetComponent<Probe>()->Other->Value != 2)
            r.Add(s.file, {}, {}, "references are resolved before the rules run");
    });
    // Counted before the check, because scenes are built as real objects for the rules to inspect
    // and must all be gone afterwards.
    const size_t before = World::Get().LiveComponentCount();

    // Given a folder, CheckContent loads the files itself, so no AddFile is needed. The database
    // stays filled afterwards, which the lookups below depend on.
    const ContentReport report = CheckContent(FixtureDir());

    // The whole text is compared, so the order counts too: build list first, then scene rules,
    // then content rules. The missing "Level 2" does not stop the rules from running.
    EXPECT_EQ(report.ToString(),
              "content/build.json: field scenes[2]: no scene file defines scene 'Level 2'\n"
              "content/start.scene.json: a level starts with its manager\n"
              "rule: asset 'Veteran', field Health: strong units need no upgrade\n");
    // Scenes are checked in path order, not build order: levels/level1 comes before start,
    // although "Start" leads the build list. "Level 2" has no file and so no entry.
    EXPECT_EQ(checked, (std::vector<std::string>{"content/levels/level1.scene.json", "content/start.scene.json"}));
    // A scene without a file is reported but keeps its place in the build list, so the indices of
    // the others do not shift.
    EXPECT_EQ(AssetDatabase::BuildList(), (std::vector<std::string>{"Start", "Level 1", "Level 2"}));
    EXPECT_EQ(AssetDatabase::Get<UnitData>("Grunt")->Upgrade.Get(), AssetDatabase::Get<UnitData>("Veteran"));
    // Text outside ASCII has to come through loading unchanged.
    EXPECT_EQ(AssetDatabase::Get<UnitData>("Grunt")->Title, "سرباز");
    // Nothing woke and nothing was left behind.
    EXPECT_TRUE(Probe::awakeLog.empty());
    EXPECT_EQ(World::Get().LiveComponentCount(), before);
}

}  // namespace
}  // namespace engine::test
