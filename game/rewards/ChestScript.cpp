/*
 * Runs one chest from drop to removal. ChestStart arms the countdown, Update advances it each
 * frame, and the chest ends either in Expire, when its time runs out, or in DisplayReward, when a
 * tap lands on it. Both clear countDownOn, which stops later updates from acting. Chests and their
 * dialogs are retired to the scene for another use, so PrepareForReuse has to restore the state
 * before ChestStart runs again.
 */
#include "game/rewards/ChestScript.h"

#include "engine/core/Time.h"
#include "engine/input/Camera2D.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"
#include "game/core/Consts.h"
#include "game/rewards/ChestRewardDialog.h"
#include "game/ui/NavigationPanel.h"

namespace Stonvik {

namespace {
// Pixels between the chest's centre and its bar, on the reference canvas.
constexpr float kBarOffsetPixels = 100;
constexpr std::size_t kTapHitsRoom = 64;

// With no navigation panel nothing can cover the chest, so a null Instance counts as uncovered.
bool MainViewUncovered() {
    const UI::NavigationPanel* navigation = UI::NavigationPanel::Instance;
    return navigation == nullptr || navigation->MainPanelVisibile();
}
}  // namespace

// Relies on currentLifeTime being zero already, from construction or from PrepareForReuse; it sets
// the lifetime but does not reset the elapsed time.
void ChestScript::ChestStart() {
    // Room for the shapes a tap's circle can meet among a pile of shards.
    tapHits.reserve(kTapHitsRoom);
    chestLifeTime = Core::Consts::BonusChestTimeInSecond;
    if (auto* renderer = GameObject().GetComponent<Engine::SpriteRenderer>()) {
        spriteRenderer = Engine::Handle<Engine::SpriteRenderer>(renderer);
        renderer->SetEnabled(true);
        renderer->SetSprite(chestSprite);
    }
    countDownOn = true;
    PlaceTimeBar();
    UpdateSlider(currentLifeTime);
}

void ChestScript::PrepareForReuse() {
    opened = false;
    expired = false;
    countDownOn = false;
    chestLifeTime = 0;
    currentLifeTime = 0;
    spriteRenderer = Engine::Handle<Engine::SpriteRenderer>();
    // Expire hides the picture and the bar, so both are switched back on here.
    if (auto* renderer = GameObject().GetComponent<Engine::SpriteRenderer>()) {
        renderer->SetEnabled(true);
    }
    if (auto* slider = timeSlider.Get()) {
        slider->GameObject().SetActive(true);
        slider->SetValueWithoutNotify(1);
    }
}

void ChestScript::Update() {
    if (!countDownOn) {
        return;
    }
    currentLifeTime += static_cast<float>(Engine::Time::DeltaTime());
    // Checked before the tap, so in the frame where the lifetime ends a tap comes too late and the
    // chest bursts.
    if (currentLifeTime >= chestLifeTime) {
        Expire();
        return;
    }
    UpdateSlider(currentLifeTime);
    if (!MainViewUncovered()) {
        return;  // a covering panel is open: the bar runs on, taps are not for the chest
    }
    if (TappedThisFrame()) {
        DisplayReward();
        // Kept for the next drop rather than built again.
        GameObject().GetScene().Retire(&GameObject());
    }
}

void ChestScript::UpdateSlider(float /*currentTime*/) {
    if (auto* slider = timeSlider.Get()) {
        // With a lifetime of 20 s and 5 s elapsed this gives (20 - 5) / 20 = 0.75. A lifetime of
        // zero gives an empty bar instead of a division by zero.
        const float left = chestLifeTime > 0 ? (chestLifeTime - currentLifeTime) / chestLifeTime : 0.0f;
        slider->SetValueWithoutNotify(left);
    }
}

// Picture and bar vanish at once, but the object stays for BurstSeconds so the particles have time
// to play. With countDownOn false, Update returns early meanwhile, so the chest neither expires
// twice nor takes a tap.
void ChestScript::Expire() {
    countDownOn = false;
    expired = true;
    if (auto* burst = GameObject().GetComponent<Engine::ParticleEmitter>()) {
        burst->Play();
    }
    if (auto* renderer = spriteRenderer.Get()) {
        renderer->SetEnabled(false);
    }
    if (auto* slider = timeSlider.Get()) {
        slider->GameObject().SetActive(false);
    }
    GameObject().GetScene().Retire(&GameObject(), BurstSeconds);
}

// A press that went down this frame on this chest: not taken by a widget, and the circle cast at the
// touched world point meets this chest's own collider (another chest under the finger opens itself).
bool ChestScript::TappedThisFrame() const {
    if (!Engine::Input::GetPointerDown() || !Engine::PhysicsWorld::Exists()) {
        return false;
    }
    if (const Engine::UiInput* ui = Engine::UiInput::Current(); ui != nullptr && ui->IsPointerOverUi()) {
        return false;
    }
    const Engine::Camera2D* camera = Engine::Camera2D::Main();
    if (camera == nullptr) {
        return false;
    }
    const Engine::Vector2 world = camera->ScreenToWorld(Engine::Input::PointerPosition());
    Engine::PhysicsWorld::Current().CircleCastInto(tapHits, world, TapRadius, Engine::Vector2::Zero(),
                                                   TapDistance);
    // Every hit is looked at, since shards or another chest may lie under the same circle.
    for (const auto& hit : tapHits) {
        if (hit.collider != nullptr && &hit.collider->GameObject() == &GameObject() &&
            GameObject().CompareTag(Tag)) {
            return true;
        }
    }
    return false;
}

void ChestScript::DisplayReward() {
    if (opened) {
        return;
    }
    opened = true;
    countDownOn = false;
    Engine::SceneObject* parent = dialogParent.Get();
    // Without a canvas object or a template no dialog opens, yet the chest already counts as
    // opened and Update still retires it.
    if (parent == nullptr || !rewardDialog.build) {
        return;
    }
    ChestRewardDialog* dialog = lastDialog.Get();
    // Only a retired dialog is taken again; one that is still open is left alone and a new one is
    // built. A failed Revive also ends in building a new one.
    if (dialog != nullptr && dialog->GameObject().IsRetired()) {
        dialog->PrepareForReuse();
        if (!GameObject().GetScene().Revive(&dialog->GameObject(), parent)) {
            dialog = nullptr;
        }
    } else {
        dialog = nullptr;
    }
    if (dialog == nullptr) {
        Engine::SceneObject* object = GameObject().GetScene().Instantiate(rewardDialog, parent);
        dialog = object->GetComponent<ChestRewardDialog>();
        lastDialog = Engine::Handle<ChestRewardDialog>(dialog);
    }
    if (dialog != nullptr) {
        // Set first, because DisplayDialog shows this picture.
        dialog->chestSprite = chestSprite;
        dialog->DisplayDialog();
    }
}

// The bar sits on the chest's own screen canvas, just above the chest.
void ChestScript::PlaceTimeBar() {
    auto* slider = timeSlider.Get();
    const Engine::Camera2D* camera = Engine::Camera2D::Main();
    if (slider == nullptr || camera == nullptr) {
        return;
    }
    auto* rect = slider->GameObject().GetComponent<Engine::RectTransform>();
    Engine::SceneObject* canvasObject = slider->GameObject().Parent();
    auto* canvas = canvasObject != nullptr ? canvasObject->GetComponent<Engine::Canvas>() : nullptr;
    if (rect == nullptr || canvas == nullptr) {
        return;
    }
    const Engine::Vector2 screen = camera->WorldToScreen(Transform().Position());
    const Engine::Vector2 onCanvas = canvas->ScreenToCanvas(screen);
    // Subtracting moves the bar up, as y grows downwards on the canvas: a chest at y 900 gets its
    // bar at 800.
    rect->Place({0, 0}, {onCanvas.x, onCanvas.y - kBarOffsetPixels}, rect->sizeDelta);
}

}  // namespace Stonvik
