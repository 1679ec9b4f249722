/*
 * Drives the Journal's progress calls against achievements added by hand and checks the value, the
 * completed flag, the score and the exact list of notifications they leave. Each test first adds
 * its entries, then reports progress by title or id, then compares; the entries, the score and the
 * notification list are state shared through the fixture and the Journal, so the order of calls
 * matters. Flag combinations and unknown achievements run as parameter tables, and the last tests
 * build Achievement objects directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/game/achievements/JournalFixture.h"

namespace Stonvik::Achievements::Testing {
namespace {

using Strings = std::vector<std::string>;

class JournalProgressTest : public JournalFixture {};

TEST_F(JournalProgressTest, IncrementReachingTargetGrantsOnceThenLeavesTheAchievementAlone) {
    // With another entry ahead of it, the increment has to pick its achievement by title and not
    // by taking the first one.
    Add(1, "Short-term Crushing", 3, 10);
    Achievement& shift = Add(2, "Daily Work Shift", 59, 60, 25);

    Journal::Increment("Daily Work Shift", 1);
    EXPECT_EQ(shift.value, 60);
    EXPECT_TRUE(shift.completed);
    EXPECT_EQ(Journal::GetAchievementScore(), 25);
    // The whole list is compared, so an extra, missing or reordered notice fails: the grant must
    // sit between two change notices.
    EXPECT_EQ(notifications,
              (Strings{"change:Daily Work Shift", "grant:Daily Work Shift", "change:Daily Work Shift"}));

    // Emptied so that the list below holds only what the second increment announced, which must be
    // nothing for a completed achievement.
    notifications.clear();
    Journal::Increment("Daily Work Shift", 1);
    EXPECT_EQ(shift.value, 60);
    EXPECT_EQ(Journal::GetAchievementScore(), 25);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(JournalProgressTest, IncrementByIdAndOvershootStopAtTheTarget) {
    // Starts at 8 of 10: one step gives 9 and no grant, then 50 more would make 59, but the value
    // must stop at 10 and pay the 5 points once.
    Achievement& cutters = Add(7, "Ultra Fast cutters", 8, 10, 5);
    Journal::Increment(7, 1);
    EXPECT_EQ(cutters.value, 9);
    EXPECT_FALSE(cutters.completed);
    EXPECT_EQ(notifications, Strings{"change:Ultra Fast cutters"});

    Journal::Increment(7, 50);
    EXPECT_EQ(cutters.value, 10) << "a grant puts the value at the target";
    EXPECT_TRUE(cutters.completed);
    EXPECT_EQ(Journal::GetAchievementScore(), 5);
}

TEST_F(JournalProgressTest, IncrementNearTheIntegerLimitDoesNotWrapRound) {
    // 2147483600 + 1000 is 953 past the largest 32-bit int, and signed overflow is undefined in
    // C++, so the addition must not be done in plain int before the target is applied.
    Achievement& endless = Add(1, "Crushing Marathon", 2147483600, 2147483647);
    Journal::Increment("Crushing Marathon", 1000);
    EXPECT_EQ(endless.value, 2147483647);
    EXPECT_TRUE(endless.completed);
}

// One row of the SetValue table: the starting state, the arguments of the call, then the expected
// result. Rows are filled by position, and the neighbouring flags triggerGrant and safeValue are
// both bool, so swapping them still compiles.
struct SetValueCase {
    const char* name;
    int startValue;
    bool startCompleted;
    int neededValue;
    int newValue;
    bool triggerGrant;
    // When set, an overshoot is stored as the target: 12 of 10 becomes 10, and stays 12 without
    // it. A row that grants lands on the target either way.
    bool safeValue;
    int expectedValue;
    bool expectedCompleted;
    // Points added on top of the 100 the test starts from: 40 when the row grants, otherwise 0.
    int expectedScoreGain;
    Strings expectedNotifications;
};

class JournalSetValueTest : public JournalFixture, public ::testing::WithParamInterface<SetValueCase> {};

TEST_P(JournalSetValueTest, FollowsTheGrantAndClampFlags) {
    const SetValueCase& c = GetParam();
    Achievement& target = Add(3, "Target", c.startValue, c.neededValue, 40);
    // Written straight into the entry, so the row's flag stands whatever Add made of the starting
    // value.
    target.completed = c.startCompleted;
    // A score that is not zero tells adding from overwriting: a grant must give 140, not 40.
    AchievementController::CurrentAchievementScore = 100;

    Journal::SetValue("Target", c.newValue, c.triggerGrant, c.safeValue);

    EXPECT_EQ(target.value, c.expectedValue);
    EXPECT_EQ(target.completed, c.expectedCompleted);
    EXPECT_EQ(Journal::GetAchievementScore(), 100 + c.expectedScoreGain);
    // Nothing clears the list before the call, so a notice sent while the entry was being set up
    // would fail the row too.
    EXPECT_EQ(notifications, c.expectedNotifications);
}

const Strings kChange{"change:Target"};
const Strings kGrant{"change:Target", "grant:Target", "change:Target"};

// Points come only in rows where the grant flag is set, the entry starts open and the new value
// reaches the target. The grant flag also decides what falling below the target does: 2 of 5 with
// it clears the completed flag, 3 of 10 without it leaves the flag set.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalSetValueTest,
    ::testing::Values(
        SetValueCase{"GrantAndClampAboveTarget", 0, false, 1000, 5000, true, true, 1000, true, 40, kGrant},
        SetValueCase{"RepeatOnCompletedGrantsNothing", 1000, true, 1000, 5000, true, true, 1000, true, 0,
                     kChange},
        SetValueCase{"BelowTargetWithGrantFlagReopensKeepingScore", 5, true, 5, 2, true, false, 2, false, 0,
                     kChange},
        SetValueCase{"GrantWithoutClampStillLandsOnTarget", 1, false, 5, 7, true, false, 5, true, 40, kGrant},
        SetValueCase{"CompletedWithoutClampKeepsHigherValue", 5, true, 5, 7, true, false, 7, true, 0,
                     kChange},
        SetValueCase{"SilentCompletionGivesNoScore", 0, false, 10, 12, false, false, 12, true, 0, kChange},
        SetValueCase{"SilentCompletionWithClamp", 0, false, 10, 12, false, true, 10, true, 0, kChange},
        SetValueCase{"SilentBelowTargetLeavesCompletedFlag", 10, true, 10, 3, false, false, 3, true, 0,
                     kChange},
        SetValueCase{"BelowTargetWithGrantFlag", 3, false, 10, 4, true, true, 4, false, 0, kChange}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes from 5 of 5 to 4, which reopens the entry but keeps its 30 points, then to 4 - 10 = -6.
// From there a further decrease must change and announce nothing.
TEST_F(JournalProgressTest, DecreaseReopensACompletedAchievementAndIgnoresZero) {
    Achievement& collector = Add(4, "The Collector", 5, 5, 30);
    AchievementController::CurrentAchievementScore = 30;

    Journal::Decrease("The Collector", 1);
    EXPECT_EQ(collector.value, 4);
    EXPECT_FALSE(collector.completed);
    EXPECT_EQ(Journal::GetAchievementScore(), 30);

    Journal::Decrease(4, 10);
    EXPECT_EQ(collector.value, -6) << "a decrease may go below zero";

    notifications.clear();
    Journal::Decrease(4, 1);
    EXPECT_EQ(collector.value, -6);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(JournalProgressTest, RevokeTakesThePointsBack) {
    Achievement& jaws = Add(5, "Like the Jaws", 0, 1, 15);
    // Completing it through play puts the 15 points in the score, so the revoke has something to
    // take back; Decrease, by contrast, leaves the score alone.
    Journal::Increment("Like the Jaws", 1);
    ASSERT_EQ(Journal::GetAchievementScore(), 15);

    AchievementController::Revoke(jaws, true);
    EXPECT_FALSE(jaws.completed);
    EXPECT_EQ(jaws.value, 0);
    EXPECT_EQ(Journal::GetAchievementScore(), 0);
}

struct UnknownCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*report)();
    Strings expectedWarnings;
};

class JournalUnknownTest : public JournalFixture, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(JournalUnknownTest, LogsTheExactWarningsAndChangesNothing) {
    // A known entry at 0 would show it if a report for an unknown achievement reached the wrong
    // one.
    Achievement& known = Add(1, "Discovery", 0, 3);
    Engine::Log::Capture capture;

    GetParam().report();

    Strings warnings;
    for (const auto& line : capture.Lines()) {
        if (line.starts_with("[Warning] ")) {
            // The prefix "[Warning] " is 10 characters long, its space included; the two must
            // change together.
            warnings.push_back(line.substr(10));
        }
    }
    EXPECT_EQ(warnings, GetParam().expectedWarnings);
    EXPECT_EQ(known.value, 0);
    EXPECT_TRUE(notifications.empty());
}

// Both hints are compared character for character, down to the title hint ending without a full
// stop and the id hint with one.
const char kTitleHint[] = "Make sure the achievement title matches the data in Journal Manager";
const char kIdHint[] = "Double check your IDs in the Journal Manager.";

// Increment and Decrease are expected to log two warnings, SetValue only the first. Titles appear
// in quotes in that first line and ids do not; "discovery" misses "Discovery" by case alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalUnknownTest,
    ::testing::Values(
        UnknownCase{"IncrementTitle",
                    [] { Journal::Increment("discovery", 1); },
                    {"Stat \"discovery\" doesn't exist!",
                     std::string("Achievement discovery could not be found. ") + kTitleHint}},
        UnknownCase{"IncrementId",
                    [] { Journal::Increment(42, 1); },
                    {"Stat 42 doesn't exist!", std::string("Achievement 42 could not be found. ") + kIdHint}},
        UnknownCase{"DecreaseTitle",
                    [] { Journal::Decrease("Nope", 1); },
                    {"Stat \"Nope\" doesn't exist!",
                     std::string("Achievement Nope could not be found. ") + kTitleHint}},
        UnknownCase{"SetValueTitle",
                    [] { Journal::SetValue("Nope", 3, true, true); },
                    {"Stat \"Nope\" doesn't exist!"}},
        UnknownCase{"SetValueId", [] { Journal::SetValue(9, 3, true, true); }, {"Stat 9 doesn't exist!"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalProgressTest, LookupsFindTheFirstMatchOrNothing) {
    Add(1, "Crushing Apprentice", 4, 10);
    Add(2, "Crushing Novice", 6, 10);
    // Comparing addresses shows that the lookup returns the journal's own entry and not a copy.
    EXPECT_EQ(Journal::GetAchievement("Crushing Novice"), &Journal::achievementMaster[1]);
    EXPECT_EQ(Journal::GetAchievement(1), &Journal::achievementMaster[0]);
    EXPECT_EQ(Journal::GetAchievementValue("Crushing Novice"), 6.0f);
    EXPECT_EQ(Journal::GetAchievement("crushing novice"), nullptr) << "titles match case-sensitively";
    // An unknown id reads as 0, the same as an achievement without progress, so the value alone
    // cannot tell them apart.
    EXPECT_EQ(Journal::GetAchievementValue(3), 0.0f);
}

TEST_F(JournalProgressTest, FreshEntryTakesTheNextId) {
    Add(1, "Crushing Apprentice", 0, 10);
    Add(2, "Crushing Novice", 0, 10);
    // Default construction looks at the journal's list, so the two entries must be added before
    // this line.
    const Achievement fresh;
    EXPECT_EQ(fresh.id, 3);
    EXPECT_EQ(fresh.title, "New achievement");
    EXPECT_EQ(fresh.neededValue, 25);
    EXPECT_EQ(fresh.points, 10);
    EXPECT_FALSE(fresh.completed);
}

TEST(AchievementTest, FullDefinitionDerivesCompletionAndIconName) {
    // 10 of 10 counts as completed and 9 of 10 below does not. A given icon path replaces the icon
    // name, while an empty path leaves "keep" in place.
    const Achievement done(1, "Done", "", 10, "", 10, false, 5, false,
                           "Assets/Journal/Resources/Icons/Gear.png");
    EXPECT_TRUE(done.completed);
    EXPECT_EQ(done.icon, "Icons/Gear");
    const Achievement open(2, "Open", "keep", 9, "", 10, false, 5, false, "");
    EXPECT_FALSE(open.completed);
    EXPECT_EQ(open.icon, "keep");
}

TEST(AchievementTest, IconResourceNameRemovesEveryPrefixAndExtension) {
    // Only the leading folders and the extension go: "Icons/" stays part of the name, and
    // "a.png.png" loses both extensions.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Assets/Journal/Resources/Trophy.png", "Trophy"},
        {"Assets/Journal/Resources/Icons/Star.jpeg", "Icons/Star"},
        {"Plain", "Plain"},
        {"", ""},
        {"Assets/Journal/Resources/a.png.png", "a"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(Achievement::IconResourceName(path), expected) << path;
    }
}

}  // namespace
}  // namespace Stonvik::Achievements::Testing
