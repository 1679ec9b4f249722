#include "engine/core/Trig.h"
#include "tests/common/CorrectlyRounded.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

using Engine::Trig;

// The long double reference's own error, relative to the result, that leaves its rounding in doubt.
constexpr long double ReferenceError = 1e-15L;

std::optional<float> CorrectlyRounded(long double reference) {
    return Stonvik::Testing::CorrectlyRounded(reference, ReferenceError);
}

std::vector<float> Angles() {
    std::vector<float> angles = {0.0f,       -0.0f,       1e-30f,     -1e-8f, 0.5f,       1.0f, 1.5707964f,
                                 3.1415927f, -3.1415927f, 6.2831855f, 100.0f, 12345.678f, 1e6f, -7.5e5f};
    // Either side of where sin(x) stops rounding to x and cos(x) to 1, and of the octant edges where
    // the nearest quarter turn changes.
    for (float edge : {0x1p-12f, 0x1p-11f, 0x1.8p-12f, 0.78539816f, 2.3561945f, 3.9269908f, 5.4977871f}) {
        for (float angle : {edge, std::nextafter(edge, 0.0f), std::nextafter(edge, INFINITY)}) {
            angles.push_back(angle);
            angles.push_back(-angle);
        }
    }
    std::mt19937 random(20261223);
    // The wheels' angles: a few turns either way, and the far turns of a long session.
    std::uniform_real_distribution<float> turns(-40.0f, 40.0f);
    std::uniform_real_distribution<float> farTurns(-2e5f, 2e5f);
    for (int i = 0; i < 100000; ++i) {
        angles.push_back(turns(random));
        angles.push_back(farTurns(random));
    }
    return angles;
}

TEST(TrigTest, SineAndCosineAreTheCorrectlyRoundedFloats) {
    int checked = 0;
    for (float angle : Angles()) {
        const auto sine = CorrectlyRounded(sinl(static_cast<long double>(angle)));
        const auto cosine = CorrectlyRounded(cosl(static_cast<long double>(angle)));
        if (sine) {
            ASSERT_EQ(Trig::Sin(angle), *sine) << "sin " << angle;
            ++checked;
        }
        if (cosine) {
            ASSERT_EQ(Trig::Cos(angle), *cosine) << "cos " << angle;
        }
        const Trig::SineCosine both = Trig::SinCos(angle);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(both.sine), std::bit_cast<std::uint32_t>(Trig::Sin(angle)))
            << angle;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(both.cosine), std::bit_cast<std::uint32_t>(Trig::Cos(angle)))
            << angle;
    }
    EXPECT_GT(checked, 190000) << "nearly every angle has a clear nearest float";
    // The hard case below 2^20: its sine lies 2^-54 of itself from a rounding tie, nearer than the long
    // double reference above can decide; the nearest float comes from a 60-digit evaluation.
    EXPECT_EQ(Trig::Sin(9830.3984375f), -0x1.63f4bap-2f);
    EXPECT_EQ(Trig::Sin(-9830.3984375f), 0x1.63f4bap-2f);
    EXPECT_EQ(Trig::SinCos(9830.3984375f).sine, -0x1.63f4bap-2f);
    EXPECT_TRUE(std::signbit(Trig::Sin(-0.0f)));
    EXPECT_TRUE(std::signbit(Trig::SinCos(-0.0f).sine));
}

// The physics library asks for the same angle many times a step; an angle asked again, after others that
// may share its remembered slot, gives the same bits as the first time.
TEST(TrigTest, SineAndCosineOfARepeatedAngleKeepTheirBits) {
    const std::vector<float> angles = Angles();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < 5000; ++i) {
            for (float angle : {angles[i], angles[i / 2], angles[i]}) {
                const Trig::SineCosine both = Trig::SinCos(angle);
                ASSERT_EQ(std::bit_cast<std::uint32_t>(both.sine),
                          std::bit_cast<std::uint32_t>(Trig::Sin(angle)))
                    << angle;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(both.cosine),
                          std::bit_cast<std::uint32_t>(Trig::Cos(angle)))
                    << angle;
            }
        }
    }
}

TEST(TrigTest, ArcTangentIsTheCorrectlyRoundedFloatInEveryQuadrant) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    for (int i = 0; i < 200000; ++i) {
        const float y = coordinate(random);
        const float x = i % 10 == 0 ? coordinate(random) * 1e-4f : coordinate(random);
        if (const auto expected = CorrectlyRounded(atan2l(y, x))) {
            ASSERT_EQ(Trig::Atan2(y, x), *expected) << "atan2(" << y << ", " << x << ")";
        }
    }
}

TEST(TrigTest, SpecialValuesFollowTheCLibrary) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float y, x;
    };
    for (const Case& c :
         {Case{0.0f, 1.0f}, Case{-0.0f, 1.0f}, Case{0.0f, -1.0f}, Case{-0.0f, -1.0f}, Case{0.0f, 0.0f},
          Case{0.0f, -0.0f}, Case{-0.0f, -0.0f}, Case{1.0f, 0.0f}, Case{-1.0f, -0.0f}, Case{inf, inf},
          Case{inf, -inf}, Case{-inf, inf}, Case{-inf, -inf}, Case{inf, 3.0f}, Case{-2.0f, inf},
          Case{2.0f, -inf}, Case{-2.0f, -inf}}) {
        const float expected =
            static_cast<float>(std::atan2(static_cast<double>(c.y), static_cast<double>(c.x)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(Trig::Atan2(c.y, c.x)), std::bit_cast<std::uint32_t>(expected))
            << "atan2(" << c.y << ", " << c.x << ")";
    }
    EXPECT_TRUE(std::isnan(Trig::Atan2(nan, 1.0f)));
    EXPECT_TRUE(std::isnan(Trig::Atan2(1.0f, nan)));
    EXPECT_TRUE(std::isnan(Trig::Sin(inf)));
    EXPECT_TRUE(std::isnan(Trig::Cos(-inf)));
    EXPECT_TRUE(std::isnan(Trig::Sin(nan)));
    EXPECT_TRUE(std::isnan(Trig::SinCos(inf).sine));
    EXPECT_TRUE(std::isnan(Trig::SinCos(nan).cosine));
}

// The program's sinf, cosf, sincosf and atan2f are these, for the physics library too: its body
// rotations must use the same bits as the game's, where the C library's own functions give others.
TEST(TrigTest, TheCLibraryNamesCallTheseFunctions) {
    using Unary = float (*)(float);
    auto librarySin = reinterpret_cast<Unary>(dlsym(RTLD_NEXT, "sinf"));
    ASSERT_NE(librarySin, nullptr);
    volatile Unary programSin = &sinf;
    volatile Unary programCos = &cosf;
    int differing = 0;
    for (float angle : Angles()) {
        ASSERT_EQ(programSin(angle), Trig::Sin(angle)) << angle;
        ASSERT_EQ(programCos(angle), Trig::Cos(angle)) << angle;
        float s = 0;
        float c = 0;
        sincosf(angle, &s, &c);
        ASSERT_EQ(s, Trig::Sin(angle));
        ASSERT_EQ(c, Trig::Cos(angle));
        differing += librarySin(angle) != Trig::Sin(angle) ? 1 : 0;
    }
    volatile float y = 0.3f;
    EXPECT_EQ(atan2f(y, 0.7f), Trig::Atan2(0.3f, 0.7f));
    RecordProperty("anglesWhereTheCLibraryDiffers", differing);
}

}  // namespace
