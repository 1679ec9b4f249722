#pragma once

#include <cstddef>
#include <iterator>
#include <string>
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
    // The tooth that left the scene last, no longer kept here; nullptr when none has. The spares made
    // ahead (Reserve) wait longest and come back only when the teeth of earlier builds are all in use.
    Engine::SceneObject* TakeWaiting() {
        for (auto entry = kept.rbegin(); entry != kept.rend(); ++entry) {
            Engine::SceneObject* tooth = entry->Get();
            if (tooth != nullptr && tooth->IsRetired()) {
                kept.erase(std::next(entry).base());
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
    // The tag the kept teeth carry ("" when none is kept).
    const std::string& Tag() const {
        static const std::string none;
        for (const auto& entry : kept) {
            if (const Engine::SceneObject* tooth = entry.Get()) {
                return tooth->Tag();
            }
        }
        return none;
    }
    // Builds teeth from `recipe` straight into the kept ones, waiting already and longest, until `total`
    // are kept; room for all of them is made too, so keeping them again later allocates nothing.
    void Reserve(Engine::Scene& scene, const Engine::Template& recipe, int total) {
        const int missing = total - Count();
        if (missing <= 0) {
            return;
        }
        kept.reserve(static_cast<std::size_t>(total));
        kept.insert(kept.begin(), static_cast<std::size_t>(missing), Engine::Handle<Engine::SceneObject>());
        for (int i = 0; i < missing; ++i) {
            kept[static_cast<std::size_t>(i)] = scene.BuildRetired(recipe);
        }
    }

  private:
    std::vector<Engine::Handle<Engine::SceneObject>> kept;
};

}  // namespace Stonvik
