#pragma once

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ui/GameSound.h"

namespace Stonvik::UI {

// Answers the player's doings with short sounds over the crushing, on the main camera's audio source,
// so the sound setting's volume governs them as it governs the crushing. Every button click is a tap; a
// purchase, a refused purchase and whatever else a click caused sound instead of that tap, never as well.
// Level-ups, new crushers, a chest dropping and a question of the dialog are noticed by polling, as the
// rest of the interface notices its changes, so they sound however they came about.
class GameSounds : public Engine::Component {
  public:
    static GameSounds* Instance;

    // Asks for `sound` this frame (nothing happens while no GameSounds is in the scene).
    static void Request(GameSound sound);
    // "Audio/Purchase" and so on; the names are made once, so a sound played in a frame builds none.
    static const std::string& ClipOf(GameSound sound);

    // Times `sound` has played since the scene started, for tests.
    int Played(GameSound sound) const { return played[static_cast<int>(sound)]; }

    // Seconds between two looks at the level, the ore, the chests and the dialog.
    static constexpr float PollSeconds = 0.1f;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Engine::Routine WatchGame();
    void NoticeChanges();
    void Play(GameSound sound);

    Engine::Handle<Engine::AudioSource> speaker;
    Engine::RoutineHandle watching;
    int clickListener = 0;
    std::array<bool, static_cast<int>(GameSound::Count)> pending{};
    std::array<int, static_cast<int>(GameSound::Count)> played{};
    int seenLevel = 0;
    int seenOreRank = -1;
    bool seenChest = false;
    bool seenDialog = false;
};

}  // namespace Stonvik::UI
