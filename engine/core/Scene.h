/*
 * Keeps one scene's identity and the owning list of its objects, which World, as a friend, fills
 * and empties directly.
 */
#pragma once
// A loaded scene: owns its objects in creation order.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    // Defined in the source file, because deleting the unique_ptr elements needs the complete
    // GameObject type.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    std::vector<GameObject*> GetRootGameObjects() const;
    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    // World clears this just before it erases a replaced scene.
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
