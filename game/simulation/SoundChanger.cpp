#include "game/simulation/SoundChanger.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

namespace Stonvik {

void SoundChanger::Start() {
    currentOre = baseOre;
    mainCamera = Engine::Camera2D::Main();
    oreGenerator = GameObject().GetScene().FindWithTag("OreGenerator");
    if (Engine::SceneObject* generator = oreGenerator.Get()) {
        oreGeneratrorScript = generator->GetComponent<OreGenerator>();
    }
    ChangeClip();
}

void SoundChanger::OnCollisionEnter(Engine::SceneObject& other) {
    (void)other;
    Engine::AudioSource* source = cameraAudioSource.Get();
    if (source != nullptr && !source->IsPlaying()) {
        source->Play();
    }
    OreGenerator* generator = oreGeneratrorScript.Get();
    if (generator == nullptr || !generator->generableOre) {
        return;
    }
    const std::string currentName = currentOre ? currentOre->name : std::string();
    if (generator->generableOre->name != currentName) {
        currentOre = generator->generableOre;
        Engine::Log::Info(currentOre->name);
        ChangeClip();
    }
}

void SoundChanger::ChangeClip() {
    Engine::Camera2D* camera = mainCamera.Get();
    cameraAudioSource =
        camera != nullptr ? camera->GameObject().GetComponent<Engine::AudioSource>() : nullptr;
    Engine::AudioSource* source = cameraAudioSource.Get();
    if (source == nullptr || !currentOre) {
        return;
    }
    source->SetClip("Audio/" + currentOre->audioClip);
    Engine::Log::Info(source->Clip());
}

}  // namespace Stonvik
