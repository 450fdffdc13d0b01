/*
 * Checks loaded content by building it: parses the scenes that were put off, builds the scenes and
 * templates of the chosen files as throwaway objects, runs the registered rules on them while they
 * exist, then destroys them. Problems from loading, building and rules gather in one report, which
 * loses its duplicates at the end. The rule lists last for the whole process and run in the order
 * they were added.
 */
#include "engine/assets/ContentCheck.h"

#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Rules {
    std::vector<ContentRule> content;
    std::vector<SceneRule> scenes;
    std::vector<TemplateRule> templates;
};

Rules& TheRules() {
    // A function-local static is made on first use, so a rule can be added even from another
    // file's static initialiser.
    static Rules r;
    return r;
}

// Scratch objects: never woken, gone before the next build.
void Discard(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) Destroy(root);
    World::Get().ProcessDestroys();
}

}  // namespace

void ContentReport::Add(std::string file, std::string object, std::string field, std::string message) {
    problems.push_back(ContentProblem{std::move(file), std::move(object), std::move(field), std::move(message)});
}

std::string ContentReport::ToString() const {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return engine::ToString(problems);
}

void AddContentRule(ContentRule rule) {
    TheRules().content.push_back(std::move(rule));
}
void AddSceneRule(SceneRule rule) {
    TheRules().scenes.push_back(std::move(rule));
}
void AddTemplateRule(TemplateRule rule) {
    TheRules().templates.push_back(std::move(rule));
}

void ClearContentRules() {
    TheRules().content.clear();
    TheRules().scenes.clear();
    TheRules().templates.clear();
}

ContentReport CheckContent(const std::string& dataDir) {
    if (!dataDir.empty()) AssetDatabase::Load(dataDir);
    return CheckContentFrom(0);
}

ContentReport CheckContentFrom(size_t firstFile) {
    ContentReport report;
    content::Store& store = content::TheStore();
    store.ParseScenesFrom(firstFile);  // the check reads every scene, deferred ones too
    // Taken after the parse above, which can add problems of its own.
    report.problems = AssetDatabase::Problems();

    const std::vector<std::string>& build = store.buildList;
    for (size_t i = 0; i < build.size(); ++i)
        if (!store.FindScene(build[i]))
            report.Add(store.buildListFile, {}, "scenes[" + std::to_string(i) + "]",
                       "no scene file defines scene '" + build[i] + "'");

    std::set<const content::File*> newFiles;
    // With firstFile 0 every file counts as new. Files are matched by pointer.
    for (size_t i = firstFile; i < store.files.size(); ++i) newFiles.insert(&store.files[i]);

    for (const content::SceneFile& scene : store.scenes) {
        if (!newFiles.count(scene.file)) continue;
        CheckedScene checked{scene.name, scene.file->path, {}};
        {
            ConstructionBatch batch;
            content::ObjectBuilder builder(report.problems);
            builder.BuildScene(scene, checked.roots);
            builder.ReadFields();
            for (const SceneRule& rule : TheRules().scenes) rule(checked, report);
            // The rules have now seen the active flags as built. The roots are switched off while
            // the batch is still open and destroyed only after it closes.
            for (GameObject* root : checked.roots) root->SetActive(false);
        }
        Discard(checked.roots);
    }
    for (const auto& [address, tpl] : store.templates) {
        if (!newFiles.count(tpl.file)) continue;
        GameObject* root = nullptr;
        {
            ConstructionBatch batch;
            content::ObjectBuilder builder(report.problems);
            root = builder.BuildTemplate(tpl, nullptr);
            builder.ReadFields();
            if (root) {
                const CheckedTemplate checked{address, tpl.file->path, root};
                for (const TemplateRule& rule : TheRules().templates) rule(checked, report);
                root->SetActive(false);
            }
        }
        if (root) Discard({root});
    }
    for (const ContentRule& rule : TheRules().content) rule(report);

    // A template used in several places reports its faults once.
    std::set<std::string> seen;
    // The first of several equal lines keeps its place, so the order of the report holds. This
    // comes last so that repeats from the rules go too.
    std::vector<ContentProblem> unique;
    for (ContentProblem& p : report.problems)
        if (seen.insert(p.ToString()).second) unique.push_back(std::move(p));
    report.problems = std::move(unique);
    return report;
}

}  // namespace engine
