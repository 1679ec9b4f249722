#include "game/scenes/MainScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Trig.h"
#include "engine/input/Camera2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/achievements/AchievementScreen.h"
#include "game/achievements/AchievementToggle.h"
#include "game/achievements/StatTrack.h"
#include "game/catalogue/OreCatalogue.h"
#include "game/catalogue/WheelCatalogue.h"
#include "game/core/Player.h"
#include "game/scenes/EventLayout.h"
#include "game/scenes/MainScreenLayout.h"
#include "game/scenes/OreTemplateFactory.h"
#include "game/scenes/RewardsLayout.h"
#include "game/settings/DebugCanvas.h"
#include "game/settings/DebugOptions.h"
#include "game/settings/DebugPanelStarter.h"
#include "game/settings/SettingsScreen.h"
#include "game/simulation/ConveyourAnimator.h"
#include "game/simulation/MachineFraming.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreDebris.h"
#include "game/simulation/OreGenerator.h"
#include "game/simulation/OreSlopeRotator.h"
#include "game/simulation/PlatformAdjuster.h"
#include "game/simulation/PlayAreaGuard.h"
#include "game/simulation/PressController.h"
#include "game/simulation/ProductionLine.h"
#include "game/simulation/SoundChanger.h"
#include "game/simulation/ToothSpawner.h"
#include "game/simulation/TurboController.h"
#include "game/simulation/WheelHolder.h"
#include "game/simulation/WheelRotator.h"
#include "game/stats/PlayStatistics.h"
#include "game/stats/StatisticsLayout.h"
#include "game/ui/GameSounds.h"
#include "game/ui/NavigationPanel.h"
#include "sdk/debug/DebugPanel.h"

namespace Stonvik {

namespace {

// Layout of the machine in world units (the camera shows 11 units of height).
constexpr float WheelCentreX = 1.5f;
constexpr float WheelCentreY = 0.8f;
constexpr float WheelDiscRadius = 1.15f;
// Lumps appear inside the hopper's upper half, below the read-outs along the top of the screen.
constexpr float GeneratorY = 3.7f;
constexpr float HopperCentreY = 3.25f;
constexpr Engine::Vector2 HopperSize{3.6f, 1.4f};
// Wider than a phone's view and a little taller, so no plain fill shows at any edge; a tablet's wider
// view still lands on the picture.
constexpr Engine::Vector2 BackgroundSize{9.0f, 11.4f};
// The backdrop picture's sky as it is drawn.
constexpr Engine::Color SkyColour{0x14 / 255.0f, 0x1a / 255.0f, 0x26 / 255.0f, 1};
// World pictures behind everything that moves or collides.
constexpr int BackgroundOrder = -100;
constexpr int HopperOrder = -50;
// Over the wheels' teeth and the turbo's fire.
constexpr int WallOrder = 8;
constexpr float WallX = 2.9f;
// Wide and tall enough to fill the sides of a 21:9 landscape window at the machine's scale.
constexpr Engine::Vector2 HousingSize{12.0f, 30.0f};
constexpr float BeltTopY = -3.2f;
constexpr float LineStartX = -2.6f;
constexpr float LineEndX = 2.0f;
constexpr float SlopeCentreX = -2.2f;
constexpr float SlopeCentreY = -1.4f;
constexpr float SlopeLength = 1.3f;
constexpr float SlopeMountDegrees = -32.0f;
// Steep enough for a shard to slide off even at the ore's friction, low enough to keep the corner small.
constexpr float LineCornerRampEndX = -2.45f;
constexpr float LineCornerRampHeight = 0.6f;
constexpr float LineCornerRampThickness = 0.1f;

Engine::SceneObject* CreateAt(Engine::Scene& scene, std::string name, Engine::Vector2 position,
                              Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject* object = scene.CreateObject(std::move(name), parent);
    object->Transform().SetPosition(position);
    return object;
}

Engine::SpriteRenderer* AddSprite(Engine::SceneObject& object, std::string sprite, Engine::Vector2 size,
                                  int order) {
    auto* renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSize(size);
    renderer->SetSortingOrder(order);
    return renderer;
}

Engine::SceneObject* AddStaticBox(Engine::Scene& scene, std::string name, Engine::Vector2 centre,
                                  Engine::Vector2 size, std::string sprite = {}, int order = 0) {
    Engine::SceneObject* object = CreateAt(scene, std::move(name), centre);
    if (!sprite.empty()) {
        AddSprite(*object, std::move(sprite), size, order);
    }
    object->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
    return object;
}

// How deep a wall or the belt is behind its face.
constexpr float BarrierDepth = 2.0f;

// Grows an object's box collider away from the play area (`outwards` is a unit axis), leaving the face
// the ore touches where it is.
void ThickenOutwards(Engine::SceneObject& object, Engine::Vector2 outwards) {
    auto* box = object.GetComponent<Engine::BoxCollider2D>();
    Engine::Vector2 size = box->Size();
    float thickness = outwards.x != 0 ? size.x : size.y;
    float grow = BarrierDepth - thickness;
    if (outwards.x != 0) {
        box->SetSize({BarrierDepth, size.y});
    } else {
        box->SetSize({size.x, BarrierDepth});
    }
    box->SetOffset(outwards * (grow / 2));
}

Engine::Template WheelToothTemplate() {
    return {"WheelTooth", [](Engine::SceneObject& object) {
                object.SetTag("Tooth");
                AddSprite(object, "Wheels/DefaultTooth", {0.26f, 0.5f}, 5);
                auto* collider = object.AddComponent<Engine::BoxCollider2D>();
                collider->SetSize({0.26f, 0.5f});
                collider->SetFriction(0.6f);
            }};
}

WheelRotator* BuildWheel(Engine::Scene& scene, std::string name, float centreX, bool left) {
    Engine::SceneObject* wheel = CreateAt(scene, std::move(name), {centreX, WheelCentreY});
    wheel->SetTag("wheel");
    Engine::SceneObject* visual = CreateAt(scene, "Visual", {centreX, WheelCentreY}, wheel);
    auto* shield = AddSprite(*visual, "Wheels/DefaultShield", {WheelDiscRadius * 2, WheelDiscRadius * 2}, 4);
    Engine::SceneObject* armObject = CreateAt(scene, "Arm", {centreX, WheelCentreY}, visual);
    auto* arm = AddSprite(*armObject, "Wheels/DefaultArm", {1.2f, 1.2f}, 6);
    Engine::SceneObject* fireObject = CreateAt(scene, "Fire", {centreX, WheelCentreY}, visual);
    auto* fire = AddSprite(*fireObject, "Wheels/DefaultFire", {2.6f, 2.6f}, 3);

    Engine::SceneObject* bodyObject = CreateAt(scene, "Body", {centreX, WheelCentreY}, wheel);
    auto* body = bodyObject->AddComponent<Engine::Rigidbody2D>();
    body->SetType(Engine::BodyType::Kinematic);
    auto* disc = bodyObject->AddComponent<Engine::CircleCollider2D>();
    disc->SetRadius(WheelDiscRadius);
    disc->SetFriction(0.5f);
    auto* spawner = bodyObject->AddComponent<ToothSpawner>();
    spawner->visualWheel = visual;
    spawner->tooth = WheelToothTemplate();
    spawner->toothSetup = 3;
    spawner->left = left;
    auto* rotator = bodyObject->AddComponent<WheelRotator>();
    rotator->visualWheel = visual;
    // The left wheel turns clockwise, the right one anticlockwise: both sweep ore into the gap.
    rotator->speed = left ? -1.0f : 1.0f;

    auto* holder = wheel->AddComponent<WheelHolder>();
    holder->Bind(shield, arm, fire, "Wheels/DefaultTooth", spawner);
    return rotator;
}

void BuildMachineFrame(Engine::Scene& scene) {
    // The housing's side walls are drawn over the wheels: at phone width the tooth tips sweep past the
    // walls, and they should turn inside the housing rather than poke out at the screen's edges.
    // Their colliders and the belt's reach far beyond what is drawn: with the physics sweep off, a shard
    // thrown by a fast wheel under strong gravity travels nearly half a unit in one step, and a thin
    // body would let it through.
    Engine::SceneObject* left =
        AddStaticBox(scene, "LeftWall", {-WallX - 0.2f, 0}, {0.4f, 16}, "Machine/Wall", WallOrder);
    ThickenOutwards(*left, {-1, 0});
    Engine::SceneObject* right =
        AddStaticBox(scene, "RightWall", {WallX + 0.2f, 0}, {0.4f, 16}, "Machine/Wall", WallOrder);
    ThickenOutwards(*right, {1, 0});
    // Beyond the walls, the casing: on a screen wider than the machine nothing of the belt, the teeth or
    // the backdrop's edge shows outside the walls. Drawn, never touched.
    for (float side : {-1.0f, 1.0f}) {
        const float centreX = side * (WallX + 0.4f + HousingSize.x / 2);
        AddSprite(*CreateAt(scene, side < 0 ? "LeftHousing" : "RightHousing", {centreX, 0}),
                  "Machine/Housing", HousingSize, WallOrder);
    }
    // The belt under the line; it also carries the crushing sound.
    Engine::SceneObject* belt = CreateAt(scene, "Belt", {0, BeltTopY - 0.25f});
    belt->SetTag(OreDebris::BeltTag);
    belt->AddComponent<Engine::BoxCollider2D>()->SetSize({WallX * 2, 0.5f});
    ThickenOutwards(*belt, {0, -1});
    belt->AddComponent<SoundChanger>();
}

// The slope rocks between 0 and 25 degrees anticlockwise of its mount. The mount leans it the other
// way by more than that, so at every point of the rocking it sheds ore to the right, onto the line
// where the collector teeth reach, never into the corner by the left wall. Its left end stays closer
// to the wall than the smallest shard is wide.
void BuildSlope(Engine::Scene& scene) {
    Engine::SceneObject* mount = CreateAt(scene, "OreSlopeMount", {SlopeCentreX, SlopeCentreY});
    mount->Transform().SetRotation(SlopeMountDegrees);
    Engine::SceneObject* slope = CreateAt(scene, "OreSlope", {SlopeCentreX, SlopeCentreY}, mount);
    AddSprite(*slope, "Machine/Slope", {SlopeLength, 0.12f}, 1);
    slope->AddComponent<Engine::BoxCollider2D>()->SetSize({SlopeLength, 0.12f});
    slope->AddComponent<OreSlopeRotator>()->speed = 10;
}

// A plate across the corner of the left wall and the belt: a shard landing left of where the collector
// teeth come back onto the line slides down it into their path instead of lying there for good.
void BuildLineCornerRamp(Engine::Scene& scene) {
    Engine::Vector2 top{-WallX, BeltTopY + LineCornerRampHeight};
    Engine::Vector2 foot{LineCornerRampEndX, BeltTopY};
    Engine::SceneObject* ramp = CreateAt(scene, "LineCornerRamp", (top + foot) / 2);
    Engine::Vector2 along = foot - top;
    ramp->Transform().SetRotation(Engine::Trig::Atan2(along.y, along.x) * 57.29578f);
    Engine::Vector2 size{along.Length() + LineCornerRampThickness, LineCornerRampThickness};
    AddSprite(*ramp, "Machine/Wall", size, 1);
    ramp->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
    // The corner under the plate is solid: a shard pushed through the thin plate (by a collector tooth
    // coming back onto the line over it) is pushed out on top again instead of lying there for good.
    Engine::SceneObject* fill = CreateAt(scene, "LineCornerFill", {0, 0});
    fill->AddComponent<Engine::PolygonCollider2D>()->SetPoints({top, {-WallX, BeltTopY}, foot});
}

// A collector tooth is a post with a pointed tip. A flat top let the shards of a busy machine come to
// rest on the row of tips, a heap that never reached the belt and so was never carried away; off a
// point they slide into the gaps between the teeth, onto the belt. The tip stays steep at every size
// bought, since the size stretches only the height.
constexpr Engine::Vector2 CollectorToothSize{0.15f, 0.3f};
constexpr float CollectorToothShoulderY = 0.0f;

std::vector<Engine::Vector2> CollectorToothOutline() {
    const float half = CollectorToothSize.x / 2;
    const float top = CollectorToothSize.y / 2;
    return {{-half, -top},
            {half, -top},
            {half, CollectorToothShoulderY},
            {0, top},
            {-half, CollectorToothShoulderY}};
}

void BuildProductionLine(Engine::Scene& scene) {
    Engine::SceneObject* lineObject = CreateAt(scene, "ProductionLine", {0, BeltTopY});
    float markerY = BeltTopY + 0.25f;
    auto* line = lineObject->AddComponent<ProductionLine>();
    line->startPosition = CreateAt(scene, "StartPosition", {LineStartX, markerY}, lineObject);
    line->endPosition = CreateAt(scene, "EndPosition", {LineEndX, markerY}, lineObject);
    line->generatePosition = CreateAt(scene, "GeneratePosition", {LineEndX - 0.05f, markerY}, lineObject);
    line->collectorTooth = {
        "CollectorTooth", [](Engine::SceneObject& object) {
            // Collector teeth count as teeth: a medium shard reaching the line breaks
            // on them, and the turbo pays shards touching them.
            object.SetTag("Tooth");
            AddSprite(object, "Machine/CollectorTooth", CollectorToothSize, 2);
            object.AddComponent<Engine::Rigidbody2D>()->SetType(Engine::BodyType::Kinematic);
            object.AddComponent<Engine::PolygonCollider2D>()->SetPoints(CollectorToothOutline());
        }};
    Engine::SceneObject* zone = CreateAt(scene, "CollectZone", {LineEndX + 0.5f, BeltTopY + 0.6f});
    zone->SetTag("CollectZone");
    auto* trigger = zone->AddComponent<Engine::BoxCollider2D>();
    trigger->SetSize({0.8f, 1.2f});
    trigger->SetIsTrigger(true);
    // Shards at rest on the belt ride it outside the solver, pushed by the teeth into this zone.
    line->collectZone = zone;
    line->beltSurfaceY = BeltTopY;
    line->toothHalfWidth = CollectorToothSize.x / 2;
    line->oreReach = OreTemplateFactory::LumpRadius;
    line->oreMeetsShardsBelowY = WheelCentreY - WheelDiscRadius;

    Engine::SceneObject* conveyor = CreateAt(scene, "Conveyour", {0, BeltTopY - 0.25f});
    auto* animator = conveyor->AddComponent<ConveyourAnimator>();
    float segment = WallX * 2;
    Engine::SceneObject* first = CreateAt(scene, "Conveyour1", {0, BeltTopY - 0.25f}, conveyor);
    AddSprite(*first, "Machine/Belt", {segment, 0.5f}, 0);
    Engine::SceneObject* second = CreateAt(scene, "Conveyour2", {-segment, BeltTopY - 0.25f}, conveyor);
    AddSprite(*second, "Machine/Belt", {segment, 0.5f}, 0);
    animator->conveyour1 = first;
    animator->conveyour2 = second;
}

// Where the two hold-to-use controls sit on the 1080 x 1920 canvas (reference pixels, y down). Both
// lie low, where a thumb rests, in the room the machine leaves at its sides: the turbo right of the
// line's end under the right wheel, the press under the slope by the left wall. Above the belt's
// shards, clear of the wheels' teeth and of the upgrade area below.
constexpr Engine::Vector2 ControlButtonSize{200, 130};
constexpr Engine::Vector2 ControlBarSize{200, 26};
constexpr float ControlBarGap = 12;
constexpr Engine::Vector2 TurboButtonTopLeft{840, 1170};
constexpr Engine::Vector2 PressCanvasTopLeft{40, 1278};
constexpr const char* TurboButtonSprite = "UI/ButtonBlue";
constexpr const char* PressButtonSprite = "UI/ButtonNeutral";
constexpr const char* ControlBarSprite = "UI/BarFill";
constexpr const char* ControlBarBackgroundSprite = "UI/BarBackground";

// A widget whose rectangle is `size` with its top-left corner at `topLeft` inside the parent's rectangle.
Engine::SceneObject* CreateWidget(Engine::Scene& scene, std::string name, Engine::SceneObject* parent,
                                  Engine::Vector2 topLeft, Engine::Vector2 size) {
    Engine::SceneObject* object = scene.CreateObject(std::move(name), parent);
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, topLeft, size, {0, 0});
    return object;
}

Engine::Image* AddPicture(Engine::SceneObject& object, std::string sprite) {
    auto* image = object.AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    return image;
}

// A button with its picture, its icon on top and its name below; holding it is what counts, so both the
// press-down and the release reach `controller`.
template <class Controller>
Engine::SceneObject* BuildHoldButton(Engine::Scene& scene, std::string name, Engine::SceneObject& parent,
                                     Engine::Vector2 topLeft, const char* sprite, std::string icon,
                                     std::string title, Controller* controller) {
    Engine::SceneObject* object = CreateWidget(scene, std::move(name), &parent, topLeft, ControlButtonSize);
    AddPicture(*object, sprite);
    auto* button = object->AddComponent<Engine::Button>();
    const float iconSide = 60;
    Engine::SceneObject* iconObject =
        CreateWidget(scene, "Icon", object, {(ControlButtonSize.x - iconSide) / 2, 10}, {iconSide, iconSide});
    AddPicture(*iconObject, std::move(icon))->SetRaycastTarget(false);
    Engine::SceneObject* titleObject =
        CreateWidget(scene, "Title", object, {0, 72}, {ControlButtonSize.x, 48});
    auto* label = titleObject->AddComponent<Engine::Label>();
    label->SetFontSize(38);
    label->SetBold(true);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->SetText(std::move(title));

    Engine::Handle<Controller> handle(controller);
    button->OnPointerDown.AddListener([handle] {
        if (auto* held = handle.Get()) {
            held->onPress();
        }
    });
    button->OnPointerUp.AddListener([handle] {
        if (auto* held = handle.Get()) {
            held->onRelease();
        }
    });
    return object;
}

// The charge bar under a control: only the controller moves it, so it takes no drags.
Engine::Slider* BuildChargeBar(Engine::Scene& scene, std::string name, Engine::SceneObject& parent,
                               Engine::Vector2 topLeft) {
    Engine::SceneObject* object = CreateWidget(scene, std::move(name), &parent, topLeft, ControlBarSize);
    AddPicture(*object, ControlBarBackgroundSprite);
    auto* slider = object->AddComponent<Engine::Slider>();
    slider->SetInteractable(false);
    Engine::SceneObject* fill = scene.CreateObject("Fill", object);
    fill->AddComponent<Engine::RectTransform>()->StretchToParent();
    slider->SetFillImage(AddPicture(*fill, ControlBarSprite));
    return slider;
}

void BuildTurbo(Engine::Scene& scene, Engine::SceneObject& canvas, WheelRotator* left, WheelRotator* right) {
    Engine::SceneObject* turboObject = scene.CreateObject("Turbo");
    auto* turbo = turboObject->AddComponent<TurboController>();
    turbo->rotator = left;
    turbo->pairedRotators.emplace_back(right);
    Engine::SceneObject* fire = CreateAt(scene, "TurboFire", {0, WheelCentreY}, turboObject);
    AddSprite(*fire, "Machine/TurboFire", {5, 3}, 7);
    fire->SetActive(false);
    turbo->fireEffect = fire;
    turbo->intesifyParticles = turboObject->AddComponent<Engine::ParticleEmitter>();

    Engine::SceneObject* buttonObject = BuildHoldButton(scene, "TurboButton", canvas, TurboButtonTopLeft,
                                                        TurboButtonSprite, "Icons/Turbo", "TURBO", turbo);
    buttonObject->SetActive(false);
    turbo->button = buttonObject;
    const Engine::Vector2 barTopLeft{TurboButtonTopLeft.x,
                                     TurboButtonTopLeft.y + ControlButtonSize.y + ControlBarGap};
    turbo->turboBar = BuildChargeBar(scene, "TurboBar", canvas, barTopLeft);
    turbo->turboBar->GameObject().SetActive(false);
}

void BuildPress(Engine::Scene& scene, Engine::SceneObject& canvas) {
    Engine::SceneObject* pressObject = CreateAt(scene, "Press", {-1.0f, -1.3f});
    auto* press = pressObject->AddComponent<PressController>();
    press->startPosition = CreateAt(scene, "PressStart", {-1.0f, -1.3f}, pressObject);
    press->endPosition = CreateAt(scene, "PressEnd", {-1.0f, BeltTopY + 0.35f}, pressObject);
    Engine::SceneObject* head = CreateAt(scene, "PressHead", {-1.0f, -1.3f}, pressObject);
    head->SetTag("Tooth");
    AddSprite(*head, "Machine/PressHead", {1.0f, 0.4f}, 6);
    head->AddComponent<Engine::Rigidbody2D>()->SetType(Engine::BodyType::Kinematic);
    head->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 0.4f});
    head->SetActive(false);
    press->press = head;
    // Shards riding the belt under the head go back to the solver, which the head then acts on.
    if (auto* line = scene.FindObjectOfType<ProductionLine>()) {
        line->pressHead = head;
    }
    press->leftSteam =
        CreateAt(scene, "LeftSteam", {-1.6f, -1.3f}, pressObject)->AddComponent<Engine::ParticleEmitter>();
    press->rightSteam =
        CreateAt(scene, "RightSteam", {-0.4f, -1.3f}, pressObject)->AddComponent<Engine::ParticleEmitter>();

    const Engine::Vector2 canvasSize{ControlButtonSize.x,
                                     ControlButtonSize.y + ControlBarGap + ControlBarSize.y};
    Engine::SceneObject* pressCanvas =
        CreateWidget(scene, "PressCanvas", &canvas, PressCanvasTopLeft, canvasSize);
    BuildHoldButton(scene, "PressButton", *pressCanvas, {0, 0}, PressButtonSprite, "Icons/Press", "PRESS",
                    press);
    press->pressProgress =
        BuildChargeBar(scene, "PressProgress", *pressCanvas, {0, ControlButtonSize.y + ControlBarGap});
    pressCanvas->SetActive(false);
    press->pressCanvas = pressCanvas;
}

// The sky and hills behind the machine, and the hopper the lumps drop out of, above the wheels.
void BuildBackdrop(Engine::Scene& scene, Engine::SceneObject& generator) {
    // Under "/UI/BackgroundCanvas", where the developers' canvas finds it to recolour it.
    Engine::SceneObject* ui = CreateAt(scene, "UI", {0, 0});
    Engine::SceneObject* backgroundCanvas = CreateAt(scene, "BackgroundCanvas", {0, 0}, ui);
    AddSprite(*CreateAt(scene, "Background", {0, 0}, backgroundCanvas), "Background", BackgroundSize,
              BackgroundOrder);
    AddSprite(*CreateAt(scene, "Hopper", {0, HopperCentreY}, &generator), "Machine/Generator", HopperSize,
              HopperOrder);
}

// Nothing in the machine is thin enough, nor any ore fast enough, for a piece to pass through a body
// in one 0.02 s step: the thinnest part (the slope, 0.12 units) plus the smallest shard (0.22 units)
// is more than a shard falls in a step even under the strongest gravity bought. So the sweep that
// would catch such a pass, a quarter of every physics step, is not run.
void TunePhysics() {
    if (Engine::PhysicsWorld::Exists()) {
        Engine::PhysicsWorld::Current().Box2DWorld().SetContinuousPhysics(false);
        Engine::PhysicsWorld::Current().SetIterations(MainScene::VelocityIterations,
                                                      MainScene::PositionIterations);
    }
}

void BuildLayouts(Engine::Scene& scene) {
    Engine::SceneObject* layouts = scene.CreateObject("Layouts");
    auto* adjuster = layouts->AddComponent<PlatformAdjuster>();
    adjuster->phoneSetup = scene.CreateObject("PhoneSetup", layouts);
    adjuster->tabletSetup = scene.CreateObject("TabletSetup", layouts);
}

}  // namespace

void MainScene::Register(Engine::SceneManager& manager) {
    manager.RegisterScene(std::string(Name), &Build);
}

namespace {

// The debug options are always callable; the panel that shows them comes up only for developers.
void AddDeveloperTools(Engine::Scene& scene) {
    DebugCanvas::RegisterTemplate();
    Sdk::DebugPanel::SetOptionsSource(
        [](Sdk::DebugPanel& panel) { DebugOptions::Current().RegisterWith(panel); });
    if (Engine::Application::IsDevelopmentBuild()) {
        scene.CreateObject("DebugPanel")->AddComponent<DebugPanelStarter>();
    }
}

}  // namespace

void MainScene::Build(Engine::Scene& scene) {
    const Core::OreCatalogue ores = Core::OreCatalogue::LoadShipped();
    const Core::WheelCatalogue wheels = Core::WheelCatalogue::LoadShipped(ores);
    OreTemplateFactory::RegisterAll(ores.Ores());
    OreTemplateFactory::RegisterAll(ores.EventOres());
    TunePhysics();

    // The journal's definitions are read when the scene starts, once per run.
    scene.CreateObject("Journal")->AddComponent<Achievements::StatTrack>();

    Engine::SceneObject* cameraObject = CreateAt(scene, "Main Camera", {0, 0});
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera2D>()->OrthographicSize =
        MachineFraming::ReferenceOrthographicSize;
    cameraObject->AddComponent<MachineFraming>();
    // A tall phone sees sky above the picture: the camera's clear colour carries the picture's own on.
    cameraObject->GetComponent<Engine::Camera2D>()->BackgroundColor = SkyColour;
    cameraObject->AddComponent<Engine::AudioSource>();
    cameraObject->AddComponent<UI::GameSounds>();

    // Idle ore waits far above the machine, out of everything's way.
    Engine::SceneObject* poolObject = CreateAt(scene, "OrePool", {0, 40});
    auto* pool = poolObject->AddComponent<ObjectPool>();
    poolObject->AddComponent<PlayAreaGuard>();

    Engine::SceneObject* generatorObject = CreateAt(scene, "OreGenerator", {0, GeneratorY});
    generatorObject->SetTag("OreGenerator");
    auto* generator = generatorObject->AddComponent<OreGenerator>();
    generator->SetPool(pool);
    generator->SetShardSpread(ObjectPool::OreSize::MEDIUM_ORE, OreTemplateFactory::MediumShardSpread);
    generator->SetShardSpread(ObjectPool::OreSize::SMALL_ORE, OreTemplateFactory::SmallShardSpread);
    if (!ores.Ores().empty()) {
        generator->generableOre = ores.Ores().front();
    }
    generator->boostParticles = CreateAt(scene, "BoostParticles", {0, GeneratorY}, generatorObject)
                                    ->AddComponent<Engine::ParticleEmitter>();
    BuildBackdrop(scene, *generatorObject);

    Core::PlayerContent content;
    content.ores = ores.Ores();
    content.wheels = wheels.AvailableWheels();
    content.premiumWheels = wheels.PremiumWheels();
    content.eventWheels = wheels.EventWheels();
    content.defaultWheel = wheels.DefaultWheel();
    scene.CreateObject("Player")->AddComponent<Core::Player>(std::move(content));

    WheelRotator* left = BuildWheel(scene, "LeftWheel", -WheelCentreX, true);
    WheelRotator* right = BuildWheel(scene, "RightWheel", WheelCentreX, false);
    BuildMachineFrame(scene);
    BuildSlope(scene);
    BuildProductionLine(scene);
    BuildLineCornerRamp(scene);

    Engine::SceneObject* ui = scene.CreateObject("UI");
    Engine::SceneObject* canvas = scene.CreateObject("Canvas", ui);
    canvas->AddComponent<Engine::Canvas>();
    BuildTurbo(scene, *canvas, left, right);
    BuildPress(scene, *canvas);
    BuildLayouts(scene);
    Engine::SceneObject& screen = MainScreenLayout::BuildMainScreen(scene);
    Engine::SceneObject* offersLayer = screen.FindChild(MainScreenLayout::OffersLayerName);
    RewardsLayout::Build(scene, offersLayer != nullptr ? *offersLayer : screen);
    EventLayout::Build(scene, ores.Find("Pumpkin"), wheels.EventWheels());
    if (UI::NavigationPanel* navigation = UI::NavigationPanel::Instance) {
        if (Engine::RectTransform* achievements = navigation->AchievmentsPanel.Get()) {
            Achievements::AchievementScreen::BuildList(achievements->GameObject());
        }
        if (Engine::RectTransform* settings = navigation->SettingsPanel.Get()) {
            GeneralScripts::SettingsScreen::Build(settings->GameObject());
            Stats::StatisticsLayout::Build(settings->GameObject());
        }
    }
    Achievements::AchievementScreen::BuildJournalCanvas(scene);
    AddDeveloperTools(scene);
    // The achievements button toggles the list through the journal's canvas, as the toggle key does.
    if (Engine::SceneObject* toggle = scene.Find("AchievementsToggle")) {
        toggle->GetComponent<Engine::Button>()->OnClick.RemoveAllListeners();
        toggle->AddComponent<Achievements::AchievementToggle>();
    }
    if (auto* sound = scene.FindObjectOfType<SoundChanger>()) {
        sound->baseOre = ores.Ores().empty() ? nullptr : ores.Ores().front();
        sound->ores = ores.Ores();
    }
    std::size_t longestName = 0;
    for (const auto* list : {&ores.Ores(), &ores.EventOres()}) {
        for (const auto& ore : *list) {
            longestName = std::max(longestName, ore ? ore->name.size() : 0);
        }
    }
    Stats::PlayStatistics::ReserveOreEntries(ores.Ores().size() + ores.EventOres().size(), longestName);
}

}  // namespace Stonvik
