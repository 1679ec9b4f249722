/*
 * Checks that teeth rebuilt from used ones match the teeth of a new scene, for the wheel and for
 * the collector line. Each test plays one scene through several builds, rebuilds and reads the
 * teeth, then starts the main scene again and reads a build made of teeth that scene has not yet
 * used. The two readings are compared tooth by tooth, with collision shapes sampled by point
 * probes after one tick. Totals of teeth made, and object pointers remembered from earlier builds,
 * show which kind of tooth each build drew on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/simulation/ProductionLine.h"
#include "game/simulation/ToothSpawner.h"
#include "game/simulation/WheelHolder.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

// What a player and the ore see of one tooth, read right after a build.
struct ToothState {
    // A name rather than a pointer, since the readings compared come from two different scenes.
    std::string parent;
    std::string tag;
    bool active = false;
    Engine::Vector2 position;
    float rotation = 0;
    Engine::Vector2 scale;
    bool drawn = false;
    bool touches = false;
    bool flipped = false;
    std::string sprite;
};

// A tooth's shape as the ore meets it, read after the next step made it: points probed just inside and
// just outside its ends and sides, along its own axes.
struct ShapeState {
    std::string owner;
    int fixtures = 0;
    // Answers in the order ProbeShape asks them: five points inside, then four outside.
    std::vector<bool> probes;
};

// Inside: the centre, near both ends, near both sides low down; then just beyond each of those.
const std::vector<bool> ProbedShape = {true, true, true, true, true, false, false, false, false};

// One reading of a build. For a wheel, `shapes` is shorter than `teeth`, because only teeth with
// an enabled collider are probed.
struct Teeth {
    std::vector<ToothState> teeth;
    std::vector<ShapeState> shapes;
};

// Absolute tolerance, used both for positions and scales and for rotations in degrees.
constexpr float Close = 1e-4f;

bool Near(Engine::Vector2 a, Engine::Vector2 b) {
    return std::fabs(a.x - b.x) < Close && std::fabs(a.y - b.y) < Close;
}

// Compares by index, so the order of the teeth must match as well as their state. Sizes are
// asserted first because the loops index both lists. Rotations are compared as plain numbers: 0
// and 360 degrees would count as different.
void ExpectSameTeeth(const Teeth& rebuilt, const Teeth& fresh) {
    ASSERT_EQ(rebuilt.teeth.size(), fresh.teeth.size());
    for (std::size_t i = 0; i < fresh.teeth.size(); ++i) {
        const ToothState& a = rebuilt.teeth[i];
        const ToothState& b = fresh.teeth[i];
        SCOPED_TRACE("tooth " + std::to_string(i));
        EXPECT_EQ(a.parent, b.parent);
        EXPECT_EQ(a.tag, b.tag);
        EXPECT_EQ(a.active, b.active);
        EXPECT_TRUE(Near(a.position, b.position))
            << a.position.x << "," << a.position.y << " against " << b.position.x << "," << b.position.y;
        EXPECT_NEAR(a.rotation, b.rotation, Close);
        EXPECT_TRUE(Near(a.scale, b.scale))
            << a.scale.x << "," << a.scale.y << " against " << b.scale.x << "," << b.scale.y;
        EXPECT_EQ(a.drawn, b.drawn);
        EXPECT_EQ(a.touches, b.touches);
        EXPECT_EQ(a.flipped, b.flipped);
        EXPECT_EQ(a.sprite, b.sprite);
    }
    ASSERT_EQ(rebuilt.shapes.size(), fresh.shapes.size());
    for (std::size_t i = 0; i < fresh.shapes.size(); ++i) {
        const ShapeState& a = rebuilt.shapes[i];
        const ShapeState& b = fresh.shapes[i];
        SCOPED_TRACE("shape " + std::to_string(i));
        EXPECT_EQ(a.owner, b.owner);
        EXPECT_EQ(a.fixtures, b.fixtures);
        EXPECT_EQ(a.probes, b.probes);
    }
}

// Copies everything out by value, so the reading outlives the tooth's next build and even its
// scene. A tooth without a renderer or collider keeps the defaults and reads as not drawn or not
// touching.
ToothState ReadTooth(const Engine::SceneObject& tooth) {
    ToothState state;
    state.parent = tooth.Parent() != nullptr ? tooth.Parent()->Name() : "";
    state.tag = tooth.Tag();
    state.active = tooth.ActiveInHierarchy();
    state.position = tooth.Transform().Position();
    state.rotation = tooth.Transform().Rotation();
    state.scale = tooth.Transform().LocalScale();
    if (const auto* renderer = tooth.GetComponent<Engine::SpriteRenderer>()) {
        state.drawn = renderer->Enabled();
        state.flipped = renderer->FlipX();
        state.sprite = renderer->Sprite();
    }
    if (const auto* collider = tooth.GetComponent<Engine::Collider2D>()) {
        state.touches = collider->Enabled();
    }
    return state;
}

// `halfSize` is the unscaled tooth's half width and half height.
ShapeState ProbeShape(const Engine::Collider2D& collider, Engine::Vector2 halfSize) {
    const Engine::Transform& pose = collider.GameObject().Transform();
    // Degrees to radians.
    const float turn = pose.Rotation() * 0.017453292f;
    // The tooth's own axes in world space, turning counter-clockwise: at 0 degrees `up` is (0, 1)
    // and `side` is (1, 0); at 90 degrees they are (-1, 0) and (0, 1).
    const Engine::Vector2 up{-std::sin(turn), std::cos(turn)};
    const Engine::Vector2 side{std::cos(turn), std::sin(turn)};
    const float half = halfSize.y * pose.LocalScale().y;
    const float halfWide = halfSize.x * pose.LocalScale().x;
    const Engine::Vector2 centre = pose.Position();
    // The sides are probed a quarter of the tooth's length below its centre: 0.125 down for a half
    // height of 0.25 at scale 1.
    const Engine::Vector2 low = centre - up * (0.5f * half);
    ShapeState shape;
    shape.owner = collider.GameObject().Name();
    shape.fixtures = collider.FixtureCount();
    // Brackets each edge from both sides. With a half height of 0.25 at scale 1 the ends are
    // probed at 0.225 and 0.275, so a shape left at another size shows once an edge is more than a
    // tenth off.
    for (float reach : {0.9f, 1.1f}) {
        // The centre is asked once only, which makes five answers in the first pass and four in
        // the second, as in ProbedShape.
        if (reach < 1) {
            shape.probes.push_back(collider.OverlapPoint(centre));
        }
        shape.probes.push_back(collider.OverlapPoint(centre + up * (reach * half)));
        shape.probes.push_back(collider.OverlapPoint(centre - up * (reach * half)));
        shape.probes.push_back(collider.OverlapPoint(low + side * (reach * halfWide)));
        shape.probes.push_back(collider.OverlapPoint(low - side * (reach * halfWide)));
    }
    return shape;
}

class KeptTeethTest : public MainSceneFixture {
  protected:
    // Looked up afresh on every call, because each test starts the main scene twice and a
    // reference kept from the first would not belong to the second.
    ToothSpawner& LeftSpawner() {
        return *Scene().Find("LeftWheel")->FindChild("Body")->GetComponent<ToothSpawner>();
    }
    WheelHolder& LeftHolder() { return *Scene().Find("LeftWheel")->GetComponent<WheelHolder>(); }
    ProductionLine& Line() { return *Scene().FindObjectOfType<ProductionLine>(); }
    // Teeth in use plus spares. A build that only moves teeth between the two leaves this total
    // unchanged; one that has to create a tooth raises it.
    static int TeethMade(const ToothSpawner& spawner) {
        return static_cast<int>(spawner.currentTooths.size()) + spawner.SpareTeeth();
    }
    static int TeethMade(const ProductionLine& line) {
        return static_cast<int>(line.collectorTooths.size()) + line.SpareTeeth();
    }
    // The teeth in use now, to tell the teeth of a later build from them.
    static std::vector<const Engine::SceneObject*> InUse(const ToothSpawner& spawner) {
        std::vector<const Engine::SceneObject*> teeth;
        for (const auto& handle : spawner.currentTooths) {
            teeth.push_back(handle.Get());
        }
        return teeth;
    }
    static std::vector<const Engine::SceneObject*> InUse(const ProductionLine& line) {
        std::vector<const Engine::SceneObject*> teeth;
        for (const auto& handle : line.collectorTooths) {
            // The line's handles lead to a component, so its scene object is taken to get the same
            // kind of pointer as for the wheel.
            teeth.push_back(&handle.Get()->GameObject());
        }
        return teeth;
    }
    // Only compares addresses and never follows them, so `before` may name teeth no longer in use.
    // Repeats in `before` don't raise the count, which lets callers pile up the teeth of several
    // builds.
    static int CountAmong(const std::vector<const Engine::SceneObject*>& now,
                          const std::vector<const Engine::SceneObject*>& before) {
        return static_cast<int>(
            std::count_if(now.begin(), now.end(), [&before](const Engine::SceneObject* tooth) {
                return std::find(before.begin(), before.end(), tooth) != before.end();
            }));
    }
    static void PaintTeeth(WheelHolder& holder, const std::string& tooth) {
        holder.ChangeWheelGraphics("", "", "", tooth);
    }

    // The left wheel's teeth built once more now, from a fixed start angle, and read.
    Teeth BuildWheelTeeth() {
        ToothSpawner& spawner = LeftSpawner();
        // Seeded directly before the build, so that both scenes draw the same start angle; any
        // random draw in between would shift it.
        Engine::Random::Seed(42);
        spawner.SetupTooths();
        Teeth read;
        for (const auto& handle : spawner.currentTooths) {
            // Poses are read before the tick below, which would turn the wheel and carry the teeth
            // away from where they were built.
            read.teeth.push_back(ReadTooth(*handle.Get()));
        }
        // The collision shapes follow with the next step, so probing has to wait for this tick.
        Runtime().Tick();
        for (const auto& handle : spawner.currentTooths) {
            const auto* collider = handle.Get()->GetComponent<Engine::Collider2D>();
            if (collider->Enabled()) {
                read.shapes.push_back(ProbeShape(*collider, {0.13f, 0.25f}));
            }
        }
        return read;
    }

    // The collector counterpart of BuildWheelTeeth, in the same order: build, read the poses,
    // tick, probe. Here every tooth laid is probed, without asking whether its collider is
    // enabled.
    Teeth BuildCollectorTeeth() {
        ProductionLine& line = Line();
        line.SetupCollectorTooths();
        Teeth read;
        for (const auto& handle : line.collectorTooths) {
            read.teeth.push_back(ReadTooth(handle.Get()->GameObject()));
        }
        Runtime().Tick();
        for (const auto& handle : line.collectorTooths) {
            // A kinematic body is not moved by gravity or contacts, so a reused tooth must have
            // this type too.
            EXPECT_EQ(handle.Get()->Type(), Engine::BodyType::Kinematic);
            read.shapes.push_back(
                ProbeShape(*handle.Get()->GameObject().GetComponent<Engine::Collider2D>(), {0.075f, 0.15f}));
        }
        return read;
    }
};

// A rebuild's tooth count and size, for the wheel and for the collector line alike.
struct TeethCase {
    // Becomes the end of the test's name, so it must be unique in its suite and hold only
    // characters GoogleTest accepts there.
    const char* name;
    int count;
    float size;
};

class KeptWheelTeethTest : public KeptTeethTest, public ::testing::WithParamInterface<TeethCase> {};

// A wheel that grew to 30 long teeth in one skin and was then rebuilt smaller (a new crusher) in
// another skin has, built from its kept teeth alone, exactly the teeth a new scene builds.
TEST_P(KeptWheelTeethTest, TeethBuiltFromKeptOnesAreTheTeethOfAFreshBuild) {
    const TeethCase c = GetParam();
    Core::Player& player = StartMainScene();
    Runtime().Tick();  // the wheels start: their skin and first teeth
    PaintTeeth(LeftHolder(), "Wheels/FirstSkinTooth");
    // Collects the teeth of each build played below, repeats included.
    std::vector<const Engine::SceneObject*> lived;
    // Changes the player's wheel and lets the game run so that the spawner picks the change up by
    // itself, as in play.
    const auto play = [&](int count, float size) {
        player.Wheel.ToothCount = count;
        player.Wheel.ToothSize = size;
        Runtime().RunFor(0.5f);
        const auto inUse = InUse(LeftSpawner());
        lived.insert(lived.end(), inUse.begin(), inUse.end());
    };
    // The builds differ in count, size and skin, so a value that a kept tooth carried over from
    // any of them would differ from the reference.
    play(30, 1.6f);
    play(30, 1.7f);
    play(12, 1.3f);
    // The default wheel, as after a new crusher.
    play(Core::Wheel{}.ToothCount, Core::Wheel{}.ToothSize);
    PaintTeeth(LeftHolder(), "Wheels/SecondSkinTooth");
    play(c.count, c.size);
    // Taken after the last played build, so only the direct rebuild below can change it.
    const int madeBefore = TeethMade(LeftSpawner());
    const Teeth rebuilt = BuildWheelTeeth();
    EXPECT_EQ(TeethMade(LeftSpawner()), madeBefore) << "built from kept teeth alone";
    EXPECT_EQ(CountAmong(InUse(LeftSpawner()), lived), static_cast<int>(rebuilt.teeth.size()))
        << "every tooth of the rebuild was in use in an earlier build";

    // From here on the helpers see the new scene; `rebuilt` stays valid because it holds copies.
    Core::Player& fresh = StartMainScene();
    Runtime().Tick();
    PaintTeeth(LeftHolder(), "Wheels/SecondSkinTooth");
    // Built at once, while the scene's first teeth are still leaving: every tooth is one that was never
    // in the scene (a spare the scene's first build made ahead).
    fresh.Wheel.ToothCount = LeftSpawner().toothSetup = c.count;
    // The spawner's own values are set together with the player's, so the tick inside
    // BuildWheelTeeth finds no difference that would cause another build.
    fresh.Wheel.ToothSize = LeftSpawner().toothSize = c.size;
    const auto firstTeeth = InUse(LeftSpawner());
    const int freshBefore = TeethMade(LeftSpawner());
    const Teeth built = BuildWheelTeeth();
    EXPECT_EQ(CountAmong(InUse(LeftSpawner()), firstTeeth), 0) << "the reference teeth are new ones";
    EXPECT_EQ(TeethMade(LeftSpawner()), freshBefore) << "the spares made ahead were enough";

    // Each wheel tooth is drawn, and up to six more are built to touch the ore: a count of 20
    // gives 26 teeth and 6 shapes, a count of 4 gives 8 and 4.
    ASSERT_EQ(built.teeth.size(),
              static_cast<std::size_t>(c.count + std::min(c.count, ToothSpawner::MaxPhysicsTeeth)));
    ASSERT_EQ(built.shapes.size(),
              static_cast<std::size_t>(std::min(c.count, ToothSpawner::MaxPhysicsTeeth)));
    // Checked against fixed values as well, since two builds that were wrong in the same way would
    // still equal each other.
    EXPECT_EQ(built.teeth.front().sprite, "Wheels/SecondSkinTooth");
    EXPECT_EQ(built.shapes.front().probes, ProbedShape);
    ExpectSameTeeth(rebuilt, built);
}

// Below the limit of six touching teeth, above it, and past both other limits: 20 teeth are drawn
// at 16/20 = 0.8 of their width, and 1.6 is longer than the 1.4 at which touching teeth stop.
INSTANTIATE_TEST_SUITE_P(Wheels, KeptWheelTeethTest,
                         ::testing::Values(TeethCase{"FewShort", 4, 1.0f},
                                           TeethCase{"PastTheTouchingSix", 10, 1.2f},
                                           TeethCase{"ThinLongerThanTheTouchingCap", 20, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

class KeptCollectorTeethTest : public KeptTeethTest, public ::testing::WithParamInterface<TeethCase> {};

// Collector teeth that ran along the belt at full count and height, then were laid again fewer and
// shorter after a new crusher, are laid from the kept ones exactly as a new scene lays them.
TEST_P(KeptCollectorTeethTest, TeethLaidFromKeptOnesAreTheTeethOfAFreshBuild) {
    const TeethCase c = GetParam();
    Core::Player& player = StartMainScene();
    std::vector<const Engine::SceneObject*> lived;
    // As for the wheel, but with a time of its own, so that one build can travel along the belt
    // for longer.
    const auto play = [&](int count, float size, float seconds) {
        player.ProductionLine.ToothCount = count;
        player.ProductionLine.ToothSize = size;
        Runtime().RunFor(seconds);
        const auto inUse = InUse(Line());
        lived.insert(lived.end(), inUse.begin(), inUse.end());
    };
    play(Core::ProductionLine::MaxToothCount, 1.8f, 1);
    // Three seconds of running, so the teeth are well away from where they were laid when they are
    // put back.
    play(Core::ProductionLine::MaxToothCount, 2.0f, 3);
    play(Core::ProductionLine{}.ToothCount, Core::ProductionLine{}.ToothSize, 0.5f);
    play(c.count, c.size, 0.5f);
    const int madeBefore = TeethMade(Line());
    const Teeth rebuilt = BuildCollectorTeeth();
    EXPECT_EQ(TeethMade(Line()), madeBefore) << "laid from kept teeth alone";
    EXPECT_EQ(CountAmong(InUse(Line()), lived), static_cast<int>(rebuilt.teeth.size()))
        << "every tooth laid was in use in an earlier build";

    Core::Player& fresh = StartMainScene();
    Runtime().Tick();
    // Set on the line and on the player alike, so that the tick in BuildCollectorTeeth has no
    // change to react to.
    fresh.ProductionLine.ToothCount = Line().toothCount = c.count;
    fresh.ProductionLine.ToothSize = Line().toothSize = c.size;
    const auto firstTeeth = InUse(Line());
    const int freshBefore = TeethMade(Line());
    const Teeth built = BuildCollectorTeeth();
    // Spares made ahead at the scene's start, never in the scene before.
    EXPECT_EQ(CountAmong(InUse(Line()), firstTeeth), 0) << "the reference teeth are new ones";
    EXPECT_EQ(TeethMade(Line()), freshBefore) << "the spares made ahead were enough";

    // The line has no separate touching layer: five teeth give five shapes, one for each.
    ASSERT_EQ(built.teeth.size(), static_cast<std::size_t>(c.count));
    ASSERT_EQ(built.shapes.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(built.shapes.front().probes, ProbedShape);
    ExpectSameTeeth(rebuilt, built);
}

INSTANTIATE_TEST_SUITE_P(Lines, KeptCollectorTeethTest,
                         ::testing::Values(TeethCase{"One", 1, 1.3f}, TeethCase{"SomeTaller", 5, 1.6f},
                                           TeethCase{"FullShort", Core::ProductionLine::MaxToothCount, 1.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stonvik::Testing
