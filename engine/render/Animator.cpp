#include "engine/render/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace Engine {

void Animator::AddState(std::string name, float lengthSeconds, std::function<void()> onEnd) {
    // Room to name any known state as the current one: a state first played mid-game allocates nothing.
    current.reserve(name.size());
    states[std::move(name)] = State{std::max(0.0f, lengthSeconds), std::move(onEnd)};
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    (void)layer;  // one layer is all the game's animations use
    current = state;
    playing = true;
    ++playCount;
    auto it = states.find(state);
    float length = it == states.end() ? 0.0f : it->second.length;
    elapsed = std::clamp(normalizedTime, 0.0f, 1.0f) * length;
}

float Animator::NormalizedTime() const {
    auto it = states.find(current);
    if (it == states.end() || it->second.length <= 0) {
        return playing ? 0.0f : 1.0f;
    }
    return std::min(1.0f, elapsed / it->second.length);
}

void Animator::Update() {
    if (!playing) {
        return;
    }
    elapsed += Time::DeltaTime();
    auto it = states.find(current);
    float length = it == states.end() ? 0.0f : it->second.length;
    if (elapsed < length) {
        return;
    }
    playing = false;
    // Copy: the end action may destroy this object or play another state.
    std::function<void()> onEnd = it == states.end() ? nullptr : it->second.onEnd;
    if (onEnd) {
        onEnd();
    }
}

}  // namespace Engine
