/*
 * Gives each test its own temporary data folder, clock and runtime, and puts the process-wide
 * settings back afterwards. SetUp redirects paths, resets services and then creates the runtime;
 * TearDown undoes this, starting with the runtime. Within a test, EndRun and BeginRun replace the
 * runtime while the data folder and the calendar stay, so a game can be saved in one run and
 * loaded in the next. StartGame fills the active scene and hands back the player.
 */
#include "tests/game/support/GameFixture.h"

#include <cstdlib>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/achievements/AchievementCollection.h"
#include "game/achievements/Journal.h"
#include "game/core/Consts.h"
#include "game/core/DateTime.h"
#include "game/rewards/AdService.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreGenerator.h"
#include "game/ui/ConfirmationDialog.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/analytics/Analytics.h"

namespace Stonvik::Testing {

namespace {
// 2026-06-01 12:00:00 UTC as a file time: a plain day, far from any year boundary.
constexpr int64_t kStartCalendar = 134'247'888'000'000'000;
constexpr uint64_t kSeed = 20261223;
}  // namespace

void GameFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-player-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name only after
    // this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataFolder = pattern;
    Engine::Paths::SetPersistentDataPath(dataFolder);
    Engine::Paths::SetAssetPath(GRAVELMOOR_TEST_ASSETS);
    // Closed after the path change so that the next use of the store goes to the new folder.
    Engine::KeyValueStore::Close();
    Engine::Log::SetEchoToStderr(false);
    Core::Consts::ResetToDefaults();
    Sdk::RewardedVideo::Instance().Reset();
    Sdk::MobileAds::Reset();
    Sdk::Analytics::ResetCounts();
    calendarNow = kStartCalendar;
    // The lambda captures this, so TearDown has to remove it before the fixture is gone.
    Core::DateTime::SetNowSource([this] { return calendarNow; });
    CreateRuntime();
}

void GameFixture::TearDown() {
    // This goes first, while the test's clock, paths and tuning are still in place for objects
    // that use them as they are destroyed.
    DestroyRuntime();
    Core::DateTime::SetNowSource(nullptr);
    Sdk::RewardedVideo::Instance().Reset();
    Engine::KeyValueStore::Close();
    Core::Consts::ResetToDefaults();
    Engine::Paths::ResetPersistentDataPath();
    Engine::Paths::ResetAssetPath();
    Engine::Log::SetEchoToStderr(true);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

void GameFixture::CreateRuntime() {
    // Clearing comes before loading because a second run in the same test would otherwise add the
    // definitions to the journal of the first.
    Achievements::Journal::Clear();
    LoadAchievementDefinitions();
    // Seeding again for each run starts a restarted game on the same random sequence as the first.
    Engine::Random::Seed(kSeed);
    runtime = std::make_unique<Engine::Runtime>();
    physics = std::make_unique<Engine::PhysicsWorld>(*runtime);
}

// A second call finds no runtime and does nothing, which matters when TearDown follows a test that
// has already called EndRun.
void GameFixture::DestroyRuntime() {
    // The scene's objects go first (Player clears its singleton), then the physics and the runtime.
    if (runtime) {
        runtime->SceneManager().DestroyEverything();
    }
    physics.reset();
    runtime.reset();
}

void GameFixture::LoadAchievementDefinitions() {
    const auto text = Engine::Resources::LoadText("JSON/Achievements");
    ASSERT_TRUE(text.has_value()) << "the shipped achievement definitions are missing";
    const auto collection = Achievements::AchievementCollection::Parse(*text, "JSON/Achievements");
    ASSERT_TRUE(collection.has_value());
    for (const auto& achievement : collection->AchievementList) {
        Achievements::Journal::Create(achievement);
    }
}

Core::Player& GameFixture::StartGame(SceneOptions options) {
    lastOptions = options;
    Engine::Scene& scene = runtime->SceneManager().ActiveScene();
    if (options.withGenerator) {
        Engine::SceneObject* generatorObject = scene.CreateObject("OreGenerator");
        generatorObject->SetTag("OreGenerator");
        auto* pool = generatorObject->AddComponent<ObjectPool>();
        generatorObject->AddComponent<OreGenerator>()->SetPool(pool);
    }
    if (options.withDialogAndAds) {
        AddDialogAndAds(scene);
    }
    Engine::SceneObject* playerObject = scene.CreateObject("Player");
    Core::Player* player = playerObject->AddComponent<Core::Player>();
    runtime->RunFrames(1);
    return *player;
}

void GameFixture::AddDialogAndAds(Engine::Scene& scene) {
    scene.CreateObject("AdService")->AddComponent<AdService>();
    Engine::SceneObject* host = scene.CreateObject("DialogHost");
    Engine::SceneObject* panel = scene.CreateObject("Dialog", host);
    panel->SetActive(false);
    auto makeButton = [&scene, panel](const std::string& name) {
        Engine::SceneObject* object = scene.CreateObject(name, panel);
        object->AddComponent<Engine::Image>();
        return object->AddComponent<Engine::Button>();
    };
    auto makeLabel = [&scene](Engine::SceneObject* parent, const std::string& name) {
        return Engine::Handle<Engine::Label>(scene.CreateObject(name, parent)->AddComponent<Engine::Label>());
    };
    Engine::Button* accept = makeButton("Accept");
    Engine::Button* cancel = makeButton("Cancel");
    // The component sits on the host, which stays active while the panel is hidden. Its handles
    // are all filled before StartGame runs the first frame.
    auto* dialog = host->AddComponent<UI::ConfirmationDialog>();
    dialog->dialog = Engine::Handle<Engine::SceneObject>(panel);
    dialog->acceptButton = Engine::Handle<Engine::Button>(accept);
    dialog->cancelButton = Engine::Handle<Engine::Button>(cancel);
    dialog->acceptText = makeLabel(&accept->GameObject(), "AcceptText");
    dialog->cancelText = makeLabel(&cancel->GameObject(), "CancelText");
    dialog->dialogTitle = makeLabel(panel, "Title");
    dialog->dialogDescription = makeLabel(panel, "Description");
}

void GameFixture::LoadRewardedVideo() {
    // At 1/60 s a frame, 600 frames make the 10 s named in the message below; the loop ends as
    // soon as a video is loaded.
    for (int frame = 0; frame < 600 && !Sdk::RewardedVideo::Instance().IsLoaded(); ++frame) {
        runtime->RunFrames(1);
    }
    ASSERT_TRUE(Sdk::RewardedVideo::Instance().IsLoaded()) << "no rewarded video loaded within 10 s";
}

// References from the earlier StartGame are dead after this call, so callers must go on with the
// returned player.
Core::Player& GameFixture::RestartGame() {
    EndRun();
    BeginRun();
    return StartGame(lastOptions);
}

void GameFixture::EndRun() {
    DestroyRuntime();
    // With the store closed, the next run has to open it again and cannot lean on what this run
    // held in memory.
    Engine::KeyValueStore::Close();
}

void GameFixture::BeginRun() {
    CreateRuntime();
}

void GameFixture::AdvanceCalendar(double seconds) {
    // The cast cuts off any fraction of a tick, and a negative value moves the calendar back.
    calendarNow += static_cast<int64_t>(seconds * Core::DateTime::TicksPerSecond);
}

}  // namespace Stonvik::Testing
