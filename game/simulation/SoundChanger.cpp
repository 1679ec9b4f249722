/*
 * Keeps the main camera's audio source loaded with the current ore's clip and plays it on
 * collisions. Start loads the clip of baseOre; later collisions compare the generator's ore by
 * name and reload on a difference. ClipOf returns a reference to the shared clipName, which its
 * next call overwrites.
 */
#include "game/simulation/SoundChanger.h"

#include <algorithm>

#include "engine/audio/ClipDurations.h"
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
    std::size_t longest = 0;
    for (const auto& ore : ores) {
        if (ore) {
            // The returned length is dropped; the call also leaves the name in clipName, which the
            // next line measures.
            Engine::ClipDurations::SecondsOf(ClipOf(*ore));
            longest = std::max(longest, clipName.size());
        }
    }
    // Must come before the reservation below, since ChangeClip is what fills cameraAudioSource.
    ChangeClip();
    if (Engine::AudioSource* source = cameraAudioSource.Get()) {
        source->ReserveClipName(longest);
    }
}

const std::string& SoundChanger::ClipOf(const Core::Ore& ore) {
    clipName.assign("Audio/").append(ore.audioClip);
    return clipName;
}

void SoundChanger::OnCollisionEnter(Engine::SceneObject& other) {
    (void)other;
    // Playing comes before the ore check, so the landing that detects a new ore can still start
    // the old clip.
    Engine::AudioSource* source = cameraAudioSource.Get();
    if (source != nullptr && !source->IsPlaying()) {
        source->Play();
    }
    OreGenerator* generator = oreGeneratrorScript.Get();
    if (generator == nullptr || !generator->generableOre) {
        return;
    }
    if (!currentOre || generator->generableOre->name != currentOre->name) {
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
    source->SetClip(ClipOf(*currentOre));
    Engine::Log::Info(source->Clip());
}

}  // namespace Stonvik
