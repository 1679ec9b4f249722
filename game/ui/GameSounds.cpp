/*
 * Gathers sound requests as one flag per sound and plays the flagged ones in the next Update.
 * Flags are raised by outside callers of Request, by the click listener and by a polling routine
 * that compares the game with what it saw last. Update first drops the tap if anything else is
 * waiting, then clears and plays the rest through the main camera's audio source.
 */
#include "game/ui/GameSounds.h"

#include <algorithm>

#include "engine/input/Camera2D.h"
#include "engine/routines/Wait.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/Player.h"
#include "game/ui/ConfirmationDialog.h"

namespace Stonvik::UI {

GameSounds* GameSounds::Instance = nullptr;

namespace {

constexpr int Index(GameSound sound) {
    return static_cast<int>(sound);
}

// In the order of GameSound; GameSound::Count has no clip.
const std::array<std::string, static_cast<size_t>(GameSound::Count) + 1> ClipNames{
    "Audio/Tap",    "Audio/Purchase", "Audio/PurchaseRefused", "Audio/LevelUp",
    "Audio/NewOre", "Audio/Chest",    "Audio/Offer",           ""};

size_t LongestClipName() {
    size_t longest = 0;
    for (const std::string& name : ClipNames) {
        longest = std::max(longest, name.size());
    }
    return longest;
}

}  // namespace

void GameSounds::Request(GameSound sound) {
    // Count is turned away because the flag array ends just before it. Repeated requests before
    // the next Update set the same flag, so the sound plays once.
    if (Instance != nullptr && sound != GameSound::Count) {
        Instance->pending[Index(sound)] = true;
    }
}

const std::string& GameSounds::ClipOf(GameSound sound) {
    // The table has an extra entry for Count, so even that value stays within its bounds.
    return ClipNames[static_cast<size_t>(Index(sound))];
}

void GameSounds::Awake() {
    Instance = this;
    // The listener captures no object and goes through Instance; its id is kept so that OnDestroy
    // can remove it.
    clickListener = Engine::Button::OnAnyClick.AddListener([] { Request(GameSound::Tap); });
}

void GameSounds::Start() {
    if (Engine::Camera2D* camera = Engine::Camera2D::Main()) {
        speaker = camera->GameObject().GetComponent<Engine::AudioSource>();
    }
    // The speaker remembers the names it played: room for every one of them now, not in a frame.
    if (Engine::AudioSource* source = speaker.Get()) {
        source->ReserveClipName(LongestClipName());
    }
    // What the game starts with (a loaded save's level and ore) is no news.
    if (const Core::Player* player = Core::Player::Instance) {
        seenLevel = player->Level;
        seenOreRank = player->OreRank(player->CurrentOre().get());
    }
    StartRoutineUnlessRunning(watching, WatchGame());
}

void GameSounds::OnDestroy() {
    Engine::Button::OnAnyClick.RemoveListener(clickListener);
    // Another GameSounds may have taken over Instance in its Awake, and its pointer must survive
    // this one's end.
    if (Instance == this) {
        Instance = nullptr;
    }
}

Engine::Routine GameSounds::WatchGame() {
    while (true) {
        NoticeChanges();
        co_await Engine::WaitSeconds(PollSeconds);
    }
}

void GameSounds::NoticeChanges() {
    if (const Core::Player* player = Core::Player::Instance) {
        if (player->Level > seenLevel) {
            Request(GameSound::LevelUp);
        }
        // Stored after a fall as well: if the level drops from 30 to 1, the next rise to 2 sounds
        // again.
        seenLevel = player->Level;
        const int rank = player->OreRank(player->CurrentOre().get());
        // A seen rank of -1 means none is known yet, so going from -1 to 3 is silent while 3 to 4
        // sounds.
        if (rank > seenOreRank && seenOreRank >= 0) {
            Request(GameSound::NewOre);
        }
        seenOreRank = rank;
    }
    const bool chest = GameObject().GetScene().FindWithTag("chest") != nullptr;
    // Only the change from no chest to some chest counts; a second one dropping beside the first
    // is silent.
    if (chest && !seenChest) {
        Request(GameSound::Chest);
    }
    seenChest = chest;
    const ConfirmationDialog* dialog = ConfirmationDialog::Instance;
    const bool asking = dialog != nullptr && dialog->DialogVisible();
    if (asking && !seenDialog) {
        Request(GameSound::Offer);
    }
    seenDialog = asking;
}

void GameSounds::Update() {
    // All flags are scanned before any is played, since Tap comes first in the order and would
    // otherwise sound before a purchase was found.
    bool other = false;
    for (int sound = 0; sound < Index(GameSound::Count); ++sound) {
        other = other || (pending[sound] && sound != Index(GameSound::Tap));
    }
    // A click that did something sounds as what it did.
    if (other) {
        pending[Index(GameSound::Tap)] = false;
    }
    for (int sound = 0; sound < Index(GameSound::Count); ++sound) {
        if (pending[sound]) {
            pending[sound] = false;
            Play(static_cast<GameSound>(sound));
        }
    }
}

void GameSounds::Play(GameSound sound) {
    // Counted before the source is looked up, so the count rises even without a speaker.
    ++played[Index(sound)];
    if (Engine::AudioSource* source = speaker.Get()) {
        source->PlayOneShot(ClipOf(sound));
    }
}

}  // namespace Stonvik::UI
