#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Stonvik {

// Teeth taken down by a rebuild (retired from the scene), waiting to come back in a later one: a
// purchase in a warm game then builds no tooth. A tooth taken down in this frame is still leaving the
// scene and waits until the frame has ended.
class KeptTeeth {
  public:
    void Keep(Engine::SceneObject& tooth) { kept.emplace_back(&tooth); }
    // The longest-waiting tooth that has left the scene, no longer kept here; nullptr when none has.
    Engine::SceneObject* TakeWaiting() {
        for (auto entry = kept.begin(); entry != kept.end(); ++entry) {
            Engine::SceneObject* tooth = entry->Get();
            if (tooth != nullptr && tooth->IsRetired()) {
                kept.erase(entry);
                return tooth;
            }
        }
        return nullptr;
    }
    int Count() const { return static_cast<int>(kept.size()); }
    // Of those, the ones that have left the scene and can come back now.
    int WaitingCount() const {
        int waiting = 0;
        for (const auto& entry : kept) {
            const Engine::SceneObject* tooth = entry.Get();
            waiting += tooth != nullptr && tooth->IsRetired() ? 1 : 0;
        }
        return waiting;
    }
    // Builds teeth from `recipe` straight into the kept ones, waiting already, until `total` are kept;
    // room for all of them is made too, so keeping them again later allocates nothing.
    void Reserve(Engine::Scene& scene, const Engine::Template& recipe, int total) {
        kept.reserve(static_cast<std::size_t>(total));
        while (Count() < total) {
            Keep(*scene.BuildRetired(recipe));
        }
    }

  private:
    std::vector<Engine::Handle<Engine::SceneObject>> kept;
};

}  // namespace Stonvik
