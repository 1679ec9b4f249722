#pragma once

namespace Engine {

class Scene;

// A module of the engine (physics, UI input routing, rendering, audio) that takes part in each frame.
// Register it with Runtime::AddSystem; every hook is optional.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;

    // After the frame's input has been read, before the fixed steps.
    virtual void BeforeFrame() {}
    // After the components' FixedUpdate of one fixed step; dt is the fixed step (0.02 s).
    virtual void FixedStep(float dt) { (void)dt; }
    // After the end-of-frame destroys and any scene change.
    virtual void AfterFrame() {}
    // Last in the frame; headless systems leave it empty.
    virtual void Render() {}
    // A scene's objects have all been destroyed and the scene is about to go away.
    virtual void OnSceneUnloaded(Scene& scene) { (void)scene; }
    // Systems run in ascending order; equal orders run in the order they were added.
    virtual int Order() const { return 0; }
};

}  // namespace Engine
