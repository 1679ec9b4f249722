#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/Camera2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/catalogue/Ore.h"
#include "game/simulation/OreGenerator.h"

namespace Stonvik {

// Plays the crushing sound of the ore being dropped whenever something lands on its collider; after an
// ore change the new sound is loaded at the next landing, not at the change.
class SoundChanger : public Engine::Component {
  public:
    std::shared_ptr<const Core::Ore> baseOre;
    Engine::Handle<Engine::Camera2D> mainCamera;
    std::shared_ptr<const Core::Ore> currentOre;
    Engine::Handle<Engine::AudioSource> cameraAudioSource;
    Engine::Handle<Engine::SceneObject> oreGenerator;
    Engine::Handle<OreGenerator> oreGeneratrorScript;
    // Every ore the machine may crush: their sounds' lengths are learnt at the start, so the first
    // landing after an ore change reads no file.
    std::vector<std::shared_ptr<const Core::Ore>> ores;

  protected:
    void Start() override;
    void OnCollisionEnter(Engine::SceneObject& other) override;

  private:
    void ChangeClip();
    // The clip of an ore's sound, written into clipName.
    const std::string& ClipOf(const Core::Ore& ore);

    std::string clipName;
};

}  // namespace Stonvik
