#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"

namespace Engine {

// Plays named animation states (the achievement pop-up, a chest opening). A state is a length in
// seconds and an optional action run when it ends; the renderer reads the state and its progress.
class Animator : public Component {
  public:
    // Declares a state; an unknown state name still plays, with zero length.
    void AddState(std::string name, float lengthSeconds, std::function<void()> onEnd = nullptr);

    // Starts `state` at `normalizedTime` (0 = its beginning); playing the running state again restarts it.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    const std::string& CurrentState() const { return current; }
    // Progress through the current state, 0 at its start and 1 at its end.
    float NormalizedTime() const;
    bool IsPlaying() const { return playing; }
    int PlayCount() const { return playCount; }

  protected:
    void Update() override;

  private:
    struct State {
        float length = 0;
        std::function<void()> onEnd;
    };
    std::unordered_map<std::string, State> states;
    std::string current;
    float elapsed = 0;
    bool playing = false;
    int playCount = 0;
};

}  // namespace Engine
