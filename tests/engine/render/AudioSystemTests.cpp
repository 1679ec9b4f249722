#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "tests/engine/render/RenderFixture.h"

using namespace RenderTesting;

namespace {

// The shipped clips, through SDL's dummy audio device (no sound card needed).
class AudioSystemTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Paths::SetAssetPath(GRAVELMOOR_TEST_ASSETS);
    }
    void TearDown() override {
        Engine::AudioSystem::SetGlobalVolume(1);
        RenderTest::TearDown();
    }

    Engine::AudioSource* AddSource(const std::string& clip, float volume = 1, bool loop = false) {
        auto* source = Scene().CreateObject("Speaker")->AddComponent<Engine::AudioSource>();
        source->SetClip(clip);
        source->SetVolume(volume);
        source->SetLoop(loop);
        return source;
    }
};

TEST_F(AudioSystemTest, ClipStartedBySourcePlaysOnceAtItsVolumeTimesTheGlobalVolume) {
    Engine::AudioSystem audio(*runtime);
    ASSERT_TRUE(audio.HasDevice());
    // Looping, so the channel is still playing whenever the test looks.
    Engine::AudioSource* source = AddSource("Audio/RockCrush", 0.5f, true);
    runtime->Tick();
    EXPECT_EQ(audio.ClipsStarted(), 0) << "nothing played yet";

    source->Play();
    runtime->Tick();
    runtime->Tick();
    EXPECT_EQ(audio.ClipsStarted(), 1);
    EXPECT_EQ(audio.ChannelVolumeOf(*source), 64);

    Engine::AudioSystem::SetGlobalVolume(0.5f);
    EXPECT_EQ(audio.ChannelVolumeOf(*source), 32) << "applies at once";
    source->SetVolume(1);
    runtime->Tick();
    EXPECT_EQ(audio.ChannelVolumeOf(*source), 64);
}

TEST_F(AudioSystemTest, StoppedOrDestroyedLoopGoesSilent) {
    Engine::AudioSystem audio(*runtime);
    ASSERT_TRUE(audio.HasDevice());
    Engine::AudioSource* stopped = AddSource("Audio/EnergyCrush", 1, true);
    Engine::AudioSource* destroyed = AddSource("Audio/MetalCrush", 1, true);
    stopped->Play();
    destroyed->Play();
    runtime->Tick();
    ASSERT_EQ(Mix_Playing(-1), 2);

    stopped->Stop();
    Scene().Destroy(&destroyed->GameObject());
    runtime->Tick();
    runtime->Tick();

    EXPECT_EQ(audio.ChannelVolumeOf(*stopped), -1);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioSystemTest, OneShotsEachStartAClip) {
    Engine::AudioSystem audio(*runtime);
    ASSERT_TRUE(audio.HasDevice());
    Engine::AudioSource* source = AddSource("Audio/RockCrush");
    source->PlayOneShot("Audio/Achievement");
    runtime->Tick();
    source->PlayOneShot("Audio/Achievement");
    runtime->Tick();
    EXPECT_EQ(audio.ClipsStarted(), 2);
}

TEST_F(AudioSystemTest, MissingClipIsLoggedOnceAndStaysSilent) {
    Engine::AudioSystem audio(*runtime);
    Engine::Log::Capture log;
    Engine::AudioSource* source = AddSource("Audio/NoSuchSound");
    for (int i = 0; i < 3; ++i) {
        source->Play();
        runtime->Tick();
    }
    EXPECT_EQ(audio.ClipsStarted(), 0);
    EXPECT_EQ(log.Count("Audio/NoSuchSound"), 1);
    EXPECT_EQ(source->PlayCount(), 3);
}

TEST_F(AudioSystemTest, WithoutADeviceTheGameRunsSilentAfterOneInfoLine) {
    const char* previous = SDL_getenv("SDL_AUDIODRIVER");
    std::string kept = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine::Log::Capture log;
    {
        Engine::AudioSystem audio(*runtime);
        Engine::AudioSource* source = AddSource("Audio/RockCrush");
        source->Play();
        runtime->Tick();
        EXPECT_FALSE(audio.HasDevice());
        EXPECT_EQ(audio.ClipsStarted(), 0);
        EXPECT_EQ(source->PlayCount(), 1) << "the source's state still changes";
    }
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    EXPECT_EQ(log.Count("[Info] No audio device"), 1);
}

TEST(AudioFiles, ClipNamesMapIntoTheAudioFolderAndNeverOutOfTheAssets) {
    EXPECT_EQ(Engine::AudioSystem::FileOf("Audio/RockCrush").filename(), "RockCrush.wav");
    EXPECT_EQ(Engine::AudioSystem::FileOf("RockCrush"), Engine::AudioSystem::FileOf("Audio/RockCrush"));
    for (const char* name : {"", "../prefs", "Audio/../../x", "/tmp/x", "a\\b"}) {
        EXPECT_TRUE(Engine::AudioSystem::FileOf(name).empty()) << name;
    }
}

}  // namespace
