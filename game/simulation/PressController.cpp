/*
 * Moves the press head and spends or refills its charge each frame according to pressHold, which
 * the two button handlers set. Press and Return share pressTime: Press drains it only while the
 * head moves, Return refills it up to pressTotalTime. A separate routine polls the player until
 * the press canvas is active, then ends.
 */
#include "game/simulation/PressController.h"

#include "engine/core/Time.h"
#include "game/core/Player.h"

namespace Stonvik {

namespace {
constexpr float AvailabilityPeriod = 2.0f;
constexpr float ReturnSpeedFactor = 3.0f;

// Straight-line move that stops on the target.
Engine::Vector2 MoveTowards(Engine::Vector2 from, Engine::Vector2 to, float maxStep) {
    Engine::Vector2 delta = to - from;
    float length = delta.Length();
    // Returns the target itself, not a computed point, because Press and Return compare positions
    // with ==. With maxStep 3, a head 10 away moves 3, and one 2 away lands exactly.
    if (length <= maxStep || length == 0.0f) {
        return to;
    }
    return from + delta / length * maxStep;
}
}  // namespace

void PressController::Start() {
    StartRoutine(CheckPressAvailable());
}

Engine::Routine PressController::CheckPressAvailable() {
    while (true) {
        Engine::SceneObject* canvas = pressCanvas.Get();
        // Shown once, never hidden again by the press.
        if (canvas == nullptr || canvas->ActiveInHierarchy()) {
            co_return;
        }
        Core::Player* player = Core::Player::Instance;
        canvas->SetActive(player != nullptr && player->PressAvailable());
        co_await Engine::WaitSeconds(AvailabilityPeriod);
    }
}

void PressController::Update() {
    float dt = Engine::Time::DeltaTime();
    float step = speed * dt;
    if (pressHold) {
        Press(step, dt);
    } else {
        Return(step, dt);
    }
    if (Engine::Slider* bar = pressProgress.Get()) {
        bar->SetValue(pressTime / pressTotalTime);
    }
}

void PressController::Press(float step, float dt) {
    // Steam follows the button, not the movement: it blows even when the charge has run out.
    SetSteam(true);
    Engine::SceneObject* head = press.Get();
    Engine::SceneObject* end = endPosition.Get();
    if (head == nullptr || end == nullptr) {
        return;
    }
    if (!head->ActiveInHierarchy()) {
        head->SetActive(true);
    }
    // The last drain can overshoot zero, for example 0.01 - 0.016 = -0.006; the next held frame
    // resets it to 0.
    if (pressTime < 0) {
        pressTime = 0;
        return;
    }
    Engine::Vector2 target = end->Transform().Position();
    Engine::Vector2 at = head->Transform().Position();
    // At the working position the head holds without using charge; with no charge it stalls.
    if (pressTime > 0 && !(at == target)) {
        head->Transform().SetPosition(MoveTowards(at, target, step));
        pressTime = pressTime - dt;
    }
}

void PressController::Return(float step, float dt) {
    SetSteam(false);
    Engine::SceneObject* head = press.Get();
    Engine::SceneObject* start = startPosition.Get();
    if (head != nullptr && start != nullptr && head->ActiveInHierarchy()) {
        Engine::Vector2 target = start->Transform().Position();
        head->Transform().SetPosition(
            MoveTowards(head->Transform().Position(), target, step * ReturnSpeedFactor));
        // Once hidden, the head skips this block on later frames, while the charge below goes on
        // refilling.
        if (head->Transform().Position() == target) {
            head->SetActive(false);
        }
    }
    // Without a player nothing is regained. With a rate of 0.5, a 0.02 s frame adds 0.01 s of
    // charge.
    float regen = Core::Player::Instance != nullptr ? Core::Player::Instance->Generator.PressRegen : 0.0f;
    pressTime += dt * regen;
    if (pressTime > pressTotalTime) {
        pressTime = pressTotalTime;
    }
}

void PressController::SetSteam(bool on) {
    if (Engine::ParticleEmitter* steam = leftSteam.Get()) {
        steam->SetEmissionEnabled(on);
    }
    if (Engine::ParticleEmitter* steam = rightSteam.Get()) {
        steam->SetEmissionEnabled(on);
    }
}

void PressController::onPress() {
    if (Core::Player* player = Core::Player::Instance) {
        player->PressWorking = true;
    }
    pressHold = true;
}

void PressController::onRelease() {
    if (Core::Player* player = Core::Player::Instance) {
        player->PressWorking = false;
    }
    pressHold = false;
}

}  // namespace Stonvik
