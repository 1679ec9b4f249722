/*
 * Checks how AudioSource components on scene objects become sound on mixer channels. A source
 * holds the wanted state (clip, volume, loop, playing), and an AudioSystem built on the runtime
 * brings the mixer in line with it as the runtime ticks. The tests therefore change a source,
 * tick, and then look at the system's counters, its channel volumes or SDL_mixer itself. The last
 * two tests need no AudioSystem object: one covers the source's own timing, the other the mapping
 * from clip names to files.
 */
#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipDurations.h"
#include "engine/platform/Log.h"
#include "tests/engine/render/RenderFixture.h"

using namespace RenderTesting;

namespace {

// The shipped clips, through SDL's dummy audio device (no sound card needed).
class AudioSystemTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Must follow the base SetUp, which points the asset path at its temporary folder.
        Engine::Paths::SetAssetPath(GRAVELMOOR_TEST_ASSETS);
    }
    void TearDown() override {
        // The global volume is static and would carry over into the next test.
        Engine::AudioSystem::SetGlobalVolume(1);
        RenderTest::TearDown();
    }

    // Each source gets a scene object of its own, so destroying that object affects no other
    // source. Nothing plays until Play or PlayOneShot is called.
    Engine::AudioSource* AddSource(const std::string& clip, float volume = 1, bool loop = false) {
        auto* source = Scene().CreateObject("Speaker")->AddComponent<Engine::AudioSource>();
        source->SetClip(clip);
        source->SetVolume(volume);
        source->SetLoop(loop);
        return source;
    }
};

TEST_F(AudioSystemTest, ClipStartedBySourcePlaysOnceAtItsVolumeTimesTheGlobalVolume) {
    // A local of the test, so it is gone before TearDown destroys the runtime it refers to.
    Engine::AudioSystem audio(*runtime);
    ASSERT_TRUE(audio.HasDevice());
    // Looping, so the channel is still playing whenever the test looks.
    Engine::AudioSource* source = AddSource("Audio/RockCrush", 0.5f, true);
    runtime->Tick();
    EXPECT_EQ(audio.ClipsStarted(), 0) << "nothing played yet";

    source->Play();
    runtime->Tick();
    // The second tick shows that a source which is still playing is not started again on each
    // frame.
    runtime->Tick();
    EXPECT_EQ(audio.ClipsStarted(), 1);
    // SDL_mixer's full volume is 128, so 0.5 * 1 * 128 = 64.
    EXPECT_EQ(audio.ChannelVolumeOf(*source), 64);

    Engine::AudioSystem::SetGlobalVolume(0.5f);
    // 0.5 * 0.5 * 128 = 32, read without a tick in between.
    EXPECT_EQ(audio.ChannelVolumeOf(*source), 32) << "applies at once";
    source->SetVolume(1);
    runtime->Tick();
    // Source volume 1 times global volume 0.5 gives 64 again; this change is read after a tick.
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
    // With -1, Mix_Playing counts the playing channels over the whole mixer.
    ASSERT_EQ(Mix_Playing(-1), 2);

    stopped->Stop();
    Scene().Destroy(&destroyed->GameObject());
    runtime->Tick();
    runtime->Tick();

    // -1 means that the source has no channel. The destroyed source can no longer be asked, so the
    // mixer's total of 0 covers it.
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
    // Counts starts, so it does not matter whether the first chime is still sounding when the
    // second begins.
    EXPECT_EQ(audio.ClipsStarted(), 2);
}

// The crushing sound loops on the camera while achievements and purchases chime over it: a one-shot
// must neither cut the loop nor take its channel, or stopping the loop would leave it playing.
TEST_F(AudioSystemTest, OneShotsPlayBesideTheLoopAndTheLoopStillStops) {
    Engine::AudioSystem audio(*runtime);
    ASSERT_TRUE(audio.HasDevice());
    Engine::AudioSource* source = AddSource("Audio/RockCrush", 1, true);
    source->Play();
    runtime->Tick();
    const int loopVolume = audio.ChannelVolumeOf(*source);
    // Rules out -1, or the comparison further down could pass with no channel at all.
    ASSERT_GE(loopVolume, 0);

    source->PlayOneShot("Audio/Achievement");
    runtime->Tick();
    EXPECT_EQ(Mix_Playing(-1), 2) << "the loop plays on beside the chime";
    EXPECT_EQ(audio.ChannelVolumeOf(*source), loopVolume) << "the loop keeps its own channel";

    source->Stop();
    runtime->Tick();
    EXPECT_EQ(audio.ChannelVolumeOf(*source), -1);
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the chime is left";
}

TEST_F(AudioSystemTest, MissingClipIsLoggedOnceAndStaysSilent) {
    Engine::AudioSystem audio(*runtime);
    Engine::Log::Capture log;
    Engine::AudioSource* source = AddSource("Audio/NoSuchSound");
    for (int i = 0; i < 3; ++i) {
        source->Play();
        runtime->Tick();
    }
    // A missing clip never counts as started, while PlayCount below still counts the three
    // requests. The log holds one line, so a repeated request does not repeat the message.
    EXPECT_EQ(audio.ClipsStarted(), 0);
    EXPECT_EQ(log.Count("Audio/NoSuchSound"), 1);
    EXPECT_EQ(source->PlayCount(), 3);
}

TEST_F(AudioSystemTest, WithoutADeviceTheGameRunsSilentAfterOneInfoLine) {
    const char* previous = SDL_getenv("SDL_AUDIODRIVER");
    // Copied at once, because the returned pointer may not survive the change of the environment.
    std::string kept = previous != nullptr ? previous : "";
    // SDL finds no driver of this name, so opening the audio device fails even on a machine with a
    // sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Created before the AudioSystem, so that a line logged by its constructor is caught too.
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

// A source's clip ends after the clip's own length on the runtime's clock, device or not, so whoever
// waits for "not playing" (the crushing sound) hears it again; a loop plays until stopped.
TEST_F(AudioSystemTest, AClipStopsPlayingAtItsLengthUnlessItLoops) {
    const double seconds = Engine::ClipDurations::SecondsOf("Audio/RockCrush");
    // The lower bound keeps the first run below, the length minus 0.05, well above zero.
    ASSERT_GT(seconds, 0.1);
    ASSERT_LT(seconds, 2.0);
    EXPECT_EQ(Engine::ClipDurations::SecondsOf("Audio/NoSuchSound"), 0);
    Engine::AudioSource* once = AddSource("Audio/RockCrush");
    Engine::AudioSource* looped = AddSource("Audio/RockCrush", 1, true);
    runtime->Tick();
    once->Play();
    looped->Play();
    // Stops 0.05 seconds before the end of the clip; the next run of 0.1 goes about 0.05 past it.
    // The margins leave room for the runtime's steps.
    runtime->RunFor(static_cast<float>(seconds) - 0.05f);
    EXPECT_TRUE(once->IsPlaying());
    runtime->RunFor(0.1f);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    // Play and Stop change IsPlaying at once, with no tick needed.
    once->Play();
    EXPECT_TRUE(once->IsPlaying()) << "a new start plays the whole clip again";
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());
}

TEST(AudioFiles, ClipNamesMapIntoTheAudioFolderAndNeverOutOfTheAssets) {
    EXPECT_EQ(Engine::AudioSystem::FileOf("Audio/RockCrush").filename(), "RockCrush.wav");
    EXPECT_EQ(Engine::AudioSystem::FileOf("RockCrush"), Engine::AudioSystem::FileOf("Audio/RockCrush"));
    // An empty path is the refusal. "Audio/../../x" shows that the known prefix does not excuse
    // what follows it, and a backslash is refused as well.
    for (const char* name : {"", "../prefs", "Audio/../../x", "/tmp/x", "a\\b"}) {
        EXPECT_TRUE(Engine::AudioSystem::FileOf(name).empty()) << name;
    }
}

}  // namespace
