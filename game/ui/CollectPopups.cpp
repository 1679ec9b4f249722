/*
 * Turns growth in the player's run earnings into rising "+N" labels taken from a fixed pool.
 * Update first moves the texts in flight, then collects frame time; once the window is full, the
 * money gained since seenEarnings goes to Launch. Launch finds the start point through
 * ZoneOnCanvas, fills the label at next and hands it to Fly. A label and its flight share one
 * index, and next walks round both arrays as a ring.
 */
#include "game/ui/CollectPopups.h"

#include "engine/BigInteger.h"
#include "engine/core/Time.h"
#include "engine/input/Camera2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

void CollectPopups::Start() {
    zone = Engine::Handle<Engine::SceneObject>(GameObject().GetScene().FindWithTag("CollectZone"));
    // Money earned before this start counts as already seen, so it does not pop up as one large
    // sum.
    if (const Core::Player* player = Core::Player::Instance) {
        seenEarnings = player->MoneyInCurrentPlay;
    }
    for (auto& text : texts) {
        if (Engine::Label* label = text.Get()) {
            label->GameObject().SetActive(false);
        }
    }
}

void CollectPopups::Update() {
    const float dt = Engine::Time::DeltaTime();
    // Flights move before the player is looked up, so texts in the air finish even when there is
    // no player.
    for (int index = 0; index < PoolSize; ++index) {
        if (flights[index].flying) {
            Fly(index, dt);
        }
    }
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    // A new crusher starts the run's earnings over; nothing to show for that.
    if (player->MoneyInCurrentPlay < seenEarnings) {
        seenEarnings = player->MoneyInCurrentPlay;
    }
    gathered += dt;
    if (gathered < GatherSeconds) {
        return;
    }
    gathered = 0;
    // Both values are unsigned; the check above keeps seenEarnings from exceeding the run's money,
    // so this cannot wrap. With 500 seen and 620 now it gives 120.
    const uint64_t earned = player->MoneyInCurrentPlay - seenEarnings;
    seenEarnings = player->MoneyInCurrentPlay;
    if (earned > 0) {
        Launch(earned);
    }
}

bool CollectPopups::ZoneOnCanvas(Engine::Vector2& where) const {
    const Engine::SceneObject* target = zone.Get();
    const Engine::Camera2D* camera = Engine::Camera2D::Main();
    const auto* rect = GameObject().GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (target == nullptr || camera == nullptr || canvas == nullptr) {
        return false;
    }
    // A little left of the zone itself, clear of the turbo button that sits beside the line's end.
    where = canvas->ScreenToCanvas(camera->WorldToScreen(target->Transform().Position())) - LeftOfZone;
    return true;
}

void CollectPopups::Launch(uint64_t money) {
    Engine::Vector2 where;
    Engine::Label* label = texts[next].Get();
    if (label == nullptr || !ZoneOnCanvas(where)) {
        return;
    }
    amount.AssignUnsigned(money);
    text.clear();
    text.push_back('+');
    Extensions::AppendCompact(text, amount);
    label->SetText(text);
    label->GameObject().SetActive(true);
    // Launches are at least 0.35 s apart, so a slot comes round again after 2.1 s at the earliest,
    // well past the 1.1 s its last flight took.
    flights[next] = {0, true, where};
    // A step of zero seconds places the label and restores its full alpha now; otherwise it would
    // appear where its last flight ended, almost faded out.
    Fly(next, 0);
    next = (next + 1) % PoolSize;
    ++shown;
    moneyShown += money;
}

void CollectPopups::Fly(int index, float seconds) {
    Flight& flight = flights[index];
    Engine::Label* label = texts[index].Get();
    if (label == nullptr) {
        flight.flying = false;
        return;
    }
    flight.age += seconds;
    // t runs from 0 to 1 over the life. At age 0.825 s it is 0.75: the text has risen 82.5 pixels
    // and its alpha is 0.5.
    const float t = flight.age / LifeSeconds;
    if (t >= 1) {
        flight.flying = false;
        label->GameObject().SetActive(false);
        return;
    }
    if (auto* rect = label->GameObject().GetComponent<Engine::RectTransform>()) {
        rect->anchoredPosition = {flight.from.x, flight.from.y - RisePixels * t};
    }
    Engine::Color color = label->Color();
    // Full strength for the first half, then fading out.
    color.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2;
    label->SetColor(color);
}

}  // namespace Stonvik::UI
