#pragma once
// The content check behind `--check-content`: reads every content file, builds every scene and
// every template once without running any script, resolves every reference, then runs the
// game's own rules. Call it outside the frame loop (it creates and destroys objects).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentProblem.h"

namespace engine {

class GameObject;

struct ContentReport {
    std::vector<ContentProblem> problems;

    void Add(std::string file, std::string object, std::string field, std::string message);
    bool ok() const { return problems.empty(); }
    std::string ToString() const;
};

// A scene as the check built it (fields set, no script run), for rules about scene content.
struct CheckedScene {
    std::string name;
    std::string file;
    std::vector<GameObject*> roots;
};

// A template as the check built it (fields set, no script run), for rules about templates.
struct CheckedTemplate {
    std::string address;
    std::string file;
    GameObject* root = nullptr;
};

using ContentRule = std::function<void(ContentReport&)>;
using SceneRule = std::function<void(const CheckedScene&, ContentReport&)>;
using TemplateRule = std::function<void(const CheckedTemplate&, ContentReport&)>;

void AddContentRule(ContentRule rule);
void AddSceneRule(SceneRule rule);
void AddTemplateRule(TemplateRule rule);
void ClearContentRules();

// Loads `dataDir` first when given, else checks what AssetDatabase holds.
ContentReport CheckContent(const std::string& dataDir = {});
// The same check, but only the scenes and templates of the files added from `firstFile` on
// (in the order AssetDatabase read them); every file problem, the build list and the content
// rules as always. A file added after loading (`--scene-file`, a fuzzer's input) is checked
// without building everything again.
ContentReport CheckContentFrom(size_t firstFile);

}  // namespace engine
