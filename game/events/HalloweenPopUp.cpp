/*
 * Animates the pop-up for a newly won event wheel. Enabling it picks the picture and starts the
 * growth, Update moves the scale each frame, and CloseDialog merely reverses the direction, so the
 * object stays active until Update has shrunk it.
 */
#include "game/events/HalloweenPopUp.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Player.h"

namespace Stonvik {

void HalloweenPopUp::OnEnable() {
    // With any count other than 1 or 2, or without a player, the image keeps the picture it had.
    if (const Core::Player* player = Core::Player::Instance) {
        auto* image = unlockedWheelImage.Get();
        if (image != nullptr && player->collectedEventWheels == 1) {
            image->SetSprite(batWheel);
        } else if (image != nullptr && player->collectedEventWheels == 2) {
            image->SetSprite(evilPumpkinWheel);
        }
    }
    opening = true;
    targetScale = openScale;
}

void HalloweenPopUp::Start() {
    if (auto* button = dismissButton.Get()) {
        Engine::Handle<HalloweenPopUp> self(this);
        button->OnClick.AddListener([self] {
            if (auto* popUp = self.Get()) {
                popUp->CloseDialog();
            }
        });
    }
}

void HalloweenPopUp::Update() {
    Engine::Transform& pose = Transform();
    const Engine::Vector2 scale = pose.LocalScale();
    const float step = changeScaleSpeed * Engine::Time::DeltaTime();
    if (scale.x < targetScale.x && opening) {
        // Not clamped: the last step may end a little above full size.
        pose.SetLocalScale({scale.x + step, scale.y + step});
    } else if (scale.x > targetScale.x && !opening) {
        pose.SetLocalScale({scale.x - step, scale.y - step});
        // The margin ends the shrinking at 0.2 with the default sizes. At 60 frames a second a
        // step is about 0.083, so from 1 the scale reaches 0.25 after nine frames and 0.167 after
        // ten, which hides the object.
        if (pose.LocalScale().x < closeScale.x + 0.1f) {
            GameObject().SetActive(false);
        }
    }
}

void HalloweenPopUp::CloseDialog() {
    opening = false;
    targetScale = closeScale;
}

}  // namespace Stonvik
