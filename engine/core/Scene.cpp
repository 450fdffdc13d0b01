/*
 * Lists a scene's parentless objects by scanning them all, so the result follows the order of
 * objects_.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (!go->transform().Parent()) roots.push_back(go.get());
    return roots;
}

}  // namespace engine
