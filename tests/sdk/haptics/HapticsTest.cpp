/*
 * Sends pulses with vibration on and off and checks that only those passed true are counted, each
 * kind apart, until a reset clears both counts.
 */
#include "sdk/haptics/Haptics.h"

#include <gtest/gtest.h>

using Sdk::Haptics;

TEST(Haptics, PulsesAreCountedPerKindOnlyWhenVibrationIsOn) {
    Haptics::ResetCounts();
    Haptics::Selection(true);
    Haptics::Selection(false);
    Haptics::Selection(true);
    Haptics::MediumImpact(false);
    Haptics::MediumImpact(true);
    EXPECT_EQ(Haptics::SelectionCount(), 2);
    EXPECT_EQ(Haptics::MediumImpactCount(), 1);
    Haptics::ResetCounts();
    EXPECT_EQ(Haptics::SelectionCount(), 0);
    EXPECT_EQ(Haptics::MediumImpactCount(), 0);
}
