#pragma once

#include <functional>
#include <string>

namespace Engine {

class SceneObject;

// A recipe for an object tree: Scene::Instantiate makes a fresh object named `name` and calls `build`
// on it to add components and children. Content and scenes are made of these.
struct Template {
    std::string name;
    std::function<void(SceneObject&)> build;
};

}  // namespace Engine
