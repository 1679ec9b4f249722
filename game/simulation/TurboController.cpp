/*
 * Runs the turbo charge as a small state machine stepped once per Update. The button callbacks
 * only set the hold flag and the player's TurboActive; the next Update reads the flag and either
 * drains the charge and speeds up the wheels, or slows them and refills. ActivateTurbo and
 * DeactiveTurbo pass one factor to the main rotator and its paired ones, and switch the effects
 * with it.
 */
#include "game/simulation/TurboController.h"

#include "engine/core/Time.h"
#include "game/core/Player.h"
#include "sdk/haptics/Haptics.h"

namespace Stonvik {

void TurboController::Start() {
    if (Core::Player* player = Core::Player::Instance) {
        turboLeftTime = player->Wheel.TurboTime;
    }
}

void TurboController::Update() {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    const Core::Wheel& wheel = player->Wheel;
    float dt = Engine::Time::DeltaTime();
    ShowWhenAvailable();
    if (Engine::Slider* bar = turboBar.Get()) {
        bar->SetValue(turboLeftTime / wheel.TurboTime);
    }
    if (turboHold) {
        turboLeftTime = turboLeftTime - dt;
        if (turboLeftTime < 0) {
            turboLeftTime = 0;
            // An empty charge ends the hold as if the button had been let go: onRelease clears
            // turboHold, so the next frame refills and the turbo needs a new press.
            DeactiveTurbo();
            onRelease();
        } else if (turboLeftTime > 0) {
            ActivateTurbo();
        } else {
            DeactiveTurbo();
            onRelease();
        }
        Sdk::Haptics::MediumImpact(player->vibrationEnabled);
    } else {
        DeactiveTurbo();
        // With a recharge rate of 0.5, a 0.02 s frame gives back 0.01 s of turbo, up to TurboTime.
        turboLeftTime += wheel.TurboRechargeTime * dt;
        if (turboLeftTime > wheel.TurboTime) {
            turboLeftTime = wheel.TurboTime;
        }
    }
}

void TurboController::ShowWhenAvailable() {
    Engine::SceneObject* buttonObject = button.Get();
    // Once the button is active the unlock is not asked again, so this only ever turns the button
    // on.
    if (buttonObject == nullptr || buttonObject->ActiveInHierarchy()) {
        return;
    }
    bool available = Core::Player::Instance->TurboAvailable();
    buttonObject->SetActive(available);
    if (Engine::Slider* bar = turboBar.Get()) {
        bar->GameObject().SetActive(available);
    }
}

void TurboController::ActivateTurbo() {
    WheelRotator* wheelRotator = rotator.Get();
    // Called on every held frame; a factor already above 1 means the turbo is running.
    if (wheelRotator == nullptr || wheelRotator->TurboModifier() > 1) {
        return;
    }
    SetModifiers(Core::Player::Instance->Wheel.TurboPower);
    SetEffects(true);
}

void TurboController::DeactiveTurbo() {
    WheelRotator* wheelRotator = rotator.Get();
    if (wheelRotator != nullptr && wheelRotator->TurboModifier() > 1) {
        SetModifiers(1);
    }
    SetEffects(false);
}

void TurboController::SetModifiers(float value) {
    if (WheelRotator* wheelRotator = rotator.Get()) {
        wheelRotator->SetTurboModifier(value);
    }
    for (const auto& paired : pairedRotators) {
        if (WheelRotator* wheelRotator = paired.Get()) {
            wheelRotator->SetTurboModifier(value);
        }
    }
}

void TurboController::SetEffects(bool running) {
    if (Engine::ParticleEmitter* particles = intesifyParticles.Get()) {
        particles->SetEmissionEnabled(running);
    }
    if (Engine::SceneObject* fire = fireEffect.Get()) {
        fire->SetActive(running);
    }
}

void TurboController::onPress() {
    if (Core::Player* player = Core::Player::Instance) {
        player->TurboActive = true;
    }
    turboHold = true;
}

void TurboController::onRelease() {
    if (Core::Player* player = Core::Player::Instance) {
        player->TurboActive = false;
    }
    turboHold = false;
}

}  // namespace Stonvik
