#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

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

  private:
    std::vector<Engine::Handle<Engine::SceneObject>> kept;
};

}  // namespace Stonvik
