// The program answers Box2D's new broad-phase pairs before the library does (PairGate). Its answers must
// be the library's own: the same contacts, made in the same order, the same motion to the bit.
#include "engine/physics/PairGate.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

using Engine::PairGate;

constexpr std::uint16_t PebbleLayer = 0x0002;
// 0xFFFD, all bits but the pebbles' own. Box2D lets two fixtures meet only if each one's mask
// contains the other's category, so pebbles miss each other but still hit rocks, teeth and the
// slab, which have the default category 0x0001.
constexpr std::uint16_t PebblesMissEachOther = 0xFFFF & ~PebbleLayer;

// Refuses the pairs whose fixtures both carry a user value of 7, as a game's own filter might.
class SevensMissEachOther : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->GetUserData().pointer == 7 && b->GetUserData().pointer == 7) {
            return false;
        }
        // Other pairs go on to the library's rule. Without this call the category and mask bits
        // would count for nothing, and pebbles would collide whenever the custom filter is in use.
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

// A small crusher: a turning wheel of many polygon teeth (one body: a long contact list), a floor, and
// a rain of circles that miss each other, polygons that do not, and a few "sevens" the custom filter
// keeps apart. Halfway, some pebbles switch layer while touching (Box2D then re-filters their
// contacts), and bodies keep coming and going so that proxies are reused.
class Crusher {
  public:
    explicit Crusher(bool withFilter) : world(b2Vec2(0.0f, -30.0f)) {
        // Set before there is a body in the world, so that no pair is ever judged by the default
        // filter in a run meant for the custom one.
        if (withFilter) {
            world.SetContactFilter(&filter);
        }
        b2BodyDef floorDefinition;
        b2Body* floor = world.CreateBody(&floorDefinition);
        b2PolygonShape slab;
        slab.SetAsBox(6.0f, 0.5f, b2Vec2(0.0f, -4.0f), 0.1f);
        Add(floor->CreateFixture(&slab, 0.0f));

        b2BodyDef wheelDefinition;
        wheelDefinition.type = b2_kinematicBody;
        // At 50 steps a second this is 0.12 radians a step, a little under half the 0.26 radians
        // between teeth, so the wheel keeps bringing new teeth into the falling bodies.
        wheelDefinition.angularVelocity = 6.0f;
        wheel = world.CreateBody(&wheelDefinition);
        for (int tooth = 0; tooth < 24; ++tooth) {
            // The box is turned by the same angle at which it is placed, so its long side points
            // outward. Tooth 6 is at 90 degrees: centre (0, 1), reaching from 0.65 to 1.35 from
            // the axle.
            const float angle = 6.2831853f * static_cast<float>(tooth) / 24.0f;
            b2PolygonShape shape;
            shape.SetAsBox(0.35f, 0.06f, b2Vec2(std::cos(angle) * 1.0f, std::sin(angle) * 1.0f), angle);
            Add(wheel->CreateFixture(&shape, 0.0f));
        }
    }

    // Bodies are made, re-filtered and destroyed before world.Step, because Box2D does not allow
    // such changes while it is stepping. All of it depends only on the step number and the state
    // of this world, so two crushers given the same steps stay alike as long as their physics
    // does.
    void Step(int step) {
        if (step % 3 == 0) {
            Drop(step);
        }
        if (step == 150) {
            SwitchLayers();
        }
        RetireFallen();
        world.Step(1.0f / 50.0f, 4, 2);
    }

    // Every body's pose and speed, and the contacts in the world's order, as bits.
    std::vector<std::uint32_t> State() const {
        std::vector<std::uint32_t> state;
        for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
            for (float value :
                 {body->GetPosition().x, body->GetPosition().y, body->GetAngle(), body->GetLinearVelocity().x,
                  body->GetLinearVelocity().y, body->GetAngularVelocity()}) {
                std::uint32_t bits = 0;
                // Copies the raw bits, so that equality means the same bits: a float comparison
                // would take 0.0 and -0.0 as equal and a NaN as unlike itself.
                std::memcpy(&bits, &value, sizeof bits);
                state.push_back(bits);
            }
        }
        for (const b2Contact* contact = world.GetContactList(); contact != nullptr;
             contact = contact->GetNext()) {
            // Fixture addresses differ between two worlds, so a contact is written down by the
            // numbers Add gave out. The lookup throws if a fixture was never added, so new
            // fixtures must go through Add.
            state.push_back(static_cast<std::uint32_t>(index.at(contact->GetFixtureA())));
            state.push_back(static_cast<std::uint32_t>(index.at(contact->GetFixtureB())));
            // A contact exists as soon as the bounding boxes overlap; the flag tells whether the
            // shapes themselves touch.
            state.push_back(contact->IsTouching() ? 1u : 0u);
        }
        return state;
    }

    int TouchingBetweenPebbles() const {
        int touching = 0;
        for (const b2Contact* contact = world.GetContactList(); contact != nullptr;
             contact = contact->GetNext()) {
            if (contact->IsTouching() && IsPebble(contact->GetFixtureA()) &&
                IsPebble(contact->GetFixtureB())) {
                ++touching;
            }
        }
        return touching;
    }

    int ContactsBetweenSevens() {
        int found = 0;
        for (b2Contact* contact = world.GetContactList(); contact != nullptr;
             contact = contact->GetNext()) {
            // Counts contacts whether or not they touch, which is stricter than the pebble count:
            // a refused pair should have no contact at all.
            if (contact->GetFixtureA()->GetUserData().pointer == 7 &&
                contact->GetFixtureB()->GetUserData().pointer == 7) {
                ++found;
            }
        }
        return found;
    }

  private:
    static bool IsPebble(const b2Fixture* fixture) {
        // Goes by the layer and not by the shape, so a circle stops being a pebble once
        // SwitchLayers has given it the default filter.
        return fixture->GetFilterData().categoryBits == PebbleLayer;
    }

    // The number is the map's size before the insertion: the slab gets 0 and the teeth 1 to 24.
    void Add(b2Fixture* fixture) { index.emplace(fixture, static_cast<int>(index.size())); }

    void Drop(int step) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        // Spreads the drops over x from -1.2 to 1.02 and y from 3.0 to 3.2 without random numbers,
        // so both worlds get the same rain. Step 12 gives x = -1.2 + 0.37 * 5 = 0.65 and y = 3.0 +
        // 0.05 * 2 = 3.1.
        definition.position.Set(-1.2f + 0.37f * static_cast<float>(step % 7), 3.0f + 0.05f * (step % 5));
        b2Body* body = world.CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        // Both shapes are declared outside the branches because the definition only points at the
        // chosen one, which has to live until CreateFixture has copied it.
        b2CircleShape pebble;
        b2PolygonShape rock;
        if (step % 4 == 0) {
            rock.SetAsBox(0.18f, 0.14f, b2Vec2(0.0f, 0.0f), 0.3f * static_cast<float>(step % 3));
            fixture.shape = &rock;
            // Step 24 drops a rock marked 7, step 12 one marked 0. Pebbles get their mark by
            // fives, as at step 15, so the sevens include both shapes.
            fixture.userData.pointer = step % 8 == 0 ? 7 : 0;
        } else {
            pebble.m_radius = 0.1f;
            fixture.shape = &pebble;
            fixture.filter.categoryBits = PebbleLayer;
            fixture.filter.maskBits = PebblesMissEachOther;
            fixture.userData.pointer = step % 5 == 0 ? 7 : 0;
        }
        Add(body->CreateFixture(&fixture));
        falling.push_back(body);
    }

    void SwitchLayers() {
        for (std::size_t i = 0; i < falling.size(); i += 3) {
            b2Fixture* fixture = falling[i]->GetFixtureList();
            if (IsPebble(fixture)) {
                // A default b2Filter has category 0x0001 and a full mask, so a switched pebble now
                // collides with those that kept their layer: pairs refused until now must be
                // accepted.
                b2Filter everything;
                fixture->SetFilterData(everything);
            }
        }
    }

    void RetireFallen() {
        for (auto it = falling.begin(); it != falling.end();) {
            // Takes away only bodies low down on the right half. Those on the left stay, so the
            // world keeps old contacts while new bodies come in.
            if ((*it)->GetPosition().y < -3.0f && (*it)->GetPosition().x > 0.0f) {
                // Must come before DestroyBody, which frees the fixture. A later fixture may get
                // the same address, and emplace would then leave the old entry and its number in
                // place.
                index.erase((*it)->GetFixtureList());
                world.DestroyBody(*it);
                it = falling.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Declared before the world, which keeps only a pointer to it, so that it is destroyed after
    // the world.
    SevensMissEachOther filter;
    b2World world;
    b2Body* wheel = nullptr;
    std::vector<b2Body*> falling;
    std::map<const b2Fixture*, int> index;
};

class PairGateTest : public ::testing::TestWithParam<bool> {
  protected:
    // The gate's switches are shared by the whole program, and the comparison test ends with the
    // gate off, or leaves early when an assertion fails. Resetting them here keeps one test from
    // changing the next.
    void TearDown() override {
        PairGate::SetEnabled(true);
        PairGate::SetCounting(false);
        PairGate::ResetCounts();
    }
};

TEST_P(PairGateTest, PlaysTheSameAsTheLibraryAloneStepForStep) {
    ASSERT_TRUE(PairGate::Active()) << "the program's AddPair does not stand before the library's";
    const bool customFilter = GetParam();
    Crusher gated(customFilter);
    Crusher plain(customFilter);
    PairGate::SetCounting(true);
    for (int step = 0; step < 400; ++step) {
        // There is a single switch for both worlds, so it is flipped around every step: on for the
        // gated world, off for the plain one.
        PairGate::SetEnabled(true);
        gated.Step(step);
        PairGate::SetEnabled(false);
        plain.Step(step);
        // Comparing after each step stops the run at the first difference, before it can spread
        // through the rest of the simulation.
        ASSERT_EQ(gated.State(), plain.State()) << "the two worlds part at step " << step;
    }
    // Every answer of the gate was given along the way, or the comparison proved little.
    const PairGate::Counts counts = PairGate::Counted();
    EXPECT_GT(counts.refused, 0);
    EXPECT_GT(counts.existing, 0);
    EXPECT_GT(counts.passed, 0);
    EXPECT_GT(counts.reordered, 0);
}

TEST_P(PairGateTest, FilteredPairsGetNoContact) {
    Crusher gated(GetParam());
    // Ends before the layers switch at step 150, so every circle dropped here is still a pebble.
    for (int step = 0; step < 140; ++step) {
        gated.Step(step);
        ASSERT_EQ(gated.TouchingBetweenPebbles(), 0) << "at step " << step;
        // The default filter knows nothing of user values, so two sevens may well meet there; only
        // the custom filter promises to keep them apart.
        if (GetParam()) {
            ASSERT_EQ(gated.ContactsBetweenSevens(), 0) << "at step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultAndCustomFilter, PairGateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("CustomFilter") : std::string("DefaultFilter");
                         });

}  // namespace
